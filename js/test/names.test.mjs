// The names for faces, from the command line's own table
// (cli/calendar_names.cpp): the same as astro, the program, writes, and
// dates checked as it checks them.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";

import { astro } from "./package.mjs";

const { Calendar } = astro;
const program = process.env.ASTRO_PROGRAM;

test("the calendars, by code, with the command line's names", () => {
  assert.equal(astro.calendars.length, Object.keys(Calendar).length);
  assert.ok(Object.isFrozen(astro.calendars)
            && Object.isFrozen(astro.calendars[2].months));
  assert.deepEqual(astro.calendars.map((c) => c.name),
                   ["gregorian", "julian", "hebrew", "islamic", "republican",
                    "persian", "julian-gregorian", "chinese",
                    "persian-2820"]);
  assert.equal(astro.calendars[Calendar.REVOLUTIONARY].title,
               "French Republican");
  assert.deepEqual(astro.calendars[Calendar.CHINESE].months, []);
  assert.deepEqual(astro.calendars[Calendar.HEBREW].months.slice(5, 8),
                   [{ position: 6, name: "Adar", years: "common" },
                    { position: 6, name: "Adar I", years: "leap" },
                    { position: 7, name: "Adar II", years: "leap" }]);
  assert.deepEqual(astro.weekday_names,
                   ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                    "Friday", "Saturday"]);
});

// [calendar, month, year, its name]
const monthNames = [
  [Calendar.GREGORIAN, 12, 2026, "December"],
  [Calendar.HEBREW, 3, 5787, "Kislev"],
  [Calendar.HEBREW, 6, 5785, "Adar"],
  [Calendar.HEBREW, 6, 5784, "Adar I"],
  [Calendar.HEBREW, 7, 5784, "Adar II"],
  [Calendar.ISLAMIC, 11, 1448, "Dhu al-Qi'dah"],
  [Calendar.REVOLUTIONARY, 13, 235, "jour complémentaire"],
  [Calendar.PERSIAN, 9, 1405, "Azar"],
  [Calendar.CHINESE, 6, 4662, "month 6"],
  [Calendar.CHINESE, 7, 4662, "leap month 6"],
  [Calendar.CHINESE, 8, 4662, "month 7"],
  [Calendar.CHINESE, 11, 4636, "month 11"],
];

test("month names and the months of a year", async () => {
  await astro.load_chinese_table();
  for (const [code, month, year, name] of monthNames) {
    assert.equal(astro.month_name(code, month, year), name);
  }
  // [calendar, year, months]
  for (const [code, year, months] of [[0, 2026, 12], [2, 5785, 13],
                                      [4, 235, 13], [7, 4662, 13],
                                      [7, 4663, 12]]) {
    assert.equal(astro.months_in_year(code, year), months);
  }
  assert.throws(() => astro.month_name(Calendar.HEBREW, 7, 5785),
                { name: "RangeError",
                  message: "month_name(): month 7: 5785 is a common year, " +
                           "with Adar and no Adar I or II" });
  assert.throws(() => astro.month_name(Calendar.GREGORIAN, 13, 2026),
                { name: "RangeError",
                  message: "month_name(): month 13: the Gregorian year 2026 " +
                           "has months 1 to 12" });
  assert.throws(() => astro.months_in_year(Calendar.CHINESE, 4800),
                { name: "RangeError",
                  message: "months_in_year(): the year 4800 is not one of " +
                           "the calendar's: the Chinese table holds the " +
                           "years 4537 to 4737" });
  assert.throws(() => astro.month_name(10, 1, 2000),
                { name: "RangeError",
                  message: "month_name(): unknown calendar code 10 " +
                           "(astro.Calendar has 0 to 8)" });
});

// Days whose dates the command line names in every calendar: Hebrew leap
// and common years, the Chinese leap month 6 of 4662, the complementary
// days, the Julian-Gregorian switch.
const dayNumbers = [2299160, 2299161, 2451545, 2460350, 2460394, 2460580,
                    2460896, 2460935, 2461381, 2461666, 2470000, 1721426];

