// The JavaScript package against the native library and against plain
// JavaScript from npm, in one run:
//   - 10^6 Hebrew dates (day_to_dmy, code 2): the package's batch call, the
//     same loop natively (js_native_bench), and @hebcal/hdate's HDate;
//   - 10^6 J2000 positions to galactic coordinates (ra_dec_to_galactic):
//     the package, natively, and astronomy-engine's Rotation_EQJ_GAL with
//     VectorFromSphere, RotateVector and SphereFromVector.
// The three run in turn, round after round, so that each ratio is taken
// within one round, on the machine as it is then; the medians over the
// rounds are reported.  The package's times include copying the arrays
// into the WebAssembly memory and the results out.
//
//   node bench/js_bench.mjs [BUILD_DIR] [ROUNDS]
//
// BUILD_DIR (default build/) holds js/astro-almanac/ and js/js_native_bench;
// the npm packages come from js/dev (scripts/setup installs them).
import { execFileSync } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const build = resolve(process.argv[2] ?? join(root, "build"));
const rounds = Number(process.argv[3] ?? 5);
const COUNT = 1_000_000;
const J2000 = 2451545;
const RD_OF_JDN_0 = -1721425;      // hebcal counts Rata Die days
const degree = Math.PI / 180;

const astro = await import(pathToFileURL(
  join(build, "js", "astro-almanac", "index.js")));
const { HDate, Astronomy } = await import(pathToFileURL(
  join(root, "js", "dev", "references.mjs")));
const nativeBench = join(build, "js", "js_native_bench");

// The inputs js_native_bench makes: consecutive day numbers, and positions
// spread over the sky by golden-ratio steps.
const days = Int32Array.from({ length: COUNT }, (_, i) => J2000 + i);
const fraction = (x) => x - Math.floor(x);
const ra = Float64Array.from(
  { length: COUNT }, (_, i) => 2 * Math.PI * fraction(i * 0.6180339887498949));
const dec = Float64Array.from(
  { length: COUNT }, (_, i) => Math.PI * (fraction(i * 0.7548776662466927)
                                          - 0.5));

function nsPerElement(work) {
  const start = process.hrtime.bigint();
  const result = work();
  return [Number(process.hrtime.bigint() - start) / COUNT, result];
}

function hebrewPlain() {
  const day = new Int32Array(COUNT), year = new Int32Array(COUNT);
  for (let i = 0; i < COUNT; i++) {
    const date = new HDate(days[i] + RD_OF_JDN_0);
    day[i] = date.getDate();
    year[i] = date.getFullYear();
  }
  return [day, year];
}

function galacticPlain() {
  const rotation = Astronomy.Rotation_EQJ_GAL();
  const time = Astronomy.MakeTime(0);
  const lon = new Float64Array(COUNT), lat = new Float64Array(COUNT);
  for (let i = 0; i < COUNT; i++) {
    const vector = Astronomy.VectorFromSphere(
      new Astronomy.Spherical(dec[i] / degree, ra[i] / degree, 1), time);
    const galactic = Astronomy.SphereFromVector(
      Astronomy.RotateVector(rotation, vector));
    lon[i] = galactic.lon * degree;
    lat[i] = galactic.lat * degree;
  }
  return [lon, lat];
}

function native() {
  const output = execFileSync(nativeBench, [String(COUNT), "3"],
                              { encoding: "utf8" });
  return Object.fromEntries(output.trim().split("\n").map((line) => {
    const [name, ns] = line.split(" ");
    return [name, Number(ns)];
  }));
}

// That the three do the same work: the same days and years of the same
// dates (hebcal numbers the months from Nisan, the package from Tishri),
// and positions within the two galactic frames' difference
// (astronomy-engine's is not the Hipparcos one; a few arc-seconds).
function checkDates(ours, plain) {
  for (let i = 0; i < COUNT; i += 997) {
    if (ours[0][i] !== plain[0][i] || ours[2][i] !== plain[1][i]) {
      throw new Error(`Hebrew dates: element ${i} differs`);
    }
  }
}

function checkPositions(ours, plain) {
  for (let i = 0; i < COUNT; i += 997) {
    const [l1, b1] = [ours[0][i], ours[1][i]];
    const [l2, b2] = [plain[0][i], plain[1][i]];
    const separation = Math.acos(Math.min(1, Math.sin(b1) * Math.sin(b2)
      + Math.cos(b1) * Math.cos(b2) * Math.cos(l1 - l2)));
    if (!(separation < 1e-4)) {
      throw new Error(`galactic: element ${i} differs by ${separation} rad`);
    }
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[
  Math.floor(values.length / 2)];
const times = { native: [], wasm: [], plain: [] };
const table = { hebrew: structuredClone(times),
                galactic: structuredClone(times) };

// Untimed rounds first: the first calls are slower, as the module's
// memory grows to hold the arrays and V8 runs a WebAssembly function in
// its baseline code until it finds it hot (a call already running stays
// there); JavaScript warms up likewise.
const WARM_UP = 3;
console.log(`${COUNT} elements, ${rounds} rounds after ${WARM_UP} untimed; ` +
            "ns per element, medians");
for (let round = -WARM_UP; round < rounds; round++) {
  const nativeTimes = native();
  table.hebrew.native.push(nativeTimes.hebrew_day_to_dmy);
  table.galactic.native.push(nativeTimes.ra_dec_to_galactic);

  const [wasmHebrew, dates] = nsPerElement(
    () => astro.day_to_dmy(days, astro.Calendar.HEBREW));
  const [plainHebrew, plainDates] = nsPerElement(hebrewPlain);
  table.hebrew.wasm.push(wasmHebrew);
  table.hebrew.plain.push(plainHebrew);

  const [wasmGalactic, lonLat] = nsPerElement(
    () => astro.ra_dec_to_galactic(ra, dec));
  const [plainGalactic, plainLonLat] = nsPerElement(galacticPlain);
  table.galactic.wasm.push(wasmGalactic);
  table.galactic.plain.push(plainGalactic);

  if (round < 0) {
    checkDates(dates, plainDates);
    checkPositions(lonLat, plainLonLat);
    for (const t of [table.hebrew, table.galactic]) {
      for (const list of Object.values(t)) list.pop();
    }
  }
}

const ratios = (a, b) => a.map((x, i) => x / b[i]);
for (const [name, what] of [["hebrew", "10^6 Hebrew dates (day_to_dmy)"],
                            ["galactic", "10^6 ra_dec_to_galactic"]]) {
  const t = table[name];
  console.log(`\n${what}`);
  console.log(`  native library          ${median(t.native).toFixed(1)} ns`);
  console.log(`  astro-almanac (wasm)    ${median(t.wasm).toFixed(1)} ns`);
  console.log(`  plain JS (${name === "hebrew" ? "@hebcal/hdate HDate" :
    "astronomy-engine"})${name === "hebrew" ? "" : "  "} ` +
              `${median(t.plain).toFixed(1)} ns`);
  console.log(`  wasm / native           ${median(ratios(t.wasm, t.native))
    .toFixed(2)}`);
  console.log(`  plain JS / wasm         ${median(ratios(t.plain, t.wasm))
    .toFixed(1)}`);
}
