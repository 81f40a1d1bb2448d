// What the package refuses, with the class and the message: TypeError for
// a value of the wrong type, RangeError for one the function cannot take,
// each naming the function, the value and, in an array call, the element,
// as the Python module's messages do.
import assert from "node:assert/strict";
import { test } from "node:test";

import { astro } from "./package.mjs";

const { Calendar, FullCtime } = astro;
const calendarCount = Object.keys(Calendar).length;
const ints = (...values) => new Int32Array(values);
const reals = (...values) => new Float64Array(values);

// [what is called, the error's class, its message]
const refusals = [
  // Types
  [() => astro.precess("1", 0, 2000, 2050), TypeError,
   "precess(): ra must be a number or a Float64Array, not string"],
  [() => astro.ra_dec_to_galactic([1, 2], 0), TypeError,
   "ra_dec_to_galactic(): ra must be a number or a Float64Array, not Array"],
  [() => astro.nutation(), TypeError,
   "nutation(): t must be a number or a Float64Array, not undefined"],
  [() => astro.mean_obliquity(1n), TypeError,
   "mean_obliquity(): t must be a number or a Float64Array, not bigint"],
  [() => astro.dmy_to_day(1.5, 1, 2000, 0), TypeError,
   "dmy_to_day(): day must be an integer or an Int32Array, not the number " +
   "1.5"],
  [() => astro.day_to_dmy(reals(2451545), 0), TypeError,
   "day_to_dmy(): n must be an integer or an Int32Array, not Float64Array"],
  [() => astro.day_to_dmy(2451545, null), TypeError,
   "day_to_dmy(): calendar must be an integer or an Int32Array, not null"],
  [() => astro.day_to_dmy(NaN, 0), TypeError,
   "day_to_dmy(): n must be an integer or an Int32Array, not the number NaN"],
  [() => astro.full_ctime("2451545"), TypeError,
   "full_ctime(): jd must be a number or a Float64Array, not string"],
  [() => astro.decipher_var_desig(10), TypeError,
   "decipher_var_desig(): text must be a string or an Array of strings, " +
   "not an integer"],
  [() => astro.set_month_name(1, 3), TypeError,
   "set_month_name(): name must be a string or null, not an integer"],
  [() => astro.set_month_name(ints(1), "Jan"), TypeError,
   "set_month_name(): month must be one integer, not Int32Array"],
  [() => astro.set_chinese_calendar_data("table"), TypeError,
   "set_chinese_calendar_data(): table must be a Uint8Array, an " +
   "ArrayBuffer or null, not string"],
  // Outside 32 bits
  [() => astro.day_to_dmy(2 ** 31, 0), RangeError,
   "day_to_dmy(): n 2147483648 is outside 32 bits (-2147483648 to " +
   "2147483647)"],
  [() => astro.make_var_desig(new Uint32Array([1, 2 ** 32 - 1])), RangeError,
   "make_var_desig(): n[1] = 4294967295 is outside 32 bits (-2147483648 " +
   "to 2147483647)"],
  // Dates the calendars cannot convert
  [() => astro.day_to_dmy(2147483647, 0), RangeError,
   "day_to_dmy(): day number 2147483647 cannot be converted in calendar " +
   "GREGORIAN (0)"],
  [() => astro.day_to_dmy(2451545, calendarCount), RangeError,
   `day_to_dmy(): unknown calendar code ${calendarCount} (astro.Calendar ` +
   `has 0 to ${calendarCount - 1})`],
  [() => astro.dmy_to_day(1, 1, 3000, Calendar.PERSIAN), RangeError,
   "dmy_to_day(): day 1, month 1, year 3000 cannot be converted in " +
   "calendar PERSIAN (5)"],
  [() => astro.dmy_to_day(1, 14, 2000, 0), RangeError,
   "dmy_to_day(): day 1, month 14, year 2000 cannot be converted in " +
   "calendar GREGORIAN (0)"],
  [() => astro.day_to_dmy(ints(2451545, 2451546, 2147483647), 0), RangeError,
   "day_to_dmy(): day number 2147483647 cannot be converted in calendar " +
   "GREGORIAN (0) (element [2] of the broadcast arguments)"],
  [() => astro.dmy_to_day(1, 1, ints(2000, 2001), ints(0, -1)), RangeError,
   "dmy_to_day(): unknown calendar code -1 (astro.Calendar has 0 to 8) " +
   "(element [1] of the broadcast arguments)"],
  // Texts that cannot be written
  [() => astro.full_ctime(NaN), RangeError,
   "full_ctime(): JD NaN is not a finite number"],
  [() => astro.full_ctime(reals(0, Infinity)), RangeError,
   "full_ctime(): JD Infinity is not a finite number (element [1] of the " +
   "broadcast arguments)"],
  [() => astro.full_ctime(2451545, 12), RangeError,
   "full_ctime(): format 12 names the unknown calendar code 12 in its bits " +
   "0 to 3 (astro.Calendar has 0 to 8)"],
  [() => astro.full_ctime(2451545, 0x700), RangeError,
   "full_ctime(): format 1792 has the undefined kind 0x700"],
  [() => astro.full_ctime(2900000, Calendar.PERSIAN), RangeError,
   "full_ctime(): the date of JD 2900000 cannot be converted in calendar " +
   "PERSIAN (5)"],
  [() => astro.full_ctime(1e12), RangeError,
   "full_ctime(): JD 1000000000000 has no 32-bit day number"],
  [() => astro.full_ctime(-1e25, FullCtime.KIND_JD + 15 * 16), RangeError,
   "full_ctime(): JD -1e+25 would take more than 39 characters"],
  // Designations
  [() => astro.make_var_desig(0), RangeError,
   "make_var_desig(): 0 has no designation (1 to 9999 have)"],
  [() => astro.make_var_desig(ints(1, 10000)), RangeError,
   "make_var_desig(): 10000 has no designation (1 to 9999 have) (element " +
   "[1] of the broadcast arguments)"],
  [() => astro.decipher_var_desig("JJ Cyg"), RangeError,
   "decipher_var_desig(): 'JJ Cyg' is not a variable-star designation"],
  [() => astro.decipher_var_desig(["RR", ""]), RangeError,
   "decipher_var_desig(): '' is not a variable-star designation (element " +
   "[1] of the broadcast arguments)"],
  // Name slots
  [() => astro.set_month_name(0, "Nul"), RangeError,
   "set_month_name(): month 0 is not 1 to 13"],
  [() => astro.set_day_of_week_name(7), RangeError,
   "set_day_of_week_name(): day_of_week 7 is not 0 to 6"],
  [() => astro.set_month_name(1, "Jän"), RangeError,
   "set_month_name(): 'Jän' is not ASCII: full_ctime shows the first three " +
   "bytes of a month name, which could cut a character"],
  [() => astro.set_day_of_week_name(0, "Sun\0day"), RangeError,
   "set_day_of_week_name(): name holds a NUL character"],
  // Malformed Chinese tables
  [() => astro.set_chinese_calendar_data(new Uint8Array(3)), RangeError,
   "set_chinese_calendar_data(): a table of 3 bytes has no 4-byte header"],
  [() => astro.set_chinese_calendar_data(new Uint8Array([0xff, 0xff, 0, 0])),
   RangeError,
   "set_chinese_calendar_data(): the header counts -1 years; a table holds " +
   "0 to 32767"],
  [() => astro.set_chinese_calendar_data(new Uint8Array([2, 0, 0x6c, 0x07,
                                                         0, 0, 0])),
   RangeError,
   "set_chinese_calendar_data(): the header counts 2 years, which take 4 + " +
   "3 x 2 = 10 bytes, but the table has 7"],
  // Arrays of different lengths
  [() => astro.ra_dec_to_galactic(reals(1, 2, 3), reals(1, 2)), RangeError,
   "ra_dec_to_galactic(): arrays of different lengths: ra has 3 elements, " +
   "dec 2"],
  [() => astro.dmy_to_day(ints(1), 1, ints(2000, 2001), 0), RangeError,
   "dmy_to_day(): arrays of different lengths: day has 1 elements, year 2"],
];

test("every refusal: its class and its message", () => {
  for (const [call, type, message] of refusals) {
    assert.throws(call, (error) => {
      assert.equal(error.constructor, type, message);
      assert.equal(error.message, message);
      return true;
    }, message);
  }
});

test("a refused installation leaves the table and the names as they were",
     async () => {
  await astro.load_chinese_table();
  assert.throws(() => astro.set_chinese_calendar_data(new Uint8Array(3)));
  assert.deepEqual(astro.day_to_dmy(2451545, Calendar.CHINESE),
                   [25, 11, 4636]);
  assert.throws(() => astro.set_month_name(1, "Jän"));
  assert.equal(astro.set_month_name(1), "Jan");
});
