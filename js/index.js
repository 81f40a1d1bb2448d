// astro-almanac: the astro library compiled to WebAssembly, with the names
// and conventions of its Python module.  Every number is the C library's;
// this file is the JavaScript face: arguments checked, results returned,
// exceptions rather than marked failures.  Each call, on numbers or on
// typed arrays, crosses into WebAssembly once: its arrays are copied into
// the module's memory, one exported loop runs (js/glue.h), and the results
// are copied out.

export const version = "@PROJECT_VERSION@";

// ---------------------------------------------------------------------------
// Loading

// In Node the module's files are read from disk, as fetch cannot read a
// file: URL there; in a browser they are fetched.  instantiate, not
// instantiateStreaming, so that a server sending the wrong MIME type for
// .wasm does no harm.
async function packageFile(name) {
  const url = new URL(name, import.meta.url);
  if (url.protocol === "file:" && typeof process === "object"
      && process.versions?.node) {
    const { readFile } = await import("node:fs/promises");
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) {
    throw new Error(`astro-almanac: ${url} could not be loaded (HTTP ` +
                    `${response.status})`);
  }
  return new Uint8Array(await response.arrayBuffer());
}

// The library's only use of the system is its name-slot assertion, which
// prints through the C library's stdio before it aborts; the package checks
// the slots first, so these never run.  ENOSYS, should one ever be called.
const notSupported = () => 52;
const { instance } = await WebAssembly.instantiate(
  await packageFile("./astro.wasm"),
  { wasi_snapshot_preview1: { fd_write: notSupported, fd_close: notSupported,
                              fd_seek: notSupported } });
const wasm = instance.exports;
wasm._initialize();

// Views of the module's memory, made again once it has grown.
let views = null;
function memory() {
  if (views === null || views.f64.buffer !== wasm.memory.buffer) {
    const buffer = wasm.memory.buffer;
    views = { f64: new Float64Array(buffer), i32: new Int32Array(buffer),
              u8: new Uint8Array(buffer) };
  }
  return views;
}

const utf8 = new TextDecoder();
const encoder = new TextEncoder();

function cString(pointer) {
  if (pointer === 0) return null;
  const bytes = memory().u8;
  let end = pointer;
  while (bytes[end] !== 0) end++;
  return utf8.decode(bytes.subarray(pointer, end));
}

// The scratch buffer of the module, of at least bytes.
function scratch(bytes) {
  const pointer = wasm.js_scratch(Math.max(bytes, 8));
  if (pointer === 0) {
    throw new RangeError(`astro-almanac: the WebAssembly memory cannot ` +
                         `hold ${bytes} bytes`);
  }
  return pointer;
}

// ---------------------------------------------------------------------------
// Constants

// The codes by their names in code, from the one table of calendar names
// (cli/calendar_names.cpp), as the Python package's astro.Calendar.
export const Calendar = Object.freeze(Object.fromEntries(
  Array.from({ length: wasm.js_calendar_count() }, (_, code) =>
    [cString(wasm.js_calendar_identifier(code)), code])));
const calendarNames = Object.keys(Calendar);
const lastCalendar = calendarNames.length - 1;

export const FullCtime = Object.freeze({
  CALENDAR_MASK: 0xF, PRECISION_MASK: 0xF0, KIND_MASK: 0x700,
  KIND_HMS: 0, KIND_HM: 0x100, KIND_H: 0x200, KIND_DATE: 0x300,
  KIND_DECIMAL_YEAR: 0x400, KIND_JD: 0x500, KIND_MJD: 0x600,
  YEAR_LEADS: 0x800, MONTH_LEADS: 0x1000, MONTH_NUMBER: 0x2000,
  OMIT_DATE: 0x4000, ZERO_PAD: 0x8000, SHORT_YEAR: 0x10000,
  OMIT_YEAR: 0x20000, WEEKDAY_LEADS: 0x40000, WEEKDAY_TRAILS: 0x80000,
});

// ---------------------------------------------------------------------------
// Arguments

const INT32_MIN = -(2 ** 31);
const INT32_MAX = 2 ** 31 - 1;
const OUTSIDE_32_BITS = "is outside 32 bits (-2147483648 to 2147483647)";

