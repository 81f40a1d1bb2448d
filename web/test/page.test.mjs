// The page in a real browser: dates typed into each calendar's fields and
// every value shown checked against the native library (the command
// line's JSON, the Python module's full_ctime), a month of each kind
// against astro cal, the sky against astro sidereal, altaz and galactic,
// an address restored, bad input refused beside its field; never a
// request outside the page's origin, a console error or an exception.
// Screenshots of the page (desktop and phone) and of a month go to
// ASTRO_SCREENSHOT_DIR.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import { openPage, startBrowser, startServer, webDir } from './browser.mjs';
import { astroJson, astroRefusal, astroText, nativeFullCtime, program, pythonPath } from './native.mjs';

const screenshotDir = process.env.ASTRO_SCREENSHOT_DIR ?? '';

let server;
let browser;
let opened = [];

before(async () => {
  assert.ok(program && webDir && screenshotDir,
    'set ASTRO_PROGRAM, ASTRO_WEB_DIR and ASTRO_SCREENSHOT_DIR (ctest does)');
  server = await startServer();
  browser = await startBrowser();
  if (browser.reason) {
    console.log(`SKIPPED: ${browser.reason}`);
  }
  mkdirSync(screenshotDir, { recursive: true });
});

after(async () => {
  await browser?.close?.();
  server?.child.kill();
});

async function closeChecked({ context, problems }, expected = []) {
  await context.close();
  assert.deepEqual(problems, expected, 'what went wrong on the page');
}

// Each page the test opened had nothing go wrong on it.
afterEach(async () => {
  for (const opening of opened.splice(0)) {
    await closeChecked(opening);
  }
});

async function open(t, address, options) {
  if (browser.reason) {
    t.skip(browser.reason);
    return null;
  }
  const opening = await openPage(browser, server.origin, address, options);
  opened.push(opening);
  return opening.page;
}

// ---- What the page shows ------------------------------------------------

function rowsShown(page) {
  return page.$$eval('fieldset.calendar-row', (rows) => rows.map((row) => {
    const [day, year] = row.querySelectorAll('input');
    const month = row.querySelector('select');
    return {
      calendar: row.id.replace(/-row$/, ''),
      day: day.value,
      month: month.value,
      monthName: month.selectedOptions[0]?.textContent ?? '',
      year: year.value,
      message: row.querySelector('.message').textContent,
    };
  }));
}

function dayShown(page) {
  return page.evaluate(() => ({
    weekday: document.getElementById('weekday').textContent,
    jdn: Number(document.getElementById('jdn').textContent),
    mjd: Number(document.getElementById('mjd').textContent),
    jd: Number(document.getElementById('jd').value),
    texts: [...document.querySelectorAll('#date-texts dd')].map((dd) =>
      ({ format: Number(dd.dataset.format), text: dd.textContent })),
  }));
}

// Every calendar's row, the weekday, the day numbers and the texts of the
// instant are the native library's.
async function checkDayAgainstNative(page) {
  const shown = await dayShown(page);
  const native = astroJson(['date', 'JDN', String(shown.jdn)]);
  assert.equal(shown.weekday, native.weekday_name);
  assert.equal(shown.mjd, native.mjd);
  for (const row of await rowsShown(page)) {
    const date = native.calendars[row.calendar];
    if (date === null) {
      assert.deepEqual([row.day, row.year], ['', ''], `${row.calendar} has no date`);
      assert.match(row.message, /^No .* date for this day/, row.calendar);
      continue;
    }
    assert.deepEqual(
      { day: row.day, month: row.month, monthName: row.monthName, year: row.year, message: row.message },
      { day: String(date.day), month: String(date.month), monthName: date.month_name,
        year: String(date.year), message: '' },
      row.calendar);
  }
  if (pythonPath) {
    const native = nativeFullCtime(shown.texts.map(({ format }) => [shown.jd, format]));
    assert.deepEqual(shown.texts.map(({ text }) => text), native, 'full_ctime texts');
  } else {
    console.log('# full_ctime texts not compared: the Python module is not built');
  }
  return { shown, native };
}

