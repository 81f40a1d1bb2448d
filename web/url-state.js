// The page's state in its address, so that a link brings back a
// conversion: the instant (jd), the sky's fields as typed (lon, lat, ra,
// dec) and the month shown (cal, month, year; the month its position in
// the year).  Each change replaces the address rather than adding to the
// history, which would fill with every key typed.

const angleKeys = { longitude: 'lon', latitude: 'lat', ra: 'ra', dec: 'dec' };

// What the address gives, as texts; absent keys are undefined.
export function readAddress(search) {
  const params = new URLSearchParams(search);
  const text = (key) => params.get(key) ?? undefined;
  const angles = {};
  for (const [field, key] of Object.entries(angleKeys)) {
    angles[field] = text(key);
  }
  return {
    jd: text('jd'),
    angles,
    view: { calendar: text('cal'), month: text('month'), year: text('year') },
  };
}

// The address of a state: {jd, angles, view: {calendar, month, year}}.
function addressOf({ jd, angles, view }) {
  const params = new URLSearchParams();
  params.set('jd', String(jd));
  for (const [field, key] of Object.entries(angleKeys)) {
    params.set(key, angles[field]);
  }
  params.set('cal', view.calendar);
  params.set('month', String(view.month));
  params.set('year', String(view.year));
  return `?${params}`;
}

export function writeAddress(state) {
  history.replaceState(null, '', addressOf(state));
}
