// The package's functions on numbers and on typed arrays: published dates
// and texts, the Python module's conventions, and batch calls that agree
// with calls on numbers element by element.
import assert from "node:assert/strict";
import { test } from "node:test";

import { astro } from "./package.mjs";

const { Calendar, FullCtime } = astro;
const J2000 = 2451545;
const degree = Math.PI / 180;

test("the module's constants", () => {
  assert.equal(astro.version, "2.0.0");
  assert.ok(Object.isFrozen(Calendar) && Object.isFrozen(FullCtime));
  assert.equal(Calendar.MODERN_PERSIAN, 8);
  assert.equal(FullCtime.WEEKDAY_TRAILS, 0x80000);
});

// J2000.0 in each calendar, as published (tests/examples/today_j2000.txt
// says where each date comes from).
const j2000Dates = [
  [Calendar.GREGORIAN, [1, 1, 2000]],
  [Calendar.JULIAN, [19, 12, 1999]],
  [Calendar.HEBREW, [23, 4, 5760]],
  [Calendar.ISLAMIC, [24, 9, 1420]],
  [Calendar.REVOLUTIONARY, [11, 4, 208]],
  [Calendar.PERSIAN, [11, 10, 1378]],
  [Calendar.JULIAN_GREGORIAN, [1, 1, 2000]],
  [Calendar.CHINESE, [25, 11, 4636]],
  [Calendar.MODERN_PERSIAN, [11, 10, 1378]],
];

test("J2000.0 in every calendar, both ways", async () => {
  await astro.load_chinese_table();
  for (const [code, date] of j2000Dates) {
    assert.deepEqual(astro.day_to_dmy(J2000, code), date, `calendar ${code}`);
    assert.equal(astro.dmy_to_day(...date, code), J2000, `calendar ${code}`);
  }
});

test("dates run on as the library lets them; day 0 is no failure", () => {
  assert.equal(astro.dmy_to_day(31, 2, 2001, 0),
               astro.dmy_to_day(3, 3, 2001, 0));
  assert.equal(astro.dmy_to_day(1, 1, -4712, Calendar.JULIAN), 0);
  assert.deepEqual(astro.day_to_dmy(0, Calendar.JULIAN), [1, 1, -4712]);
});

test("the Chinese table: loaded, its leap months, removed", async () => {
  await astro.load_chinese_table();
  // 2025 (4662) has a leap month after its sixth, at position 7.
  assert.equal(astro.dmy_to_day(15, 7, 4662, Calendar.CHINESE),
               astro.dmy_to_day(8, 8, 2025, Calendar.GREGORIAN));
  assert.equal(astro.get_chinese_intercalary_month(), 7);
  astro.day_to_dmy(J2000, Calendar.CHINESE);
  assert.equal(astro.get_chinese_intercalary_month(), 0);

  astro.set_chinese_calendar_data(null);
  assert.throws(() => astro.day_to_dmy(J2000, Calendar.CHINESE),
                { name: "RangeError",
                  message: "day_to_dmy(): day number 2451545 cannot be " +
                           "converted in calendar CHINESE (7): no Chinese " +
                           "table is installed" });
  await astro.load_chinese_table();
});

test("the package keeps its own copy of a Chinese table", async () => {
  const { readFile } = await import("node:fs/promises");
  const { join } = await import("node:path");
  const table = new Uint8Array(await readFile(
    join(process.env.ASTRO_ALMANAC_DIR, "chinese_1900_2100.bin")));
  astro.set_chinese_calendar_data(table.buffer.slice(
    table.byteOffset, table.byteOffset + table.length));
  astro.set_chinese_calendar_data(table);
  table.fill(0);
  assert.deepEqual(astro.day_to_dmy(J2000, Calendar.CHINESE), [25, 11, 4636]);
});

// full_ctime's examples in astro.h, at JD 2451545.0.
const texts = [
  [0, " 1 Jan 2000 12:00:00"],
  [FullCtime.ZERO_PAD, "01 Jan 2000 12:00:00"],
  [FullCtime.YEAR_LEADS | FullCtime.MONTH_LEADS, "2000 Jan  1 12:00:00"],
  [FullCtime.WEEKDAY_LEADS | FullCtime.OMIT_DATE, "Sat 12:00:00"],
  [FullCtime.KIND_DATE + 2 * 16, " 1.50 Jan 2000"],
  [FullCtime.KIND_DECIMAL_YEAR + 3 * 16, "2000.000"],
  [FullCtime.KIND_MJD + 5 * 16, "MJD 51544.50000"],
  [Calendar.HEBREW | FullCtime.KIND_DATE, "23 Apr 5760"],
  [FullCtime.KIND_DATE | FullCtime.OMIT_DATE, ""],
];

test("full_ctime writes what astro.h shows", () => {
  assert.equal(astro.full_ctime(J2000), texts[0][1]);
  for (const [format, text] of texts) {
    assert.equal(astro.full_ctime(J2000, format), text, `format ${format}`);
  }
  assert.deepEqual(astro.full_ctime(new Float64Array([J2000, J2000]),
                                    new Int32Array(texts.map(([f]) => f))
                                      .subarray(0, 2)),
                   texts.slice(0, 2).map(([, t]) => t));
});