function typeName(value) {
  if (value === null) return "null";
  if (typeof value === "number") {
    return Number.isInteger(value) ? "an integer" : `the number ${value}`;
  }
  if (typeof value === "object") return value.constructor?.name ?? "Object";
  return typeof value;
}

const realArrays = [Float64Array, Float32Array, Int32Array, Int16Array,
                    Int8Array, Uint32Array, Uint16Array, Uint8Array,
                    Uint8ClampedArray];
// Integer arrays whose every element fits in 32 bits; a Uint32Array is
// checked element by element.
const integerArrays = [Int32Array, Int16Array, Int8Array, Uint16Array,
                       Uint8Array, Uint8ClampedArray, Uint32Array];

const isOneOf = (value, types) => types.some((type) => value instanceof type);

function realArgument(value, fn, name) {
  if (typeof value === "number" || isOneOf(value, realArrays)) return value;
  throw new TypeError(`${fn}(): ${name} must be a number or a Float64Array, ` +
                      `not ${typeName(value)}`);
}

function integerArgument(value, fn, name) {
  if (typeof value === "number" && Number.isInteger(value)) {
    if (value < INT32_MIN || value > INT32_MAX) {
      throw new RangeError(`${fn}(): ${name} ${value} ${OUTSIDE_32_BITS}`);
    }
    return value;
  }
  if (isOneOf(value, integerArrays)) {
    if (value instanceof Uint32Array) {
      const index = value.findIndex((v) => v > INT32_MAX);
      if (index >= 0) {
        throw new RangeError(`${fn}(): ${name}[${index}] = ${value[index]} ` +
                             OUTSIDE_32_BITS);
      }
    }
    return value;
  }
  throw new TypeError(`${fn}(): ${name} must be an integer or an ` +
                      `Int32Array, not ${typeName(value)}`);
}

function textArgument(value, fn, name) {
  if (typeof value === "string") return value;
  if (Array.isArray(value) && value.every((v) => typeof v === "string")) {
    return value;
  }
  throw new TypeError(`${fn}(): ${name} must be a string or an Array of ` +
                      `strings, not ${typeName(value)}`);
}

// What the argument checks left: numbers, strings and arrays.
const isArray = (value) => typeof value !== "number"
                           && typeof value !== "string";

// The length of the call: that of its arrays, which must agree, or -1 for
// a call on numbers alone.
function lengthOf(fn, names, values) {
  let length = -1, first = null;
  values.forEach((value, k) => {
    if (!isArray(value)) return;
    if (first === null) {
      first = k;
      length = value.length;
    } else if (value.length !== length) {
      throw new RangeError(`${fn}(): arrays of different lengths: ` +
                           `${names[first]} has ${length} elements, ` +
                           `${names[k]} ${value.length}`);
    }
  });
  return length;
}

// Where a failure in an array call was.
function where(message, index) {
  return index === null ? message
    : `${message} (element [${index}] of the broadcast arguments)`;
}

const valueAt = (value, index) => isArray(value) ? value[index] : value;

// ---------------------------------------------------------------------------
// One crossing: inputs copied in, one loop, outputs copied out

const REAL = { bytes: 8, view: "f64" };
const INTEGER = { bytes: 4, view: "i32" };

// Lays out count elements of each input (kinds) and of each output
// (results, [kind, width]) in the scratch buffer, doubles first so that
// every array is aligned; returns their pointers.
function layout(count, kinds, results, extraBytes = 0) {
  const blocks = [...kinds.map((kind) => [kind, 1]), ...results];
  const order = blocks.map((_, k) => k)
    .sort((a, b) => blocks[b][0].bytes - blocks[a][0].bytes);
  const offsets = new Array(blocks.length);
  let bytes = 0;
  for (const k of order) {
    offsets[k] = bytes;
    bytes += count * blocks[k][0].bytes * blocks[k][1];
  }
  const base = scratch(bytes + extraBytes);
  return { pointers: offsets.map((offset) => base + offset),
           extra: base + bytes };
}

function copyIn(kind, pointer, value, count) {
  const view = memory()[kind.view];
  const start = pointer / kind.bytes;
  if (isArray(value)) view.set(value, start);
  else view.fill(value, start, start + count);
}

function copyOut(kind, pointer, count) {
  const start = pointer / kind.bytes;
  return memory()[kind.view].slice(start, start + count);
}