async function typeDate(page, { calendar, day, month, year }) {
  await page.fill(`#${calendar}-year`, String(year));
  await page.selectOption(`#${calendar}-month`, String(month));
  await page.fill(`#${calendar}-day`, String(day));
}

// ---- Dates ---------------------------------------------------------------

// A date typed into each calendar, month by its position in the year:
// leap days and leap months, the complementary days, the 1582 switch, a
// Chinese leap month, years before the common era.
const typedDates = [
  { calendar: 'gregorian', day: 29, month: 2, year: 2024 },
  { calendar: 'gregorian', day: 15, month: 3, year: -43 },
  { calendar: 'julian', day: 29, month: 2, year: 1900 },
  { calendar: 'hebrew', day: 30, month: 6, year: 5784 },      // 30 Adar I
  { calendar: 'hebrew', day: 14, month: 7, year: 5784 },      // 14 Adar II
  { calendar: 'islamic', day: 1, month: 9, year: 1447 },
  { calendar: 'republican', day: 6, month: 13, year: 3 },     // a sixth complementary day
  { calendar: 'persian', day: 30, month: 12, year: 1403 },
  { calendar: 'julian-gregorian', day: 4, month: 10, year: 1582 },
  { calendar: 'julian-gregorian', day: 15, month: 10, year: 1582 },
  { calendar: 'chinese', day: 15, month: 7, year: 4662 },     // leap month 6
  { calendar: 'persian-2820', day: 1, month: 1, year: 1405 },
];

describe('a date typed in any calendar', () => {
  test('shows in every calendar as the native library converts it', async (t) => {
    const page = await open(t, '/');
    if (!page) return;
    for (const typed of typedDates) {
      await typeDate(page, typed);
      const { native } = await checkDayAgainstNative(page);
      const date = native.calendars[typed.calendar];
      assert.deepEqual([date.day, date.month, date.year], [typed.day, typed.month, typed.year],
        `${JSON.stringify(typed)} is the day typed`);
    }
  });

  test('a Julian Day sets the day and the time of day', async (t) => {
    const page = await open(t, '/');
    if (!page) return;
    for (const [jd, time] of [['2460000.375', '21:00:00'], ['2299160.5', '00:00:00'],
      ['1721425.49', '23:45:36'], ['2451545', '12:00:00']]) {
      await page.fill('#jd', jd);
      const { shown } = await checkDayAgainstNative(page);
      assert.equal(shown.jdn, Math.floor(Number(jd) + 0.5));
      assert.equal(await page.inputValue('#time'), time);
    }
  });

  // 14 hours ahead of UT and 11 behind: at any hour the local date of one
  // of them is not UT's.
  test('Today is the local date, as astro date today takes it; Now is UT\'s instant', async (t) => {
    for (const timezoneId of ['Pacific/Kiritimati', 'Pacific/Pago_Pago']) {
      const page = await open(t, '/?jd=2451545', { timezoneId });
      if (!page) return;
      await page.click('#today');
      const { shown } = await checkDayAgainstNative(page);
      assert.equal(shown.jdn, astroJson(['date', 'today'], timezoneId).jdn, timezoneId);
      // Now is the instant, whose day is UT's.
      await page.click('#now');
      assert.equal((await checkDayAgainstNative(page)).shown.jdn,
        astroJson(['--utc', 'date', 'now'], timezoneId).jdn, `${timezoneId}, now`);
    }
  });
});

// ---- Refusals ------------------------------------------------------------