test("names installed are shown, and read back", () => {
  const saturday = astro.set_day_of_week_name(6);
  const january = astro.set_month_name(1);
  assert.equal(astro.set_month_name(13), null);
  try {
    assert.equal(astro.set_day_of_week_name(6, "Samedi"), "Samedi");
    assert.equal(astro.set_month_name(1, "janvier"), "janvier");
    assert.equal(astro.full_ctime(J2000, FullCtime.WEEKDAY_LEADS),
                 "Samedi  1 jan 2000 12:00:00");
    // Longer weekday names widen every text.
    assert.equal(astro.set_day_of_week_name(6, "Shabbat, Sabbath, Šabat"),
                 "Shabbat, Sabbath, Šabat");
    assert.equal(astro.full_ctime(J2000, FullCtime.WEEKDAY_LEADS |
                                         FullCtime.WEEKDAY_TRAILS),
                 "Shabbat, Sabbath, Šabat  1 jan 2000 12:00:00 " +
                 "Shabbat, Sabbath, Šabat");
  } finally {
    astro.set_day_of_week_name(6, saturday);
    astro.set_month_name(1, january);
  }
  assert.equal(astro.full_ctime(J2000), " 1 Jan 2000 12:00:00");
});

// GCVS naming: R to Z, RR to ZZ, AA to QZ without J, then V335.
const designations = [[1, "R"], [9, "Z"], [10, "RR"], [54, "ZZ"], [55, "AA"],
                      [334, "QZ"], [335, "V335"], [9999, "V9999"]];

test("variable-star designations, both ways", () => {
  for (const [n, text] of designations) {
    assert.equal(astro.make_var_desig(n), text);
    assert.equal(astro.decipher_var_desig(text), n);
  }
  assert.equal(astro.decipher_var_desig("RR Lyr"), 10);
  assert.equal(astro.decipher_var_desig("v1500 cyg"), 1500);
  assert.deepEqual(astro.make_var_desig(new Int32Array([1, 10, 335])),
                   ["R", "RR", "V335"]);
  assert.deepEqual(astro.decipher_var_desig(["BL Lac", "SS Cyg"]),
                   new Int32Array([89, 19]));
});

test("the sky's conventions: ordinary RA, azimuth from north, [0, 2 pi)",
     () => {
  // The galactic centre, ESA's Hipparcos frame: RA 266.40499 deg, Dec
  // -28.93617 deg; l = 0 lies just below 2 pi or just above 0.
  const [l, b] = astro.ra_dec_to_galactic(266.40499 * degree,
                                          -28.93617 * degree);
  assert.ok(Math.min(l, 2 * Math.PI - l) < 1e-6 && Math.abs(b) < 1e-6);
  assert.ok(l >= 0 && l < 2 * Math.PI);

  // Sirius from Greenwich, through ERFA (tests/examples): azimuth
  // 188.158452 deg, altitude 21.430077 deg.
  const sirius = [(6 + 45 / 60 + 8.917 / 3600) * 15 * degree,
                  -(16 + 42 / 60 + 58.02 / 3600) * degree];
  const site = [-0.0015 * degree, 51.4769 * degree];
  const [az, alt] = astro.ra_dec_to_alt_az(...sirius, ...site, 2460000.375);
  assert.ok(Math.abs(az / degree - 188.158452) < 1e-5);
  assert.ok(Math.abs(alt / degree - 21.430077) < 1e-5);
  const [ra, dec] = astro.alt_az_to_ra_dec(az, alt, ...site, 2460000.375);
  assert.ok(Math.abs(ra - sirius[0]) < 1e-7);
  assert.ok(Math.abs(dec - sirius[1]) < 1e-7);

  // Precession there and back; the matrix and its transpose.
  const [ra2050, dec2050] = astro.precess(...sirius, 2000, 2050);
  const back = astro.precess(ra2050, dec2050, 2050, 2000);
  assert.ok(Math.abs(back[0] - sirius[0]) < 1e-12);
  assert.ok(Math.abs(back[1] - sirius[1]) < 1e-12);
  assert.equal(astro.setup_precession(2000, 2050).length, 9);

  assert.ok(Math.abs(astro.green_sidereal_time(J2000) - 4.894961212735792)
            < 1e-12);
  assert.ok(Math.abs(astro.mean_obliquity(0) - 23.4392911 * degree) < 1e-9);
  const [dpsi, deps] = astro.nutation(0);
  assert.ok(Math.abs(dpsi) < 20 && Math.abs(deps) < 10);
});

test("NaN and infinities give NaN in the numeric functions", () => {
  assert.ok(astro.ra_dec_to_galactic(NaN, 0).every(Number.isNaN));
  assert.ok(Number.isNaN(astro.green_sidereal_time(Infinity)));
  assert.ok(astro.precess(0, 0, NaN, 2000).every(Number.isNaN));
});