// A function over numbers, from its signature: inputs its [name, kind]
// pairs, outputs the kinds of its results, width the numbers each element
// gives (9 for a matrix, else 1), loop the export; for the loops that can
// fail, failure(values) the message for the failed element's values.
function vectorised(signature) {
  const names = signature.inputs.map(([name]) => name);
  const kinds = signature.inputs.map(([, kind]) => kind);
  return (...args) => {
    const values = kinds.map((kind, k) => (kind === REAL ? realArgument
      : integerArgument)(args[k], signature.name, names[k]));
    const length = lengthOf(signature.name, names, values);
    const count = length < 0 ? 1 : length;
    const width = signature.width ?? 1;
    const outputs = signature.outputs.map((kind) => [kind, width]);
    const { pointers } = layout(count, kinds, outputs);
    kinds.forEach((kind, k) => copyIn(kind, pointers[k], values[k], count));
    const failed = signature.loop(...pointers, count);
    const results = signature.outputs.map((kind, k) => copyOut(
      kind, pointers[kinds.length + k], count * width));
    if (signature.failure && failed >= 0) {
      throw new RangeError(where(
        signature.failure(values.map((v) => valueAt(v, failed))),
        length < 0 ? null : failed));
    }
    if (length >= 0 || signature.width) {
      return results.length === 1 ? results[0] : results;
    }
    const numbers = results.map((r) => r[0]);
    return numbers.length === 1 ? numbers[0] : numbers;
  };
}

// ---------------------------------------------------------------------------
// Calendars

function calendarFailure(fn, what, code) {
  if (!(code >= 0 && code <= lastCalendar)) {
    return `${fn}(): unknown calendar code ${code} (astro.Calendar has 0 ` +
           `to ${lastCalendar})`;
  }
  let message = `${fn}(): ${what} cannot be converted in calendar ` +
                `${calendarNames[code]} (${code})`;
  if (code === Calendar.CHINESE && !wasm.js_chinese_table_installed()) {
    message += ": no Chinese table is installed";
  }
  return message;
}

export const dmy_to_day = vectorised({
  name: "dmy_to_day",
  inputs: [["day", INTEGER], ["month", INTEGER], ["year", INTEGER],
           ["calendar", INTEGER]],
  outputs: [INTEGER],
  loop: wasm.js_dmy_to_day,
  failure: ([d, m, y, c]) => calendarFailure(
    "dmy_to_day", `day ${d}, month ${m}, year ${y}`, c),
});

export const day_to_dmy = vectorised({
  name: "day_to_dmy",
  inputs: [["n", INTEGER], ["calendar", INTEGER]],
  outputs: [INTEGER, INTEGER, INTEGER],
  loop: wasm.js_day_to_dmy,
  failure: ([n, c]) => calendarFailure("day_to_dmy", `day number ${n}`, c),
});

function bytesOf(table) {
  if (table instanceof ArrayBuffer) return new Uint8Array(table);
  if (ArrayBuffer.isView(table)) {
    return new Uint8Array(table.buffer, table.byteOffset, table.byteLength);
  }
  return null;
}

// The years a Chinese table's header counts, as the library reads them.
function chineseTableYears(header) {
  const pointer = scratch(header.length);
  memory().u8.set(header, pointer);
  return wasm.js_chinese_table_years(pointer);
}

export function set_chinese_calendar_data(table) {
  const fn = "set_chinese_calendar_data";
  if (table === null || table === undefined) {
    wasm.js_set_chinese_table(0, 0);
    return;
  }
  const data = bytesOf(table);
  if (data === null) {
    throw new TypeError(`${fn}(): table must be a Uint8Array, an ` +
                        `ArrayBuffer or null, not ${typeName(table)}`);
  }
  const header = wasm.js_chinese_table_header_bytes();
  const perYear = wasm.js_chinese_table_year_bytes();
  if (data.length < header) {
    throw new RangeError(`${fn}(): a table of ${data.length} bytes has no ` +
                         `${header}-byte header`);
  }
  const count = chineseTableYears(data.subarray(0, header));
  if (count < 0) {
    throw new RangeError(`${fn}(): the header counts ${count} years; a ` +
                         "table holds 0 to 32767");
  }
  const size = header + perYear * count;
  if (data.length < size) {
    throw new RangeError(`${fn}(): the header counts ${count} years, which ` +
                         `take ${header} + ${perYear} x ${count} = ${size} ` +
                         `bytes, but the table has ${data.length}`);
  }
  const pointer = scratch(data.length);
  memory().u8.set(data, pointer);
  if (!wasm.js_set_chinese_table(pointer, data.length)) {
    throw new RangeError(`${fn}(): the WebAssembly memory cannot hold ` +
                         `${data.length} bytes`);
  }
}

