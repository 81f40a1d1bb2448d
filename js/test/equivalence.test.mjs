// The package against the native library: js_reference (js/reference.cpp)
// makes a corpus of some 3.4 million inputs over every loop of the module,
// every calendar code (Chinese with the real table) and every kind and flag
// of full_ctime's format, runs the same loops natively, and writes inputs
// and results; here the package's batch calls run on the same inputs in
// the same order.  Integers and texts must be identical; doubles are
// compared in units in the last place (ULP), and the worst of each
// function is reported (ctest -V shows it).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";

import { astro } from "./package.mjs";

const reference = process.env.ASTRO_JS_REFERENCE;
const table = process.env.ASTRO_CHINESE_TABLE;
const corpus = mkdtempSync(join(tmpdir(), "astro-js-equivalence-"));
const removeCorpus = () => rmSync(corpus, { recursive: true, force: true });
after(removeCorpus);
try {
  execFileSync(reference, [corpus, table]);
} catch (error) {
  removeCorpus();        // the hook does not run when loading fails
  throw error;
}
astro.set_chinese_calendar_data(readFileSync(table));

function read(name, type) {
  const bytes = readFileSync(join(corpus, name));
  return new type(bytes.buffer.slice(bytes.byteOffset,
                                     bytes.byteOffset + bytes.length));
}
const f64 = (name) => read(name, Float64Array);
const i32 = (name) => read(name, Int32Array);
const texts = (name) => {
  const all = readFileSync(join(corpus, name)).toString("utf8");
  return all.length === 0 ? [] : all.slice(0, -1).split("\0");
};

function assertIntegersEqual(actual, expected, what) {
  assert.equal(actual.length, expected.length, `${what}: length`);
  for (let i = 0; i < expected.length; i++) {
    if (actual[i] !== expected[i]) {
      assert.fail(`${what}[${i}]: ${actual[i]}, natively ${expected[i]}`);
    }
  }
}

function assertTextsEqual(actual, expected, what) {
  assert.equal(actual.length, expected.length, `${what}: length`);
  for (let i = 0; i < expected.length; i++) {
    if (actual[i] !== expected[i]) {
      assert.fail(`${what}[${i}]: '${actual[i]}', natively '${expected[i]}'`);
    }
  }
}

// Doubles are compared in units in the last place of the larger of the
// native value and 1 (2^-52 for an angle below a radian): a difference of
// the last bit of a value near zero, left by the cancellation of larger
// terms, is not magnified into thousands of its own ULP.  Two NaN are
// equal; a NaN and a number infinitely apart.
function ulpDistance(actual, expected) {
  if (Number.isNaN(actual) || Number.isNaN(expected)) {
    return Number.isNaN(actual) && Number.isNaN(expected) ? 0 : Infinity;
  }
  if (actual === expected) return 0;
  const scale = Math.max(Math.abs(expected), 1);
  const ulp = 2 ** (Math.floor(Math.log2(scale)) - 52);
  return Math.abs(actual - expected) / ulp;
}

const report = [];
after(() => {
  console.log("\nThe package's doubles against the native library's, in ULP " +
              "of max(|value|, 1): elements that differ, the worst, where:");
  for (const line of report) console.log(`  ${line}`);
});

// Compares doubles, records how many differ and the worst, with the inputs
// there; the failure beyond limit ULP, or null.
function compareReals(actual, expected, what, limit, inputsAt) {
  assert.equal(actual.length, expected.length, `${what}: length`);
  let differing = 0, worst = 0, worstAt = -1;
  for (let i = 0; i < expected.length; i++) {
    const distance = ulpDistance(actual[i], expected[i]);
    if (distance === 0 && Object.is(actual[i], expected[i])) continue;
    differing++;
    if (distance >= worst) [worst, worstAt] = [distance, i];
  }
  report.push(`${what}: ${differing} of ${expected.length}` +
              (differing ? `, at most ${worst.toPrecision(3)} ULP ` +
                           `(${actual[worstAt]}, natively ` +
                           `${expected[worstAt]}) at ${inputsAt(worstAt)}`
                : ", identical"));
  return worst <= limit ? null
    : `${what}: ${worst} ULP (limit ${limit}) at ${inputsAt(worstAt)}`;
}

// Every element of a bad case must be refused, as natively, with a
// RangeError.
function assertEachRefused(count, call, what) {
  for (let i = 0; i < count; i++) {
    assert.throws(() => call(i), RangeError, `${what}, element ${i}`);
  }
}

test("day_to_dmy: every calendar, dates identical", () => {
  const [d, m, y] = astro.day_to_dmy(i32("day_to_dmy.good.n"),
                                     i32("day_to_dmy.good.calendar"));
  assertIntegersEqual(d, i32("day_to_dmy.good.day"), "day");
  assertIntegersEqual(m, i32("day_to_dmy.good.month"), "month");
  assertIntegersEqual(y, i32("day_to_dmy.good.year"), "year");
  const calendars = new Set(i32("day_to_dmy.good.calendar"));
  assert.deepEqual([...calendars].sort(), [0, 1, 2, 3, 4, 5, 6, 7, 8]);
  const [n, code] = [i32("day_to_dmy.bad.n"), i32("day_to_dmy.bad.calendar")];
  assertEachRefused(n.length, (i) => astro.day_to_dmy(n[i], code[i]),
                    "day_to_dmy");
});