// A few values of each kind, and where the frames and the horizon turn.
function reals(count, low, high, seed) {
  let x = seed;
  return Float64Array.from({ length: count }, () => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return low + (high - low) * x / 2147483648;
  });
}
const ra = reals(64, -7, 14, 1), dec = reals(64, -1.6, 1.6, 2);
const lon = reals(64, -3.5, 3.5, 3), lat = reals(64, -1.57, 1.57, 4);
const jd = reals(64, 2.3e6, 2.6e6, 5), epoch = reals(64, 1000, 3000, 6);
// Day numbers of 1913 to 2077, which the Chinese table has too.
const days = Int32Array.from(reals(64, 2.42e6, 2.48e6, 7), Math.floor);
const codes = Int32Array.from({ length: 64 }, (_, i) => i % 9);

// [function, its arguments]: typed arrays, and numbers that broadcast.
const batches = [
  ["dmy_to_day", [Int32Array.from(days, (d) => d % 28 + 1),
                  Int32Array.from(days, (d) => d % 12 + 1),
                  // Years every calendar has (Chinese: the table's).
                  Int32Array.from(days, (d, i) => (codes[i] === 7 ? 4600
                                                                  : 1000)
                                                  + d % 100), codes]],
  ["day_to_dmy", [days, codes]],
  ["day_to_dmy", [days, Calendar.HEBREW]],
  ["full_ctime", [Float64Array.from(days, (d, i) => d + i / 64),
                  Int32Array.from(codes, (c, i) => c | (i % 7) << 8)]],
  ["make_var_desig", [Int32Array.from(days, (d) => d % 9999 + 1)]],
  ["setup_precession", [epoch, 2000]],
  ["setup_ecliptic_precession", [2000, epoch]],
  ["precess", [ra, dec, epoch, 2000]],
  ["mean_obliquity", [reals(64, -10, 10, 8)]],
  ["ra_dec_to_galactic", [ra, dec]],
  ["galactic_to_ra_dec", [lon, lat]],
  ["ra_dec_to_supergalactic", [ra, dec]],
  ["supergalactic_to_ra_dec", [lon, lat]],
  ["green_sidereal_time", [jd]],
  ["nutation", [reals(64, -5, 5, 9)]],
  ["ra_dec_to_alt_az", [ra, dec, lon, lat, jd]],
  ["ra_dec_to_alt_az", [ra, dec, 0.1, 0.8, 2460000.5]],
  ["alt_az_to_ra_dec", [lon, lat, 0.1, 0.8, jd]],
];

const elementOf = (value, i) => (typeof value === "number" ? value
                                                           : value[i]);

test("a batch call gives what the calls on its elements give", async () => {
  await astro.load_chinese_table();
  for (const [name, args] of batches) {
    const batch = astro[name](...args);
    const length = args.find((a) => typeof a !== "number").length;
    const width = name.startsWith("setup_") ? 9 : 1;
    for (let i = 0; i < length; i++) {
      const one = astro[name](...args.map((a) => elementOf(a, i)));
      const fromBatch = Array.isArray(batch) && typeof batch[0] !== "string"
        ? batch.map((b) => b[i])
        : width === 9 ? batch.slice(9 * i, 9 * i + 9) : batch[i];
      assert.deepEqual(fromBatch, one, `${name}, element ${i}`);
    }
  }
});

test("batch results are typed arrays, tuples as arrays of them", () => {
  const [d, m, y] = astro.day_to_dmy(new Int32Array([J2000, J2000 + 1]), 0);
  assert.ok(d instanceof Int32Array && m instanceof Int32Array
            && y instanceof Int32Array);
  assert.deepEqual(d, new Int32Array([1, 2]));
  assert.ok(astro.dmy_to_day(1, 1, new Int32Array([2000]), 0)
            instanceof Int32Array);
  const [l, b] = astro.ra_dec_to_galactic(new Float64Array(3), 0);
  assert.ok(l instanceof Float64Array && b instanceof Float64Array);
  assert.equal(astro.setup_precession(new Float64Array(2), 2000).length, 18);
  // Other typed arrays are read as their numbers.
  assert.deepEqual(astro.mean_obliquity(new Float32Array([0.5])),
                   new Float64Array([astro.mean_obliquity(0.5)]));
  assert.deepEqual(astro.day_to_dmy(new Uint16Array([0]), 1)[2],
                   new Int32Array([-4712]));
});

test("empty arrays give empty results", () => {
  assert.deepEqual(astro.day_to_dmy(new Int32Array(0), 0),
                   [new Int32Array(0), new Int32Array(0), new Int32Array(0)]);
  assert.deepEqual(astro.precess(new Float64Array(0), 0, 2000, 2050),
                   [new Float64Array(0), new Float64Array(0)]);
  assert.deepEqual(astro.full_ctime(new Float64Array(0)), []);
  assert.deepEqual(astro.decipher_var_desig([]), new Int32Array(0));
});

test("a million elements in one call", () => {
  const n = new Int32Array(1_000_000).map((_, i) => J2000 + i);
  const [d, m, y] = astro.day_to_dmy(n, Calendar.HEBREW);
  assert.equal(d.length, 1_000_000);
  assert.deepEqual(astro.dmy_to_day(d, m, y, Calendar.HEBREW), n);
});