export function get_chinese_intercalary_month() {
  return wasm.js_chinese_intercalary_month();
}

// The table the package carries, cli/chinese_1900_2100.bin of the project.
export async function load_chinese_table() {
  set_chinese_calendar_data(await packageFile("./chinese_1900_2100.bin"));
}

// ---------------------------------------------------------------------------
// Date and time text, designations

const textFailures = [
  null,
  (jd) => `JD ${jd} is not a finite number`,
  (jd, f) => `format ${f} names the unknown calendar code ` +
             `${f & FullCtime.CALENDAR_MASK} in its bits 0 to 3 ` +
             `(astro.Calendar has 0 to ${lastCalendar})`,
  (jd, f) => `format ${f} has the undefined kind 0x700`,
  (jd, f) => calendarFailure("full_ctime", `the date of JD ${jd}`,
                             f & FullCtime.CALENDAR_MASK).slice(
                               "full_ctime(): ".length),
  (jd, f) => ((f & FullCtime.KIND_MASK) <= FullCtime.KIND_DATE
    ? `JD ${jd} has no 32-bit day number`
    : `JD ${jd} would take more than 39 characters`),
];

// Texts of room bytes each, NUL-terminated, as strings.
function textsOut(pointer, room, count) {
  const bytes = memory().u8;
  const texts = new Array(count);
  for (let i = 0, at = pointer; i < count; i++, at += room) {
    let end = at;
    while (bytes[end] !== 0) end++;
    texts[i] = utf8.decode(bytes.subarray(at, end));
  }
  return texts;
}

export function full_ctime(jd, format = 0) {
  const fn = "full_ctime";
  const values = [realArgument(jd, fn, "jd"),
                  integerArgument(format, fn, "format")];
  const length = lengthOf(fn, ["jd", "format"], values);
  const count = length < 0 ? 1 : length;
  const room = wasm.js_text_room();
  const { pointers, extra } = layout(count, [REAL, INTEGER], [],
                                     count * room);
  copyIn(REAL, pointers[0], values[0], count);
  copyIn(INTEGER, pointers[1], values[1], count);
  const failed = wasm.js_full_ctime(pointers[0], pointers[1], extra, room,
                                    count);
  if (failed >= 0) {
    const [t, f] = values.map((v) => valueAt(v, failed));
    throw new RangeError(where(
      `${fn}(): ` + textFailures[wasm.js_text_failure()](t, f),
      length < 0 ? null : failed));
  }
  const texts = textsOut(extra, room, count);
  return length < 0 ? texts[0] : texts;
}

function slot(value, low, high, fn, name) {
  if (typeof value !== "number" || !Number.isInteger(value)) {
    throw new TypeError(`${fn}(): ${name} must be one integer, not ` +
                        typeName(value));
  }
  if (value < low || value > high) {
    throw new RangeError(`${fn}(): ${name} ${value} is not ${low} to ${high}`);
  }
  return value;
}

function checkName(name, fn) {
  if (typeof name !== "string") {
    throw new TypeError(`${fn}(): name must be a string or null, not ` +
                        typeName(name));
  }
  if (name.includes("\0")) {
    throw new RangeError(`${fn}(): name holds a NUL character`);
  }
}

// Installs name (or with null only reads the slot) through install, an
// export that copies it; the name now in the slot.
function nameSlot(install, number, name) {
  if (name === null) return cString(install(number, 0));
  const bytes = encoder.encode(name);
  const pointer = scratch(bytes.length + 1);
  const view = memory().u8;
  view.set(bytes, pointer);
  view[pointer + bytes.length] = 0;
  return cString(install(number, pointer));
}