// What is typed, and the command line's words for it (the same date or
// angle given to astro); each is said beside its field, and the day shown
// stays.
const refusals = [
  { field: 'gregorian', typed: { calendar: 'gregorian', day: 31, month: 4, year: 2026 },
    astro: ['date', '31', 'April', '2026'] },
  { field: 'hebrew', typed: { calendar: 'hebrew', day: 30, month: 6, year: 5785 },
    astro: ['date', '30', 'Adar', '5785'] },
  { field: 'julian-gregorian', typed: { calendar: 'julian-gregorian', day: 10, month: 10, year: 1582 },
    astro: ['date', '-f', 'julian-gregorian', '1582-10-10'] },
  { field: 'republican', typed: { calendar: 'republican', day: 6, month: 13, year: 235 },
    astro: ['date', '6', 'jour complémentaire', '235'] },
];

async function messageOf(page, fieldId) {
  return page.$eval(`#${fieldId}`, (field) => {
    const message = document.getElementById(field.getAttribute('aria-describedby'));
    return { text: message.textContent, role: message.getAttribute('role'),
      invalid: field.getAttribute('aria-invalid') };
  });
}

describe('bad input', () => {
  test('a date that does not exist is refused beside its fields, as astro refuses it', async (t) => {
    const page = await open(t, '/?jd=2461391.5');
    if (!page) return;
    for (const { field, typed, astro } of refusals) {
      await typeDate(page, { ...typed, day: 1 });
      const before = await rowsShown(page);
      await page.fill(`#${field}-day`, String(typed.day));
      const reason = astroRefusal(astro).replace(/^.* is no date: /, '');
      const message = await messageOf(page, `${field}-day`);
      assert.ok(message.text.endsWith(reason), `${message.text} says ${reason}`);
      assert.deepEqual([message.role, message.invalid], ['alert', 'true']);
      const after = await rowsShown(page);
      assert.deepEqual(after.filter((row) => row.calendar !== field),
        before.filter((row) => row.calendar !== field), 'the other calendars keep the day');
    }
  });

  test('Adar II typed in a common year stays, and the message says why it is none', async (t) => {
    const page = await open(t, '/');
    if (!page) return;
    await typeDate(page, { calendar: 'hebrew', day: 30, month: 7, year: 5784 });
    await page.fill('#hebrew-year', '5785');
    const message = await messageOf(page, 'hebrew-year');
    assert.ok(message.text.endsWith(astroRefusal(['date', '30', 'Adar', 'II', '5785'])
      .replace(/^.* is no date: /, '')), message.text);
    assert.equal(await page.$eval('#hebrew-month', (select) => select.selectedOptions[0].textContent), 'Adar II');
  });

  test('what is no number, no Julian Day or no angle is said beside its field', async (t) => {
    const page = await open(t, '/');
    if (!page) return;
    const cases = [
      ['#gregorian-day', '3x', 'gregorian-day', /day '3x' is not a whole number/],
      ['#gregorian-year', '', 'gregorian-year', /year is missing/],
      ['#jd', 'tomorrow', 'jd', /Julian Day 'tomorrow' is not a number/],
      ['#jd', '1e12', 'jd', /outside the days the calendars count/],
      ['#time', '24:00', 'time', /not a time of day/],
    ];
    for (const [selector, text, id, expected] of cases) {
      await page.fill('#jd', '2461391.5');
      await page.fill(selector, text);
      const message = await messageOf(page, id);
      assert.match(message.text, expected);
      assert.equal(message.invalid, 'true');
    }
    // Angles as the command line reads them, with its words.
    for (const [field, text, astro] of [
      ['ra', '25h', ['galactic', '25h', '0']],
      ['ra', 'abc', ['galactic', 'abc', '0']],
      ['dec', '+91', ['galactic', '0', '+91']],
      ['dec', '12h', ['galactic', '0', '12h']],
      ['latitude', '45°75′', ['altaz', '0', '0', '--lat', '45°75′', '--lon', '0']],
      ['longitude', '400', ['altaz', '0', '0', '--lat', '0', '--lon', '400']],
    ]) {
      await page.fill(`#${field}`, text);
      assert.equal((await messageOf(page, field)).text, astroRefusal(astro));
    }
    // A month in a calendar without a date for the day: the month stays.
    await page.fill('#jd', '2400000.5');
    await page.selectOption('#view-calendar', 'chinese');
    assert.match((await messageOf(page, 'view-calendar')).text, /^No Chinese date for the day shown/);
    assert.deepEqual([await page.inputValue('#view-calendar'), (await monthShown(page)).title],
      ['gregorian', 'November 1858']);
  });
});

