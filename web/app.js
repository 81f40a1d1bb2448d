// The page: restores its state from the address and keeps the three
// panels and the address in step.
import * as astro from './astro-almanac/index.js';
import { makeDatePanel, readJd } from './date-panel.js';
import {
  dateOf, dayNumberOfJd, monthsOfYear, readWholeNumber, todaysDayNumber,
} from './dates.js';
import { showMessage } from './messages.js';
import { neighbourMonth, showMonth } from './month-view.js';
import { readAddress, writeAddress } from './url-state.js';
import { makeSkyPanel } from './sky-panel.js';

// Greenwich, and Sirius, when the address names no site or position.
const defaultAngles = {
  longitude: '-0.0015', latitude: '51.4769', ra: '06h45m08.9s', dec: '-16°42′58″',
};

const byId = (id) => document.getElementById(id);

function calendarCode(name) {
  return astro.calendars.findIndex((calendar) => calendar.name === name);
}

// The month of a day in a calendar, or null where it has no date for it.
function monthOfDay(code, dayNumber) {
  const date = dateOf(dayNumber, code);
  return date instanceof Error ? null : { code, month: date[1], year: date[2] };
}

// The month an address names, or null when it names none the calendar has.
function monthOfAddress({ calendar, month, year }) {
  const code = calendarCode(calendar);
  const position = readWholeNumber(month ?? '', 'month');
  const number = readWholeNumber(year ?? '', 'year');
  if (code < 0 || position instanceof Error || number instanceof Error
      || !monthsOfYear(code, number).some((entry) => entry.position === position)) {
    return null;
  }
  return { code, month: position, year: number };
}

// The page once the package has loaded (main.js).
export async function start() {
  // Without its table the Chinese row says it has no date, as the
  // command line's does.
  await astro.load_chinese_table().catch(() => {});
  const address = readAddress(location.search);
  const state = {
    jd: todaysDayNumber() - 0.5,   // 0h UT
    angles: { ...defaultAngles },
    view: null,
  };
  for (const field of Object.keys(defaultAngles)) {
    state.angles[field] = address.angles[field] ?? defaultAngles[field];
  }

  const viewCalendar = byId('view-calendar');
  viewCalendar.replaceChildren(...astro.calendars.map((calendar) =>
    Object.assign(document.createElement('option'), { value: calendar.name, textContent: calendar.title })));

  const showDate = makeDatePanel({
    rows: byId('calendar-rows'), jd: byId('jd'), jdMessage: byId('jd-message'),
    today: byId('today'), summary: byId('day-summary'), texts: byId('date-texts'),
  }, chooseJd, chooseDay);
  const showSky = makeSkyPanel({ results: byId('sky-results'), now: byId('now') },
    chooseJd, changeAngle);

  function render(typedIn) {
    showDate(state.jd, typedIn);
    showSky(state.jd, state.angles, typedIn);
    renderMonth();
    writeAddress({ jd: state.jd, angles: state.angles, view: viewOfAddress() });
  }

  function viewOfAddress() {
    const { code, month, year } = state.view;
    return { calendar: astro.calendars[code].name, month, year };
  }

  function renderMonth() {
    viewCalendar.value = astro.calendars[state.view.code].name;
    showMessage(byId('view-calendar-message'), [], '');
    byId('previous-month').disabled = !neighbourMonth(state.view, -1);
    byId('next-month').disabled = !neighbourMonth(state.view, 1);
    showMonth(byId('month-view'), state.view, dayNumberOfJd(state.jd), chooseDay);
  }

  // A new instant: the month shown follows its day where the calendar
  // has a date for it.
  function chooseJd(jd, typedIn) {
    state.jd = jd;
    state.view = monthOfDay(state.view.code, dayNumberOfJd(jd)) ?? state.view;
    render(typedIn);
  }

  // A new day at the same time of day.
  function chooseDay(dayNumber, typedIn) {
    const timeOfDay = state.jd + 0.5 - dayNumberOfJd(state.jd);
    chooseJd(dayNumber - 0.5 + timeOfDay, typedIn);
  }

  function changeAngle(field, text) {
    state.angles[field] = text;
    render(field);
  }

  // A calendar without a date for the day shown (the Chinese outside its
  // table's years) says so, and the month shown stays, with its calendar.
  viewCalendar.addEventListener('change', () => {
    const code = calendarCode(viewCalendar.value);
    const month = monthOfDay(code, dayNumberOfJd(state.jd));
    if (!month) {
      viewCalendar.value = astro.calendars[state.view.code].name;
      showMessage(byId('view-calendar-message'), [],
        `No ${astro.calendars[code].title} date for the day shown: the month shown stays`);
      return;
    }
    state.view = month;
    render('view');
  });
  for (const [id, step] of [['previous-month', -1], ['next-month', 1]]) {
    byId(id).addEventListener('click', () => {
      state.view = neighbourMonth(state.view, step) ?? state.view;
      render('view');
    });
  }

  // A Julian Day in the address that is no instant is shown where it was
  // typed, with why, and the page shows today meanwhile.
  const jdOfAddress = address.jd === undefined ? undefined : readJd(address.jd);
  if (typeof jdOfAddress === 'number') {
    state.jd = jdOfAddress;
  }
  state.view = monthOfAddress(address.view)
    ?? monthOfDay(astro.Calendar.GREGORIAN, dayNumberOfJd(state.jd));
  byId('loading').hidden = true;
  for (const id of ['date-panel', 'month-panel', 'sky-panel']) {
    byId(id).hidden = false;
  }
  render();
  if (jdOfAddress instanceof Error) {
    byId('jd').value = address.jd;
    showMessage(byId('jd-message'), [byId('jd')], jdOfAddress.message);
  }
}