test("every date's names are the command line's", { skip: !program &&
     "ASTRO_PROGRAM does not name astro, the command line" }, async () => {
  await astro.load_chinese_table();
  for (const n of dayNumbers) {
    const document = JSON.parse(execFileSync(program, [
      "date", `JDN ${n}`, "--json"], { encoding: "utf8" }));
    assert.equal(document.weekday_name,
                 astro.weekday_names[document.weekday]);
    for (const [name, shown] of Object.entries(document.calendars)) {
      const code = astro.calendars.findIndex((c) => c.name === name);
      if (shown === null) {       // outside the Chinese table's years
        assert.throws(() => astro.day_to_dmy(n, code), RangeError);
        continue;
      }
      const [day, month, year] = astro.day_to_dmy(n, code);
      assert.deepEqual([shown.code, shown.day, shown.month, shown.year],
                       [code, day, month, year], `${name} of ${n}`);
      assert.equal(shown.month_name, astro.month_name(code, month, year),
                   `${name} of ${n}`);
    }
  }
});

// [day, month, year, calendar, the day number or the refusal]
const typedDates = [
  [26, 3, 5787, Calendar.HEBREW, 2461381],
  [14, 7, 5784, Calendar.HEBREW, 2460394],
  [15, 7, 4662, Calendar.CHINESE, 2460896],
  [31, 4, 2026, Calendar.GREGORIAN,
   "31 April 2026 is no date: April 2026 has 30 days"],
  [30, 2, 5784, Calendar.HEBREW,
   "30 Cheshvan 5784 is no date: Cheshvan 5784 has 29 days"],
  [7, 13, 233, Calendar.REVOLUTIONARY,
   "7 jour complémentaire 233 is no date: the year 233 has 5 complementary " +
   "days"],
  [10, 10, 1582, Calendar.JULIAN_GREGORIAN,
   "10 October 1582 is no date: the days 5 to 14 October 1582 were left " +
   "out at the change to the Gregorian calendar"],
  [30, 7, 4662, Calendar.CHINESE,
   "30 leap month 6 4662 is no date: leap month 6 of 4662 has 29 days"],
  [1, 1, 3000, Calendar.PERSIAN,
   "day 1, month 1, year 3000 is no date: the years of the Persian " +
   "calendar run from -1096 to 2327 (its table rule; persian-2820 has " +
   "every year)"],
  [1, 1, 4800, Calendar.CHINESE,
   "day 1, month 1, year 4800 is no date: the Chinese table holds the " +
   "years 4537 to 4737"],
  [1, 13, 2025, Calendar.GREGORIAN,
   "day 1, month 13, year 2025 is no date: the Gregorian year 2025 has " +
   "months 1 to 12"],
  [1, 7, 5785, Calendar.HEBREW,
   "day 1, month 7, year 5785 is no date: 5785 is a common year, with " +
   "Adar and no Adar I or II"],
  [0, 1, 2000, Calendar.GREGORIAN,
   "0 January 2000 is no date: January 2000 has 31 days"],
];

test("dates as people type them, checked by a round trip", async () => {
  await astro.load_chinese_table();
  for (const [day, month, year, code, expected] of typedDates) {
    if (typeof expected === "number") {
      assert.equal(astro.checked_dmy_to_day(day, month, year, code),
                   expected);
    } else {
      assert.throws(() => astro.checked_dmy_to_day(day, month, year, code),
                    { name: "RangeError", message: expected });
    }
  }
  astro.set_chinese_calendar_data(null);
  assert.throws(() => astro.checked_dmy_to_day(1, 1, 4662, Calendar.CHINESE),
                { name: "RangeError",
                  message: "day 1, month 1, year 4662 is no date: no " +
                           "Chinese table is installed" });
  await astro.load_chinese_table();
});
