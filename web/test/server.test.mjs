// scripts/web and the server it runs: a port the user gives is checked
// before anything is built, and the page's files go out with the types a
// browser needs to run them (an ES module only as JavaScript).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

import { startServer } from './browser.mjs';

const script = new URL('../../scripts/web', import.meta.url).pathname;

test('scripts/web refuses a port that is not 1 to 65535, and says so', () => {
  for (const args of [['--port', '0'], ['--port', '65536'], ['--port', 'abc'], ['--port', '-1'],
    ['--port=99999999999999999999'], ['--port', '']]) {
    const done = spawnSync(script, args, { encoding: 'utf8' });
    assert.equal(done.status, 2, args.join(' '));
    assert.match(done.stderr, /^scripts\/web: port '.*' is not a number from 1 to 65535\n$/);
  }
  const done = spawnSync(script, ['--colour'], { encoding: 'utf8' });
  assert.deepEqual([done.status, done.stderr], [2, 'usage: scripts/web [--port N]\n']);
});

test('the server sends the page, its modules and the WebAssembly with their types', async () => {
  const server = await startServer();
  try {
    for (const [file, type] of [['/', 'text/html'], ['/app.js', 'text/javascript'],
      ['/astro-almanac/index.js', 'text/javascript'], ['/style.css', 'text/css'],
      ['/astro-almanac/astro.wasm', 'application/wasm']]) {
      const response = await fetch(server.origin + file);
      assert.equal(response.status, 200, file);
      assert.equal(response.headers.get('content-type').split(';')[0], type, file);
    }
    assert.match(server.origin, /^http:\/\/127\.0\.0\.1:[0-9]+$/);
  } finally {
    server.child.kill();
  }
});
