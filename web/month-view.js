// A month laid out as cal lays it out: weeks from Sunday, each day under
// its weekday; the leap month of a Chinese year marked, and days a change
// of calendar left out said beside the month.  Days are buttons that
// choose their date.
import * as astro from './astro-almanac/index.js';
import { daysOfMonth, monthsOfYear, weekdayOf } from './dates.js';
import { element } from './dom.js';

// The month before (step -1) or after (+1) one, across the end of a year,
// or null beyond the calendar's years.
export function neighbourMonth({ code, month, year }, step) {
  const months = monthsOfYear(code, year);
  const index = months.findIndex((entry) => entry.position === month) + step;
  if (index >= 0 && index < months.length) {
    return { code, month: months[index].position, year };
  }
  const nextYear = monthsOfYear(code, year + step);
  if (nextYear.length === 0) {
    return null;
  }
  return { code, month: nextYear[step > 0 ? 0 : nextYear.length - 1].position, year: year + step };
}

// Whether a month is the leap month of its Chinese year: the library
// tells the leap month's position for the year it last converted.
function isChineseLeapMonth({ code, month, year }) {
  if (code !== astro.Calendar.CHINESE) {
    return false;
  }
  astro.dmy_to_day(1, 1, year, code);
  return astro.get_chinese_intercalary_month() === month;
}

function weekdayHeadings() {
  return element('tr', {}, astro.weekday_names.map((name) =>
    element('th', { scope: 'col' }, [element('abbr', { title: name, textContent: name.slice(0, 2) })])));
}

// The weeks of a month: rows of seven cells, empty before its first
// weekday and after its last.
function weekRows(days, title, chosenDayNumber, chooseDay) {
  const rows = [];
  let cells = [];
  const endWeek = () => {
    while (cells.length < 7) {
      cells.push(element('td'));
    }
    rows.push(element('tr', {}, cells));
    cells = [];
  };
  for (let i = 0; i < weekdayOf(days[0].dayNumber); i++) {
    cells.push(element('td'));
  }
  for (const { day, dayNumber } of days) {
    const button = element('button', { type: 'button', textContent: String(day) });
    button.dataset.dayNumber = String(dayNumber);
    button.setAttribute('aria-label',
      `${day} ${title}, ${astro.weekday_names[weekdayOf(dayNumber)]}`);
    if (dayNumber === chosenDayNumber) {
      button.setAttribute('aria-current', 'date');
    }
    button.addEventListener('click', () => chooseDay(dayNumber));
    cells.push(element('td', {}, [button]));
    if (cells.length === 7) {
      endWeek();
    }
  }
  if (cells.length > 0) {
    endWeek();
  }
  return rows;
}

// "the days 5 to 14 were left out", for each run of day numbers in the
// month that is missing.
function gapNotes(days, title) {
  const notes = [];
  for (let i = 1; i < days.length; i++) {
    if (days[i].day !== days[i - 1].day + 1) {
      notes.push(element('p', {
        className: 'month-note',
        textContent: `The days ${days[i - 1].day + 1} to ${days[i].day - 1} ${title} were left out`
          + ' at the change of calendar.',
      }));
    }
  }
  return notes;
}

// The month of view, {code, month, year}, into container.
export function showMonth(container, view, chosenDayNumber, chooseDay) {
  const { code, month, year } = view;
  const title = `${astro.month_name(code, month, year)} ${year}`;
  const days = daysOfMonth(code, month, year);
  const heading = element('h3', { id: 'month-title', textContent: title });
  if (isChineseLeapMonth(view)) {
    heading.append(' ', element('span', { className: 'leap-mark', textContent: 'leap month' }));
  }
  const table = element('table', { className: 'month' }, [
    element('thead', {}, [weekdayHeadings()]),
    element('tbody', {}, weekRows(days, title, chosenDayNumber, chooseDay))]);
  table.setAttribute('aria-labelledby', 'month-title');
  container.replaceChildren(heading, table, ...gapNotes(days, title));
}
