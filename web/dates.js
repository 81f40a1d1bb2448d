// Dates of the nine calendars over the package: which months a year has,
// a typed date checked, the days of a month.  Names and messages are the
// package's, which takes them from the command line's one table.
import * as astro from './astro-almanac/index.js';

// A field's text as a whole number, or an Error saying what it is not.
export function readWholeNumber(text, what) {
  const trimmed = text.trim();
  if (!/^[+-]?[0-9]+$/.test(trimmed)) {
    return new Error(trimmed === '' ? `the ${what} is missing`
      : `${what} '${trimmed}' is not a whole number`);
  }
  const value = Number(trimmed);
  if (!Number.isSafeInteger(value) || value < -(2 ** 31) || value >= 2 ** 31) {
    return new Error(`${what} ${trimmed} is outside 32 bits`);
  }
  return value;
}

// The day number of a date, or the package's RangeError saying why it is
// no date: a day the month has not, a month the year has not, a year
// outside the calendar.
export function dayNumberOf(day, month, year, code) {
  try {
    return astro.checked_dmy_to_day(day, month, year, code);
  } catch (error) {
    if (error instanceof RangeError) {
      return error;
    }
    throw error;
  }
}

// [day, month, year] of a day number, or the package's RangeError where
// the calendar has no date for it (outside its years or the Chinese
// table's).
export function dateOf(dayNumber, code) {
  try {
    return astro.day_to_dmy(dayNumber, code);
  } catch (error) {
    if (error instanceof RangeError) {
      return error;
    }
    throw error;
  }
}

// The months a year has, [{position, name}] in order: positions whose
// first day exists (a Hebrew common year has no position 7, a Chinese year
// without a leap month no position 13); none for a year outside the
// calendar.
export function monthsOfYear(code, year) {
  const months = [];
  let count;
  try {
    count = astro.months_in_year(code, year);
  } catch (error) {
    if (error instanceof RangeError) {
      return months;
    }
    throw error;
  }
  for (let position = 1; position <= count; position++) {
    if (!(dayNumberOf(1, position, year, code) instanceof Error)) {
      months.push({ position, name: astro.month_name(code, position, year) });
    }
  }
  return months;
}

// The days of a month, [{day, dayNumber}]: those that come back as
// themselves from their day number (the library lets days run on, and the
// Julian-Gregorian October 1582 lacks 5 to 14).
export function daysOfMonth(code, month, year) {
  const days = [];
  for (let day = 1; day <= 31; day++) {
    const dayNumber = dayNumberOf(day, month, year, code);
    if (!(dayNumber instanceof Error)) {
      days.push({ day, dayNumber });
    }
  }
  return days;
}

// Weekday of a day number, 0 (Sunday) to 6: day 0, 1 January 4713 BC
// (Julian), was a Monday.
export function weekdayOf(dayNumber) {
  return (((dayNumber + 1) % 7) + 7) % 7;
}

// The day number a Julian Day falls on: days begin at midnight, half a day
// after the Julian Day's noon.
export function dayNumberOfJd(jd) {
  return Math.floor(jd + 0.5);
}

// Today's day number: the local civil date, as date and cal take it.
export function todaysDayNumber() {
  const now = new Date();
  return astro.dmy_to_day(now.getDate(), now.getMonth() + 1, now.getFullYear(),
    astro.Calendar.GREGORIAN);
}
