// Debian's Chromium through playwright-core, and the page served as
// scripts/web serves it (scripts/web_server.py, on a free port), with
// everything a page does that it must not: a request outside its origin,
// an error in its console, an exception.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';

export const webDir = process.env.ASTRO_WEB_DIR ?? '';
const server = new URL('../../scripts/web_server.py', import.meta.url).pathname;

// Headless, without the sandbox that a container or root refuses, and
// without the background requests of a browser in daily use.
const chromiumArguments = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// The server's process and the page's address, from the line it prints
// once it listens.
export async function startServer() {
  const child = spawn('/usr/bin/python3', [server, webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  // However the run ends (a failed hook too), the server ends with it.
  process.once('exit', () => child.kill());
  const lines = createInterface({ input: child.stdout });
  const [line] = await Promise.race([
    once(lines, 'line'),
    once(child, 'exit').then(([status]) => { throw new Error(`the server ended with status ${status}`); }),
  ]);
  return { child, origin: new URL(line.match(/http:\/\/\S+/)[0]).origin };
}

// The browser (playwright's launch gives it a fresh profile of its own),
// or the reason it cannot start.
export async function startBrowser() {
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch (error) {
    return { reason: `playwright-core is not installed (scripts/setup runs npm ci in web/): ${error.message}` };
  }
  try {
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium', args: chromiumArguments, headless: true,
    });
    return { browser, close: () => browser.close() };
  } catch (error) {
    return { reason: `Chromium cannot start: ${error.message.split('\n')[0]}` };
  }
}

// A page at origin + address, loaded, in a context of its own with
// playwright's options (a viewport, a time zone), and the list of what
// went wrong on it: requests elsewhere, console errors, exceptions.  With
// refused, a pattern of addresses whose requests fail, the page is
// loaded once it says it cannot start.
export async function openPage(browser, origin, address = '/', { refused, ...options } = {}) {
  const context = await browser.browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.origin !== origin && url.protocol !== 'data:') {
      problems.push(`a request outside the page's origin: ${request.url()}`);
    }
  });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  if (refused) {
    await page.route(refused, (route) => route.abort());
  }
  await page.goto(origin + address);
  await page.waitForSelector(refused ? '#loading:has-text("cannot start")'
    : '#date-panel:not([hidden])');
  return { page, context, problems };
}