// ---- Months --------------------------------------------------------------

// Months of every kind, addressed by their position in the year.
const months = [
  { calendar: 'gregorian', month: 2, year: 2024 },
  { calendar: 'julian-gregorian', month: 10, year: 1582 },
  { calendar: 'hebrew', month: 6, year: 5784 },
  { calendar: 'hebrew', month: 7, year: 5784 },
  { calendar: 'hebrew', month: 6, year: 5785 },
  { calendar: 'republican', month: 13, year: 3 },
  { calendar: 'chinese', month: 7, year: 4662 },
  { calendar: 'islamic', month: 9, year: 1447 },
  { calendar: 'persian-2820', month: 12, year: 1403 },
];

function monthShown(page) {
  return page.evaluate(() => ({
    title: document.getElementById('month-title').textContent,
    leap: document.querySelector('#month-view .leap-mark') !== null,
    notes: [...document.querySelectorAll('#month-view .month-note')].map((note) => note.textContent),
    days: [...document.querySelectorAll('#month-view tbody td')].flatMap((cell, i) => {
      const button = cell.querySelector('button');
      return button ? [{ day: Number(button.textContent), jdn: Number(button.dataset.dayNumber),
        weekday: i % 7 }] : [];
    }),
  }));
}

// The month as astro cal gives it: MONTH its place in the year; for
// Chinese, its number, with L for the leap month, which astro date tells
// of the first day the page shows (and that day must be of the month).
function nativeMonth({ calendar, month, year }, firstDayNumber) {
  let written = String(month);
  if (calendar === 'chinese') {
    const first = astroJson(['date', '-c', 'chinese', 'JDN', String(firstDayNumber)]).calendars.chinese;
    assert.deepEqual([first.day, first.month, first.year], [1, month, year], 'the first day shown');
    written = `${first.month_number}${first.leap_month ? 'L' : ''}`;
  }
  return astroJson(['cal', '-c', calendar, written, String(year)]).months[0];
}

describe('a month', () => {
  test('is laid out as astro cal lays it out', async (t) => {
    for (const wanted of months) {
      const page = await open(t, `/?cal=${wanted.calendar}&month=${wanted.month}&year=${wanted.year}`);
      if (!page) return;
      const shown = await monthShown(page);
      const native = nativeMonth(wanted, shown.days[0].jdn);
      assert.deepEqual(shown.days, native.days.map(({ day, jdn, weekday }) => ({ day, jdn, weekday })),
        JSON.stringify(wanted));
      assert.ok(shown.title.startsWith(`${native.month_name} ${native.year}`), shown.title);
      assert.equal(shown.leap, native.leap_month === true, 'the leap month marked');
      assert.equal(shown.notes.length, wanted.calendar === 'julian-gregorian' ? 1 : 0);
      await closeChecked(opened.pop());
    }
  });

  test('a day chosen in it is the date everywhere; the month moves on', async (t) => {
    const page = await open(t, '/?cal=julian-gregorian&month=10&year=1582');
    if (!page) return;
    assert.deepEqual((await monthShown(page)).notes,
      ['The days 5 to 14 October 1582 were left out at the change of calendar.']);
    await page.locator('#month-view').screenshot({ path: path.join(screenshotDir, 'month-october-1582.png') });
    await page.click('#month-view button[data-day-number="2299161"]');
    const rows = await rowsShown(page);
    assert.deepEqual(['gregorian', 'julian'].map((name) => rows.find((row) => row.calendar === name))
      .map(({ day, monthName, year }) => `${day} ${monthName} ${year}`), ['15 October 1582', '5 October 1582']);
    await checkDayAgainstNative(page);
    await page.click('#next-month');
    assert.match((await monthShown(page)).title, /^November 1582/);
    await page.selectOption('#view-calendar', 'hebrew');
    const native = astroJson(['date', 'JDN', '2299161']).calendars.hebrew;
    assert.match((await monthShown(page)).title, new RegExp(`^${native.month_name} ${native.year}`));
  });
});