export function set_month_name(month, name = null) {
  const fn = "set_month_name";
  month = slot(month, 1, 13, fn, "month");
  if (name !== null) {
    checkName(name, fn);
    if (!/^[\x00-\x7f]*$/.test(name)) {
      throw new RangeError(`${fn}(): '${name}' is not ASCII: full_ctime ` +
                           "shows the first three bytes of a month name, " +
                           "which could cut a character");
    }
  }
  return nameSlot(wasm.js_set_month_name, month, name);
}

export function set_day_of_week_name(day_of_week, name = null) {
  const fn = "set_day_of_week_name";
  day_of_week = slot(day_of_week, 0, 6, fn, "day_of_week");
  if (name !== null) checkName(name, fn);
  return nameSlot(wasm.js_set_day_of_week_name, day_of_week, name);
}

const DESIGNATION_BYTES = 6;          // V9999 and its NUL

export function make_var_desig(n) {
  const fn = "make_var_desig";
  const number = integerArgument(n, fn, "n");
  const count = isArray(number) ? number.length : 1;
  const { pointers, extra } = layout(count, [INTEGER], [],
                                     count * DESIGNATION_BYTES);
  copyIn(INTEGER, pointers[0], number, count);
  const failed = wasm.js_make_var_desig(pointers[0], extra, count);
  if (failed >= 0) {
    throw new RangeError(where(
      `${fn}(): ${valueAt(number, failed)} has no designation (1 to 9999 ` +
      "have)", isArray(number) ? failed : null));
  }
  const texts = textsOut(extra, DESIGNATION_BYTES, count);
  return isArray(number) ? texts : texts[0];
}

export function decipher_var_desig(text) {
  const fn = "decipher_var_desig";
  const value = textArgument(text, fn, "text");
  const texts = isArray(value) ? value : [value];
  // The library reads a text no further than its NUL.
  const encoded = texts.map((t) => encoder.encode(t.split("\0")[0]));
  const bytes = encoded.reduce((sum, e) => sum + e.length + 1, 0);
  const { pointers, extra } = layout(texts.length, [], [[INTEGER, 1]],
                                     bytes);
  const view = memory().u8;
  let at = extra;
  for (const e of encoded) {
    view.set(e, at);
    view[at + e.length] = 0;
    at += e.length + 1;
  }
  const failed = wasm.js_decipher_var_desig(extra, pointers[0], texts.length);
  if (failed >= 0) {
    throw new RangeError(where(
      `${fn}(): '${texts[failed]}' is not a variable-star designation`,
      isArray(value) ? failed : null));
  }
  const numbers = copyOut(INTEGER, pointers[0], texts.length);
  return isArray(value) ? numbers : numbers[0];
}

// ---------------------------------------------------------------------------
// Precession and frames; the Earth's rotation and the horizon

const reals = (...names) => names.map((name) => [name, REAL]);

export const setup_precession = vectorised({
  name: "setup_precession", inputs: reals("t1", "t2"), outputs: [REAL],
  width: 9, loop: wasm.js_setup_precession,
});
export const setup_ecliptic_precession = vectorised({
  name: "setup_ecliptic_precession", inputs: reals("t1", "t2"),
  outputs: [REAL], width: 9, loop: wasm.js_setup_ecliptic_precession,
});
export const precess = vectorised({
  name: "precess", inputs: reals("ra", "dec", "t1", "t2"),
  outputs: [REAL, REAL], loop: wasm.js_precess,
});
export const mean_obliquity = vectorised({
  name: "mean_obliquity", inputs: reals("t"), outputs: [REAL],
  loop: wasm.js_mean_obliquity,
});
export const ra_dec_to_galactic = vectorised({
  name: "ra_dec_to_galactic", inputs: reals("ra", "dec"),
  outputs: [REAL, REAL], loop: wasm.js_ra_dec_to_galactic,
});
export const galactic_to_ra_dec = vectorised({
  name: "galactic_to_ra_dec", inputs: reals("lon", "lat"),
  outputs: [REAL, REAL], loop: wasm.js_galactic_to_ra_dec,
});
export const ra_dec_to_supergalactic = vectorised({
  name: "ra_dec_to_supergalactic", inputs: reals("ra", "dec"),
  outputs: [REAL, REAL], loop: wasm.js_ra_dec_to_supergalactic,
});
export const supergalactic_to_ra_dec = vectorised({
  name: "supergalactic_to_ra_dec", inputs: reals("lon", "lat"),
  outputs: [REAL, REAL], loop: wasm.js_supergalactic_to_ra_dec,
});
export const green_sidereal_time = vectorised({
  name: "green_sidereal_time", inputs: reals("jd"), outputs: [REAL],
  loop: wasm.js_green_sidereal_time,
});
export const nutation = vectorised({
  name: "nutation", inputs: reals("t"), outputs: [REAL, REAL],
  loop: wasm.js_nutation,
});
export const ra_dec_to_alt_az = vectorised({
  name: "ra_dec_to_alt_az", inputs: reals("ra", "dec", "lon", "lat", "jd"),
  outputs: [REAL, REAL], loop: wasm.js_ra_dec_to_alt_az,
});
export const alt_az_to_ra_dec = vectorised({
  name: "alt_az_to_ra_dec", inputs: reals("az", "alt", "lon", "lat", "jd"),
  outputs: [REAL, REAL], loop: wasm.js_alt_az_to_ra_dec,
});

