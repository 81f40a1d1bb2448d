// The date panel: one row of fields per calendar, each both showing the
// day and taking a date typed in its calendar; the Julian Day field; the
// day's weekday and numbers; the instant as text in a few formats.
import * as astro from './astro-almanac/index.js';
import {
  dateOf, dayNumberOf, dayNumberOfJd, monthsOfYear, readWholeNumber, todaysDayNumber, weekdayOf,
} from './dates.js';
import { element } from './dom.js';
import { showMessage } from './messages.js';

const F = astro.FullCtime;

// The texts of the instant: full_ctime's format words, one home for each
// form the page shows.
const textFormats = [
  { label: 'Gregorian, with weekday', format: astro.Calendar.GREGORIAN | F.WEEKDAY_LEADS },
  { label: 'Year first, months numbered',
    format: astro.Calendar.GREGORIAN | F.YEAR_LEADS | F.MONTH_LEADS | F.MONTH_NUMBER | F.ZERO_PAD },
  { label: 'Julian calendar', format: astro.Calendar.JULIAN | F.KIND_DATE | F.WEEKDAY_TRAILS },
  { label: 'Julian-Gregorian, to the millisecond',
    format: astro.Calendar.JULIAN_GREGORIAN | 3 * 16 },
  { label: 'Decimal year', format: F.KIND_DECIMAL_YEAR | 6 * 16 },
  { label: 'Julian Day', format: F.KIND_JD | 6 * 16 },
  { label: 'Modified Julian Day', format: F.KIND_MJD | 6 * 16 },
];

function labelled(id, text, control) {
  return element('span', { className: 'date-field' }, [
    element('label', { htmlFor: id, textContent: text }), control]);
}

// The fields of one calendar's row; ids from the calendar's name.
function makeRow(calendar) {
  const id = (part) => `${calendar.name}-${part}`;
  const messageId = id('message');
  const field = (part, extra) => element('input', {
    id: id(part), type: 'text', autocomplete: 'off', spellcheck: false, ...extra,
  });
  const row = {
    day: field('day', { inputMode: 'numeric', size: 3 }),
    month: element('select', { id: id('month') }),
    year: field('year', { size: 7 }),
    message: element('p', { className: 'message', id: messageId }),
  };
  row.message.setAttribute('role', 'alert');
  for (const control of [row.day, row.month, row.year]) {
    control.setAttribute('aria-describedby', messageId);
  }
  row.element = element('fieldset', { className: 'calendar-row', id: id('row') }, [
    element('legend', { textContent: calendar.title }),
    labelled(id('day'), 'day', row.day),
    labelled(id('month'), 'month', row.month),
    labelled(id('year'), 'year', row.year),
    row.message,
  ]);
  return row;
}

// The month select holds the months of year; a position the year has not
// (typed in another year) stays, so that the check can say why.
function fillMonths(code, row, year, position) {
  const months = monthsOfYear(code, year);
  if (months.length === 0) {
    return;
  }
  if (!months.some((month) => month.position === position)) {
    const kept = [...row.month.options].find((option) => Number(option.value) === position);
    if (kept) {
      months.push({ position, name: kept.textContent });
      months.sort((a, b) => a.position - b.position);
    }
  }
  row.month.replaceChildren(...months.map((month) =>
    element('option', { value: String(month.position), textContent: month.name })));
  row.month.value = String(position);
}

function showDateInRow(code, row, dayNumber) {
  const date = dateOf(dayNumber, code);
  if (date instanceof Error) {
    row.day.value = '';
    row.year.value = '';
    row.month.replaceChildren();
    showMessage(row.message, [row.day, row.month, row.year],
      `No ${astro.calendars[code].title} date for this day: ${date.message}`);
    return;
  }
  const [day, month, year] = date;
  row.day.value = String(day);
  row.year.value = String(year);
  fillMonths(code, row, year, month);
  showMessage(row.message, [row.day, row.month, row.year], '');
}