// ---- The sky -------------------------------------------------------------

// Sites, positions and instants as an observer types them, each given to
// astro as typed: the page must read them as the command line does.
const skies = [
  { jd: '2460000.375', lon: '-0.0015', lat: '51.4769', ra: '06h45m08.9s', dec: '-16:42:58' },
  { jd: '2461391.5', lon: '+151°12′33″', lat: '-33d52m08s', ra: '05:55:10.3', dec: '+07°24′25″' },
  { jd: '2451545', lon: '-70.4', lat: '-24.6', ra: '83.633', dec: '22.0144' },
  { jd: '2299160.75', lon: '12.5', lat: '41.9', ra: '02h31m49.09s', dec: "+89°15'51\"" },
  { jd: '2488069.25', lon: '13d24m', lat: '52:31', ra: '5h34.5m', dec: '−05°23′28″' },
  { jd: '2415020.9', lon: '-71.06', lat: '42.36', ra: '83°37′59″', dec: '22d00m52s' },
];

function skyShown(page) {
  return page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('#sky-results [id$="-text"]')].map((text) => {
      const id = text.id.replace(/-text$/, '');
      return [id, { text: text.textContent, decimal: document.getElementById(`${id}-decimal`).textContent }];
    })));
}

// The lines of astro's text that hold a label, and what follows it.
function lineAfter(text, label) {
  const line = text.split('\n').find((candidate) => candidate.trimStart().startsWith(label));
  assert.ok(line, `astro writes ${label}`);
  return line.slice(line.indexOf(label) + label.length).trim();
}

describe('the sky', () => {
  test('an address restores the state, and the sky is what astro says', async (t) => {
    for (const sky of skies) {
      const address = `/?${new URLSearchParams({ ...sky, cal: 'hebrew', month: '6', year: '5784' })}`;
      const page = await open(t, address);
      if (!page) return;
      const fields = await page.evaluate(() => Object.fromEntries(
        ['jd', 'longitude', 'latitude', 'ra', 'dec', 'view-calendar'].map((id) =>
          [id, document.getElementById(id).value])));
      assert.deepEqual(fields, { jd: sky.jd, longitude: sky.lon, latitude: sky.lat, ra: sky.ra,
        dec: sky.dec, 'view-calendar': 'hebrew' });
      assert.match((await monthShown(page)).title, /^Adar I 5784/);
      assert.equal(new URL(page.url()).search, new URL(address, server.origin).search
        .replace(/^\?/, '?'), 'the address the page writes back');
      await checkDayAgainstNative(page);

      const at = ['--at', `JD ${sky.jd}`];
      const site = ['--lat', sky.lat, '--lon', sky.lon];
      const shown = await skyShown(page);
      const altaz = astroJson(['altaz', sky.ra, sky.dec, ...site, ...at]);
      const altazText = astroText(['altaz', sky.ra, sky.dec, ...site, ...at]);
      const local = astroJson(['sidereal', '--lon', sky.lon, `JD ${sky.jd}`]);
      const localText = astroText(['sidereal', '--lon', sky.lon, `JD ${sky.jd}`]);
      const greenwich = astroJson(['sidereal', `JD ${sky.jd}`]);
      const greenwichText = astroText(['sidereal', `JD ${sky.jd}`]);
      const galactic = astroJson(['galactic', sky.ra, sky.dec]);
      const galacticText = lineAfter(astroText(['galactic', sky.ra, sky.dec]), 'galactic');
      const [l, b] = galacticText.match(/^l (\S+)\s+b (\S+)$/).slice(1);
      assert.deepEqual(shown, {
        'greenwich-sidereal': { text: lineAfter(greenwichText, 'Greenwich mean sidereal time'),
          decimal: `${greenwich.mean.hours.toFixed(7)}h` },
        'local-sidereal': { text: lineAfter(localText, 'local mean sidereal time'),
          decimal: `${local.mean.hours.toFixed(7)}h` },
        azimuth: { text: lineAfter(altazText, 'azimuth').split(' ')[0],
          decimal: `${altaz.azimuth.degrees.toFixed(6)}°` },
        altitude: { text: lineAfter(altazText, 'altitude'), decimal: `${altaz.altitude.degrees.toFixed(6)}°` },
        'galactic-l': { text: l, decimal: `${galactic.l.degrees.toFixed(6)}°` },
        'galactic-b': { text: b, decimal: `${galactic.b.degrees.toFixed(6)}°` },
      }, JSON.stringify(sky));
      await closeChecked(opened.pop());
    }
  });

  test('a time of day typed moves the instant within the day', async (t) => {
    const page = await open(t, '/?jd=2460000.5');
    if (!page) return;
    await page.fill('#time', '09:30:15');
    assert.equal(await page.inputValue('#jd'), String(2460000.5 + (9 * 3600 + 30 * 60 + 15) / 86400));
    assert.equal(new URL(page.url()).searchParams.get('jd'), await page.inputValue('#jd'));
  });
});

