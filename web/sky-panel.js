// The sky panel: sidereal time at a longitude, where a J2000 position
// stands for a site (azimuth from the north through east, altitude), and
// its galactic coordinates, at the instant of the date panel.  Each result
// shows as observers write it and in decimal degrees or hours.
import * as astro from './astro-almanac/index.js';
import {
  declination, degree, degreesText, hour, hoursText, latitude, longitude, oneTurn,
  readAngle, rightAscension,
} from './angles.js';
import { dayNumberOfJd } from './dates.js';
import { element } from './dom.js';
import { showMessage } from './messages.js';

const F = astro.FullCtime;

// The fields of the panel: their element ids, what each holds.
const skyFields = [
  { id: 'longitude', argument: longitude },
  { id: 'latitude', argument: latitude },
  { id: 'ra', argument: rightAscension },
  { id: 'dec', argument: declination },
];

// Seconds since midnight of a time of day "21:00", "21:00:05.5", or an
// Error saying what it is not.
function readTimeOfDay(text) {
  const parts = text.trim().match(/^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}(?:\.[0-9]+)?))?$/);
  if (!parts) {
    return new Error(`time '${text.trim()}' is not a time of day: write HH:MM or HH:MM:SS, e.g. 21:30:05`);
  }
  const [hours, minutes, seconds] = [Number(parts[1]), Number(parts[2]), Number(parts[3] ?? 0)];
  if (hours > 23 || minutes > 59 || seconds >= 60) {
    return new Error(`time '${text.trim()}' is not a time of day: hours 0 to 23, minutes and seconds below 60`);
  }
  return hours * 3600 + minutes * 60 + seconds;
}

// The time of day of an instant, as full_ctime writes it.
function timeOfDayText(jd) {
  return astro.full_ctime(jd, F.OMIT_DATE | F.ZERO_PAD);
}

// One result: a name, the angle as observers write it, and in decimals.
function result(id, label, text, decimals) {
  return [
    element('dt', { textContent: label }),
    element('dd', {}, [
      element('span', { id: `${id}-text`, className: 'sexagesimal', textContent: text }), ' ',
      element('span', { id: `${id}-decimal`, className: 'decimal', textContent: decimals })]),
  ];
}

const inDegrees = (radians) => `${(radians / degree).toFixed(6)}°`;
const inHours = (radians) => `${(radians / hour).toFixed(7)}h`;

// The results that the angles read allow: each needs its own fields.
function results(jd, angles) {
  const { longitude: lon, latitude: lat, ra, dec } = angles;
  const shown = [];
  const meanAtGreenwich = astro.green_sidereal_time(jd);
  shown.push(...result('greenwich-sidereal', 'Mean sidereal time at Greenwich',
    hoursText(meanAtGreenwich, 3), inHours(meanAtGreenwich)));
  if (lon !== undefined) {
    const localMean = oneTurn(meanAtGreenwich + lon);
    shown.push(...result('local-sidereal', 'Local mean sidereal time',
      hoursText(localMean, 3), inHours(localMean)));
  }
  if (ra !== undefined && dec !== undefined) {
    if (lon !== undefined && lat !== undefined) {
      const [azimuth, altitude] = astro.ra_dec_to_alt_az(ra, dec, lon, lat, jd);
      shown.push(...result('azimuth', 'Azimuth (from north through east)',
        degreesText(azimuth, 1, false), inDegrees(azimuth)));
      shown.push(...result('altitude', 'Altitude', degreesText(altitude, 1, true),
        inDegrees(altitude)));
    }
    const [l, b] = astro.ra_dec_to_galactic(ra, dec);
    shown.push(...result('galactic-l', 'Galactic longitude l', degreesText(l, 1, false), inDegrees(l)));
    shown.push(...result('galactic-b', 'Galactic latitude b', degreesText(b, 1, true), inDegrees(b)));
  }
  return shown;
}

// The panel over its elements; chooseJd(jd, 'time') is called with the
// instant a time of day typed gives.  Returns show(jd, texts), which
// brings the fields to an instant and the texts of the angle fields
// ({longitude, latitude, ra, dec}) and shows what they give.
export function makeSkyPanel(elements, chooseJd, changeAngles) {
  const field = (id) => document.getElementById(id);
  const message = (id) => document.getElementById(`${id}-message`);
  let shownJd = NaN;

  field('time').addEventListener('input', () => {
    const seconds = readTimeOfDay(field('time').value);
    showMessage(message('time'), [field('time')], seconds instanceof Error ? seconds.message : '');
    if (!(seconds instanceof Error)) {
      chooseJd(dayNumberOfJd(shownJd) - 0.5 + seconds / 86400, 'time');
    }
  });
  for (const { id } of skyFields) {
    field(id).addEventListener('input', () => changeAngles(id, field(id).value));
  }
  // The clock counts milliseconds from 1970-01-01 0h UT, JD 2440587.5.
  elements.now.addEventListener('click', () => chooseJd(Date.now() / 86400000 + 2440587.5));

  return function show(jd, texts, typedIn) {
    shownJd = jd;
    if (typedIn !== 'time') {
      field('time').value = timeOfDayText(jd);
      showMessage(message('time'), [field('time')], '');
    }
    const angles = {};
    for (const { id, argument } of skyFields) {
      if (field(id).value !== texts[id]) {
        field(id).value = texts[id];
      }
      const angle = readAngle(texts[id], argument);
      showMessage(message(id), [field(id)], angle instanceof Error ? angle.message : '');
      if (!(angle instanceof Error)) {
        angles[id] = angle;
      }
    }
    elements.results.replaceChildren(
      element('dt', { textContent: 'Instant' }),
      element('dd', { id: 'sky-instant', textContent: `${astro.full_ctime(jd, F.WEEKDAY_LEADS)} UT, JD ${jd}` }),
      ...results(jd, angles));
  };
}