// ---------------------------------------------------------------------------
// Names for faces: the command line's table (cli/calendar_names.cpp)

const yearKinds = ["any", "leap", "common"];

function monthEntries(code) {
  const entries = [];
  for (let i = 0; wasm.js_month_entry_name(code, i) !== 0; i++) {
    entries.push(Object.freeze({
      position: wasm.js_month_entry_position(code, i),
      name: cString(wasm.js_month_entry_name(code, i)),
      years: yearKinds[wasm.js_month_entry_years(code, i)],
    }));
  }
  return Object.freeze(entries);
}

export const calendars = Object.freeze(calendarNames.map((_, code) =>
  Object.freeze({ name: cString(wasm.js_calendar_name(code)),
                  title: cString(wasm.js_calendar_title(code)),
                  months: monthEntries(code) })));

export const weekday_names = Object.freeze(
  [0, 1, 2, 3, 4, 5, 6].map((day) => cString(wasm.js_weekday_name(day))));

function calendarCode(value, fn) {
  const code = integerArgument(value, fn, "calendar");
  if (typeof code !== "number") {
    throw new TypeError(`${fn}(): calendar must be one integer, not ` +
                        typeName(value));
  }
  if (code < 0 || code > lastCalendar) {
    throw new RangeError(`${fn}(): unknown calendar code ${code} ` +
                         `(astro.Calendar has 0 to ${lastCalendar})`);
  }
  return code;
}

function oneInteger(value, fn, name) {
  const number = integerArgument(value, fn, name);
  if (typeof number !== "number") {
    throw new TypeError(`${fn}(): ${name} must be one integer, not ` +
                        typeName(value));
  }
  return number;
}

// Whether the calendar has the year: its first day converts back to it.
function hasYear(code, year) {
  const n = dmyToDayOrNull(1, 1, year, code);
  if (n === null) return false;
  const [d, m, y] = dayToDmyOrNull(n, code);
  return d === 1 && m === 1 && y === year;
}

function dmyToDayOrNull(day, month, year, code) {
  try {
    return dmy_to_day(day, month, year, code);
  } catch (error) {
    if (error instanceof RangeError) return null;
    throw error;
  }
}

function dayToDmyOrNull(n, code) {
  try {
    return day_to_dmy(n, code);
  } catch (error) {
    if (error instanceof RangeError) return [-1, 0, 0];
    throw error;
  }
}

// The first and last years of a calendar: from a year inside them, halving
// the distance to a year outside finds each end in 32 steps.
function lastYearTowards(code, inside, outside) {
  while (Math.abs(inside - outside) > 1) {
    const middle = Math.trunc((inside + outside) / 2);
    if (hasYear(code, middle)) inside = middle;
    else outside = middle;
  }
  return inside;
}

// A year of the calendar, or null (Chinese without a table).
function someYear(code) {
  if (code !== Calendar.CHINESE) return day_to_dmy(2451545, code)[2];
  for (let n = 2415021; n < 2488070; n += 365) {   // 1900 to 2100
    const [d, , y] = dayToDmyOrNull(n, code);
    if (d !== -1) return y;
  }
  return null;
}