// ---- For everyone ----------------------------------------------------------

describe('the page for everyone', () => {
  test('every control has a label, and the keyboard reaches and works them', async (t) => {
    const page = await open(t, '/?jd=2461391.5');
    if (!page) return;
    const unlabelled = await page.$$eval('input, select, button', (controls) => controls
      .filter((control) => (control.labels?.length ?? 0) === 0
        && !(control.tagName === 'BUTTON' && (control.getAttribute('aria-label') || control.textContent.trim())))
      .map((control) => control.outerHTML));
    assert.deepEqual(unlabelled, []);

    // From the Julian Day field, Tab by Tab through the date panel.
    await page.focus('#jd');
    const reached = [];
    for (let i = 0; i < 30; i++) {
      reached.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    for (const id of ['today', 'gregorian-day', 'gregorian-month', 'gregorian-year', 'chinese-year']) {
      assert.ok(reached.includes(id), `Tab reaches ${id}`);
    }
    // Typing and the arrow keys convert as the mouse does.
    await page.focus('#hebrew-day');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('1');
    await page.focus('#hebrew-month');
    await page.keyboard.press('ArrowDown');
    await checkDayAgainstNative(page);
    // A day of the month chosen with Enter.
    const first = page.locator('#month-view tbody button').first();
    await first.focus();
    await page.keyboard.press('Enter');
    assert.equal((await dayShown(page)).jdn, Number(await first.getAttribute('data-day-number')));
  });

  test('reads on a phone-sized screen without sideways scrolling', async (t) => {
    const page = await open(t, '/?jd=2460000.375&cal=chinese&month=7&year=4662', { viewport: { width: 375, height: 812 } });
    if (!page) return;
    const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
    assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} px wide in ${widths[1]}`);
    await page.screenshot({ path: path.join(screenshotDir, 'page-phone.png'), fullPage: true });
  });

  test('without its WebAssembly the page says it cannot start', async (t) => {
    const page = await open(t, '/', { refused: '**/astro.wasm' });
    if (!page) return;
    assert.match(await page.textContent('#loading'), /^The page cannot start: /);
    assert.ok(await page.isHidden('#date-panel'));
    // The one failure is the request refused.
    await closeChecked(opened.pop(), ['console error: Failed to load resource: net::ERR_FAILED']);
  });

  test('a screenshot of the whole page', async (t) => {
    const page = await open(t, '/?jd=2460000.375', { viewport: { width: 1280, height: 900 } });
    if (!page) return;
    await page.screenshot({ path: path.join(screenshotDir, 'page.png'), fullPage: true });
  });
});