// The day number of the date typed in a row, or an Error saying why it is
// none.
function typedDayNumber(code, row) {
  const year = readWholeNumber(row.year.value, 'year');
  if (year instanceof Error) {
    return year;
  }
  fillMonths(code, row, year, Number(row.month.value));
  const day = readWholeNumber(row.day.value, 'day');
  if (day instanceof Error) {
    return day;
  }
  if (row.month.value === '') {
    return new Error('choose a month');
  }
  return dayNumberOf(day, Number(row.month.value), year, code);
}

// The Julian Day typed, or an Error: a number whose day has a 32-bit day
// number, as every calendar counts them.
export function readJd(text) {
  const trimmed = text.trim();
  const jd = trimmed === '' ? NaN : Number(trimmed);
  if (!Number.isFinite(jd)) {
    return new Error(`Julian Day '${trimmed}' is not a number: write e.g. 2461391.5`);
  }
  const dayNumber = dayNumberOfJd(jd);
  if (dayNumber < -(2 ** 31) || dayNumber >= 2 ** 31) {
    return new Error(`Julian Day ${trimmed} is outside the days the calendars count`);
  }
  return jd;
}

// The Modified Julian Day of a day: MJD 0 began at JD 2400000.5, on the
// day numbered 2400001.
function mjdOfDay(dayNumber) {
  return dayNumber - 2400001;
}

// The instant as full_ctime writes it in a format, which the element
// keeps; where a calendar has no date for it, the package's reason.
function instantText(jd, format) {
  const text = element('dd');
  text.dataset.format = String(format);
  try {
    text.textContent = astro.full_ctime(jd, format);
  } catch (error) {
    if (!(error instanceof RangeError)) {
      throw error;
    }
    text.textContent = error.message;
  }
  return text;
}

// The panel over its elements; chooseJd(jd, typedIn) is called with the
// instant a user gives, chooseDay(dayNumber, typedIn) with a day, whose
// time of day stays.  Returns show(jd, typedIn), which brings the fields
// to an instant.
export function makeDatePanel(elements, chooseJd, chooseDay) {
  const rows = astro.calendars.map(makeRow);
  elements.rows.replaceChildren(...rows.map((row) => row.element));

  rows.forEach((row, code) => {
    const typed = () => {
      const dayNumber = typedDayNumber(code, row);
      if (dayNumber instanceof Error) {
        showMessage(row.message, [row.day, row.month, row.year], dayNumber.message);
        return;
      }
      showMessage(row.message, [row.day, row.month, row.year], '');
      chooseDay(dayNumber, code);
    };
    row.day.addEventListener('input', typed);
    row.year.addEventListener('input', typed);
    row.month.addEventListener('change', typed);
  });

  elements.jd.addEventListener('input', () => {
    const jd = readJd(elements.jd.value);
    showMessage(elements.jdMessage, [elements.jd], jd instanceof Error ? jd.message : '');
    if (!(jd instanceof Error)) {
      chooseJd(jd, 'jd');
    }
  });

  elements.today.addEventListener('click', () => chooseDay(todaysDayNumber()));

  // typedIn names the field a user is typing in (a calendar's code, 'jd',
  // or another panel's), which keeps what it holds; every other field
  // follows the instant.
  return function show(jd, typedIn) {
    const dayNumber = dayNumberOfJd(jd);
    rows.forEach((row, code) => {
      if (typedIn !== code) {
        showDateInRow(code, row, dayNumber);
      }
    });
    if (typedIn !== 'jd') {
      elements.jd.value = String(jd);
      showMessage(elements.jdMessage, [elements.jd], '');
    }
    const weekday = astro.weekday_names[weekdayOf(dayNumber)];
    elements.summary.replaceChildren(
      element('span', { id: 'weekday', textContent: weekday }), ', day number ',
      element('span', { id: 'jdn', textContent: String(dayNumber) }), ', MJD ',
      element('span', { id: 'mjd', textContent: String(mjdOfDay(dayNumber)) }));
    elements.texts.replaceChildren(...textFormats.flatMap(({ label, format }) => [
      element('dt', { textContent: label }), instantText(jd, format)]));
  };
}