// The years of a calendar, as the command line says them.
function yearsText(code) {
  const inside = someYear(code);
  if (inside === null) return "no Chinese table is installed";
  const first = lastYearTowards(code, inside, INT32_MIN);
  const last = lastYearTowards(code, inside, INT32_MAX);
  if (code === Calendar.CHINESE) {
    return `the Chinese table holds the years ${first} to ${last}`;
  }
  return `the years of the ${calendars[code].title} calendar run from ` +
         `${first} to ${last}` + (code === Calendar.PERSIAN
    ? " (its table rule; persian-2820 has every year)" : "");
}

function checkYear(fn, code, year) {
  if (!hasYear(code, year)) {
    throw new RangeError(`${fn}(): the year ${year} is not one of the ` +
                         `calendar's: ${yearsText(code)}`);
  }
}

function isHebrewLeapYear(year) {
  return dmy_to_day(1, 8, year, Calendar.HEBREW)
         !== dmy_to_day(1, 7, year, Calendar.HEBREW);
}

// Why a year of its calendar has no month at that position, as the
// command line says it; null when it has.
function missingMonth(code, month, year) {
  if (code === Calendar.HEBREW && month === 7 && !isHebrewLeapYear(year)) {
    return `${year} is a common year, with Adar and no Adar I or II`;
  }
  const months = wasm.js_months_in_year(code, year);
  if (month < 1 || month > months) {
    return `the ${calendars[code].title} year ${year} has months 1 to ` +
           months;
  }
  return null;
}

export function months_in_year(calendar, year) {
  const fn = "months_in_year";
  const code = calendarCode(calendar, fn);
  year = oneInteger(year, fn, "year");
  checkYear(fn, code, year);
  return wasm.js_months_in_year(code, year);
}

const NAME_BYTES = 64;

export function month_name(calendar, month, year) {
  const fn = "month_name";
  const code = calendarCode(calendar, fn);
  month = oneInteger(month, fn, "month");
  year = oneInteger(year, fn, "year");
  checkYear(fn, code, year);
  const missing = missingMonth(code, month, year);
  if (missing !== null) {
    throw new RangeError(`${fn}(): month ${month}: ${missing}`);
  }
  const pointer = scratch(NAME_BYTES);
  wasm.js_month_name(code, month, year, pointer, NAME_BYTES);
  return cString(pointer);
}

// ---------------------------------------------------------------------------
// Dates as people type them, checked by a round trip

// The days of a month that come back as themselves: their count.
function daysInMonth(code, month, year) {
  const days = Int32Array.from({ length: 31 }, (_, i) => i + 1);
  const numbers = dmy_to_day(days, month, year, code);
  const [d, m, y] = day_to_dmy(numbers, code);
  return days.filter((day, i) => d[i] === day && m[i] === month
                                 && y[i] === year).length;
}

// The day number of a date that exists; a RangeError that says why, in
// the command line's words, for one that does not.
export function checked_dmy_to_day(day, month, year, calendar) {
  const fn = "checked_dmy_to_day";
  const code = calendarCode(calendar, fn);
  [day, month, year] = [oneInteger(day, fn, "day"),
                        oneInteger(month, fn, "month"),
                        oneInteger(year, fn, "year")];
  const noDate = (written, why) => new RangeError(
    `${written} is no date: ${why}`);
  const numbered = `day ${day}, month ${month}, year ${year}`;
  if (!hasYear(code, year)) throw noDate(numbered, yearsText(code));
  const missing = missingMonth(code, month, year);
  if (missing !== null) throw noDate(numbered, missing);

  const n = dmyToDayOrNull(day, month, year, code);
  const back = n === null ? [-1, 0, 0] : dayToDmyOrNull(n, code);
  if (back[0] === day && back[1] === month && back[2] === year) return n;

  const name = month_name(code, month, year);
  const days = daysInMonth(code, month, year);
  const written = `${day} ${name} ${year}`;
  if (code === Calendar.JULIAN_GREGORIAN && day >= 5 && day <= 14
      && days === 21) {
    throw noDate(written, "the days 5 to 14 October 1582 were left out at " +
                          "the change to the Gregorian calendar");
  }
  if (code === Calendar.REVOLUTIONARY && month === 13) {
    throw noDate(written, `the year ${year} has ${days} complementary days`);
  }
  if (code === Calendar.CHINESE) {
    throw noDate(written, `${name} of ${year} has ${days} days`);
  }
  throw noDate(written, `${name} ${year} has ${days} days`);
}