test("dmy_to_day: every calendar, day numbers identical", () => {
  const names = ["day", "month", "year", "calendar"];
  const good = names.map((name) => i32(`dmy_to_day.good.${name}`));
  assertIntegersEqual(astro.dmy_to_day(...good), i32("dmy_to_day.good.n"),
                      "n");
  const bad = names.map((name) => i32(`dmy_to_day.bad.${name}`));
  assertEachRefused(bad[0].length,
                    (i) => astro.dmy_to_day(...bad.map((a) => a[i])),
                    "dmy_to_day");
});

test("full_ctime: every calendar, kind and flag, texts identical", () => {
  const [jd, format] = [f64("full_ctime.good.jd"),
                        i32("full_ctime.good.format")];
  assertTextsEqual(astro.full_ctime(jd, format), texts("full_ctime.good.text"),
                   "full_ctime");
  const kinds = new Set(format.map((f) => (f & 0x700) >> 8));
  const codes = new Set(format.map((f) => f & 0xF));
  assert.equal(kinds.size, 7);
  assert.equal(codes.size, Object.keys(astro.Calendar).length);
  const flags = format.reduce((all, f) => all | f, 0) & 0xFF800;
  assert.equal(flags, 0xFF800);
  const [badJd, badFormat] = [f64("full_ctime.bad.jd"),
                              i32("full_ctime.bad.format")];
  assertEachRefused(badJd.length,
                    (i) => astro.full_ctime(badJd[i], badFormat[i]),
                    "full_ctime");
});

test("variable-star designations, both ways, identical", () => {
  assertTextsEqual(astro.make_var_desig(i32("make_var_desig.good.n")),
                   texts("make_var_desig.good.text"), "make_var_desig");
  const bad = i32("make_var_desig.bad.n");
  assertEachRefused(bad.length, (i) => astro.make_var_desig(bad[i]),
                    "make_var_desig");
  assertIntegersEqual(
    astro.decipher_var_desig(texts("decipher_var_desig.good.text")),
    i32("decipher_var_desig.good.n"), "decipher_var_desig");
  const badTexts = texts("decipher_var_desig.bad.text");
  assertEachRefused(badTexts.length,
                    (i) => astro.decipher_var_desig(badTexts[i]),
                    "decipher_var_desig");
});

// The functions of the sky, in the order js_reference ran them: their
// inputs, their results' names, and how far (ULP, as above) the module's
// results may lie from the native ones.  Where only arithmetic is done
// they are identical.  Where the C library's sin, cos, atan2, asin or acos
// are called (musl's in wasi-libc, glibc's natively, either of which may
// round a result the other way) they differ in the last bit; an arc sine
// or arc cosine of an argument near +-1 magnifies that: the latitudes
// near the poles, and the horizon near the meridian, where the library's
// arc cosine makes its round trip good only to about 3e-8 rad (README).
const skyFunctions = [
  ["setup_precession", ["t1", "t2"], [["matrix", 4]]],
  ["setup_ecliptic_precession", ["t1", "t2"], [["matrix", 4]]],
  ["precess", ["ra", "dec", "t1", "t2"], [["ra_out", 256], ["dec_out", 256]]],
  ["mean_obliquity", ["t"], [["obliquity", 0]]],
  ["ra_dec_to_galactic", ["ra", "dec"], [["lon_out", 64], ["lat_out", 64]]],
  ["galactic_to_ra_dec", ["lon", "lat"], [["ra_out", 64], ["dec_out", 64]]],
  ["ra_dec_to_supergalactic", ["ra", "dec"],
   [["lon_out", 64], ["lat_out", 64]]],
  ["supergalactic_to_ra_dec", ["lon", "lat"],
   [["ra_out", 64], ["dec_out", 64]]],
  ["green_sidereal_time", ["jd"], [["gst", 0]]],
  ["nutation", ["t"], [["d_lon", 8], ["d_obliq", 8]]],
  ["ra_dec_to_alt_az", ["ra", "dec", "lon", "lat", "jd"],
   [["az_out", 2 ** 16], ["alt_out", 2 ** 16]]],
  ["alt_az_to_ra_dec", ["az", "alt", "lon", "lat", "jd"],
   [["ra_out", 2 ** 28], ["dec_out", 2 ** 28]]],
];

test("the sky: doubles identical, or as near as the C libraries allow", () => {
  const failures = [];
  for (const [name, inputNames, outputs] of skyFunctions) {
    const inputs = inputNames.map((input) => f64(`${name}.${input}`));
    const results = [astro[name](...inputs)].flat();
    outputs.forEach(([output, limit], k) => {
      const width = results[k].length / inputs[0].length;
      const inputsAt = (i) => inputNames.map(
        (input, j) => `${input}=${inputs[j][Math.floor(i / width)]}`)
        .join(" ");
      failures.push(compareReals(results[k], f64(`${name}.${output}`),
                                 `${name} ${output}`, limit, inputsAt));
    });
  }
  assert.deepEqual(failures.filter((f) => f !== null), []);
});
