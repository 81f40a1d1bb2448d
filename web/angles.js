// Angles as observers write them, read from a field and written for
// people, in the forms the command line reads and writes (cli/angles.cpp),
// so that a value copied from one works in the other.
//   read:    05h34m31.9s, 5h34.5m, 05:34:31.9 (hours where a right
//            ascension is asked for), 83.633, 83°37′59″, 22d00m52s,
//            +22:00:52 (degrees); ASCII ' and " for ′ and ″; a sign first.
//   written: 05h34m31.94s, +22°00′52.1″.

export const degree = Math.PI / 180;
export const hour = Math.PI / 12;

// What a field holds: its name in messages, whether it is read in hours
// where the form allows, and the degrees it may take, both ends included.
export const rightAscension = { what: 'right ascension', inHours: true, low: 0, high: 360 };
export const declination = { what: 'declination', inHours: false, low: -90, high: 90 };
export const latitude = { what: 'latitude', inHours: false, low: -90, high: 90 };
export const longitude = { what: 'longitude', inHours: false, low: -360, high: 360 };

const unitSigns = [
  ["''", 'seconds'], ['h', 'hours'], ['H', 'hours'], ['d', 'degrees'],
  ['D', 'degrees'], ['°', 'degrees'], ['º', 'degrees'], ['m', 'minutes'],
  ['M', 'minutes'], ["'", 'minutes'], ['′', 'minutes'], ['s', 'seconds'],
  ['S', 'seconds'], ['"', 'seconds'], ['″', 'seconds'],
];

function formsOf(argument) {
  return argument.inHours
    ? '05h34m31.9s, 05:34:31.9 (hours), 83.633 or 83°37′59″ (degrees)'
    : '+22°00′52″, 22d00m52s, +22:00:52 or 22.0144 (degrees)';
}

// The parts of a text without its sign: [{value, whole, unit}], or null
// when it is not made of numbers each followed by a unit sign or a colon.
function partsOf(body) {
  const colons = body.includes(':');
  const pieces = colons ? body.split(':') : body.match(/[0-9.]+\s*[^0-9.\s]*\s*/g);

  if (!pieces || (!colons && pieces.join('') !== body)) {
    return null;
  }
  const parts = [];
  for (const piece of pieces) {
    const [, digits, sign] = piece.trim().match(/^([0-9]*\.?[0-9]*)(.*)$/);
    if (!/^([0-9]+\.?[0-9]*|\.[0-9]+)$/.test(digits)) {
      return null;
    }
    let unit = null;
    if (sign !== '') {
      const found = unitSigns.find(([text]) => text === sign);
      if (!found || colons) {
        return null;
      }
      unit = found[1];
    }
    parts.push({ value: Number(digits), whole: !digits.includes('.'), unit });
  }
  return parts;
}

// Up to three parts, all whole but the last; with units, hours or degrees
// first and then minutes and seconds (the last may leave its unit out).
function unitOfParts(parts, colons) {
  if (parts.length === 0 || parts.length > 3
      || parts.slice(0, -1).some((part) => !part.whole)) {
    return null;
  }
  if (colons) {
    return parts.length >= 2 ? 'colons' : null;
  }
  const wanted = ['hours or degrees', 'minutes', 'seconds'];
  for (let k = 0; k < parts.length; k++) {
    const unit = parts[k].unit;
    const last = k === parts.length - 1;
    if (unit === null ? !last : (k === 0 ? unit !== 'hours' && unit !== 'degrees'
                                         : unit !== wanted[k])) {
      return null;
    }
  }
  if (parts[0].unit === null) {
    return parts.length === 1 ? 'degrees' : null;
  }
  return parts[0].unit;
}

// The angle in radians that text gives for argument, or an Error whose
// message says what is wrong, as the command line says it.
export function readAngle(text, argument) {
  const trimmed = text.trim();
  const signed = trimmed.match(/^([+\-−]?)(.*)$/s);
  const sign = signed[1] === '' || signed[1] === '+' ? 1 : -1;
  const body = signed[2];
  const parts = partsOf(body);
  let unit = parts && unitOfParts(parts, body.includes(':'));

  if (unit === 'colons') {
    unit = argument.inHours ? 'hours' : 'degrees';
  }
  const notAnAngle = `${argument.what} '${text}' is not an angle: write ${formsOf(argument)}`;
  if (!unit || (unit === 'hours' && !argument.inHours)) {
    return new Error(notAnAngle);
  }
  if (parts.slice(1).some((part) => part.value >= 60)) {
    return new Error(`${argument.what} '${text}' is not an angle: its minutes and seconds must be below 60`);
  }
  const value = sign * parts.reduce((sum, part, k) => sum + part.value / 60 ** k, 0);
  const degrees = unit === 'hours' ? value * 15 : value;
  if (!Number.isFinite(value)) {
    return new Error(notAnAngle);
  }
  if (degrees < argument.low || degrees > argument.high) {
    return unit === 'hours'
      ? new Error(`${argument.what} ${value}h is outside ${argument.low / 15}h to ${argument.high / 15}h`)
      : new Error(`${argument.what} ${value}° is outside ${argument.low}° to ${argument.high}°`);
  }
  return degrees * degree;
}

// radians reduced to [0, 2π).
export function oneTurn(radians) {
  const turned = radians % (2 * Math.PI);
  return turned < 0 ? turned + 2 * Math.PI : turned;
}

// An angle in its largest unit as text, rounded to decimals of the
// smallest: whole units counted in integers, so that 59.96″ carries.
function sexagesimal(largest, decimals, isSigned, turn, signs) {
  const scale = 10 ** decimals;
  let units = Math.round(Math.abs(largest) * 3600 * scale);
  if (!isSigned) {
    units %= turn * 3600 * scale;
  }
  const sign = !isSigned ? '' : (largest < 0 && units) ? '-' : '+';
  const two = (n) => String(n).padStart(2, '0');
  const whole = Math.floor(units / scale);
  let text = `${sign}${two(Math.floor(whole / 3600))}${signs[0]}${two(Math.floor(whole / 60) % 60)}`
    + `${signs[1]}${two(whole % 60)}`;
  if (decimals > 0) {
    text += '.' + String(units % scale).padStart(decimals, '0');
  }
  return text + signs[2];
}

// "05h34m31.94s", within [0h, 24h).
export function hoursText(radians, decimals) {
  return sexagesimal(oneTurn(radians) / hour, decimals, false, 24, ['h', 'm', 's']);
}

// "+22°00′52.1″", or unsigned within [0°, 360°) (an azimuth, a galactic
// longitude).
export function degreesText(radians, decimals, isSigned) {
  return sexagesimal((isSigned ? radians : oneTurn(radians)) / degree, decimals,
    isSigned, 360, ['°', '′', '″']);
}
