// The types of astro-almanac.  Angles are radians; right ascension has its
// ordinary sign, azimuth runs from the north through east, and every
// longitude, right ascension and sidereal time comes back in [0, 2 pi).
// Julian Days (jd) are numbers, 2451545.0 being J2000.0; epochs of
// precession are years; t is Julian centuries from J2000.0.
//
// Numbers in give numbers out; a typed array for any argument gives typed
// arrays out (numbers broadcast against it, arrays must have one length),
// computed in one call into WebAssembly.  Errors: TypeError for a value of
// the wrong type, RangeError for a value the function cannot take, naming
// the function, the value and, in an array call, the element.

/** Arrays a real argument may be; any is read as float64. */
export type RealArray = Float64Array | Float32Array | Int32Array | Int16Array
  | Int8Array | Uint32Array | Uint16Array | Uint8Array | Uint8ClampedArray;
/** Arrays an integer argument may be (a Uint32Array only below 2^31). */
export type IntegerArray = Int32Array | Int16Array | Int8Array | Uint32Array
  | Uint16Array | Uint8Array | Uint8ClampedArray;
export type Real = number | RealArray;
export type Integer = number | IntegerArray;

export const version: string;

/** The calendar codes. */
export const Calendar: Readonly<{
  GREGORIAN: 0; JULIAN: 1; HEBREW: 2; ISLAMIC: 3; REVOLUTIONARY: 4;
  PERSIAN: 5; JULIAN_GREGORIAN: 6; CHINESE: 7; MODERN_PERSIAN: 8;
}>;

/** The format word of full_ctime: calendar code + 16 * decimals + kind +
 *  flags. */
export const FullCtime: Readonly<{
  CALENDAR_MASK: 0xF; PRECISION_MASK: 0xF0; KIND_MASK: 0x700;
  KIND_HMS: 0; KIND_HM: 0x100; KIND_H: 0x200; KIND_DATE: 0x300;
  KIND_DECIMAL_YEAR: 0x400; KIND_JD: 0x500; KIND_MJD: 0x600;
  YEAR_LEADS: 0x800; MONTH_LEADS: 0x1000; MONTH_NUMBER: 0x2000;
  OMIT_DATE: 0x4000; ZERO_PAD: 0x8000; SHORT_YEAR: 0x10000;
  OMIT_YEAR: 0x20000; WEEKDAY_LEADS: 0x40000; WEEKDAY_TRAILS: 0x80000;
}>;

// ---- Calendars -------------------------------------------------------------

/** Day number (the Julian Day number of a civil day) of a date; month is
 *  its position in the year, year astronomical.  Days and months run on
 *  (day 32 of month 1 is day 1 of month 2): checked_dmy_to_day refuses
 *  them. */
export function dmy_to_day(day: number, month: number, year: number,
                           calendar: number): number;
export function dmy_to_day(day: Integer, month: Integer, year: Integer,
                           calendar: Integer): Int32Array;

/** [day, month, year] of a day number. */
export function day_to_dmy(n: number, calendar: number):
  [number, number, number];
export function day_to_dmy(n: Integer, calendar: Integer):
  [Int32Array, Int32Array, Int32Array];

/** The day number of a date that exists, as people type it; a RangeError
 *  says why another is no date ("31 April 2026 is no date: April 2026 has
 *  30 days"). */
export function checked_dmy_to_day(day: number, month: number, year: number,
                                   calendar: number): number;

/** Installs the Chinese calendar's table (a copy is kept), or with null
 *  removes it. */
export function set_chinese_calendar_data(
  table: Uint8Array | ArrayBuffer | ArrayBufferView | null): void;
/** Installs the table the package carries (the years 1900 to 2100). */
export function load_chinese_table(): Promise<void>;
/** Position (1 to 13) of the intercalary month of the last Chinese year
 *  read, or 0. */
export function get_chinese_intercalary_month(): number;

// ---- Text ------------------------------------------------------------------

/** The text of a Julian Day as the format word says (default 0:
 *  " 1 Jan 2000 12:00:00"). */
export function full_ctime(jd: number, format?: number): string;
export function full_ctime(jd: Real, format?: Integer): string[];
/** Reads (name null) or replaces the month name full_ctime shows, month 1
 *  to 13, ASCII; returns the name now in the slot, null for an empty one. */
export function set_month_name(month: number, name?: string | null):
  string | null;
/** The same for the weekday names, 0 (Sunday) to 6. */
export function set_day_of_week_name(day_of_week: number,
                                     name?: string | null): string;
/** The variable-star designation of 1 to 9999: "R" ... "V9999". */
export function make_var_desig(n: number): string;
export function make_var_desig(n: IntegerArray): string[];
/** The number of a designation ("RR Lyr" gives 10). */
export function decipher_var_desig(text: string): number;
export function decipher_var_desig(text: string[]): Int32Array;

// ---- The sky ---------------------------------------------------------------

/** The precession matrix from epoch t1 to t2, nine numbers row by row; for
 *  arrays, nine for each element one after the other. */
export function setup_precession(t1: Real, t2: Real): Float64Array;
export function setup_ecliptic_precession(t1: Real, t2: Real): Float64Array;

type Pair<R> = [R, R];
type RealOut<A> = A extends number ? number : Float64Array;

/** [ra, dec] precessed from epoch t1 to t2 (years). */
export function precess(ra: number, dec: number, t1: number, t2: number):
  Pair<number>;
export function precess(ra: Real, dec: Real, t1: Real, t2: Real):
  Pair<Float64Array>;
/** Mean obliquity of the ecliptic at t. */
export function mean_obliquity<A extends Real>(t: A): RealOut<A>;
/** [lon, lat], galactic, of a J2000 position. */
export function ra_dec_to_galactic(ra: number, dec: number): Pair<number>;
export function ra_dec_to_galactic(ra: Real, dec: Real): Pair<Float64Array>;
/** [ra, dec], J2000, of a galactic position. */
export function galactic_to_ra_dec(lon: number, lat: number): Pair<number>;
export function galactic_to_ra_dec(lon: Real, lat: Real): Pair<Float64Array>;
export function ra_dec_to_supergalactic(ra: number, dec: number):
  Pair<number>;
export function ra_dec_to_supergalactic(ra: Real, dec: Real):
  Pair<Float64Array>;
export function supergalactic_to_ra_dec(lon: number, lat: number):
  Pair<number>;
export function supergalactic_to_ra_dec(lon: Real, lat: Real):
  Pair<Float64Array>;
/** Greenwich mean sidereal time at jd. */
export function green_sidereal_time<A extends Real>(jd: A): RealOut<A>;
/** [dpsi, deps], nutation in longitude and obliquity, ARC-SECONDS. */
export function nutation(t: number): Pair<number>;
export function nutation(t: Real): Pair<Float64Array>;
/** [az, alt] of a J2000 position at jd from a site (east longitude,
 *  latitude). */
export function ra_dec_to_alt_az(ra: number, dec: number, lon: number,
                                 lat: number, jd: number): Pair<number>;
export function ra_dec_to_alt_az(ra: Real, dec: Real, lon: Real, lat: Real,
                                 jd: Real): Pair<Float64Array>;
/** [ra, dec], J2000, of the point at azimuth and altitude: the inverse of
 *  ra_dec_to_alt_az. */
export function alt_az_to_ra_dec(az: number, alt: number, lon: number,
                                 lat: number, jd: number): Pair<number>;
export function alt_az_to_ra_dec(az: Real, alt: Real, lon: Real, lat: Real,
                                 jd: Real): Pair<Float64Array>;

// ---- Names for faces: the command line's -----------------------------------

export interface MonthEntry {
  /** The month's position in its year, 1 to 13. */
  readonly position: number;
  /** As the command line writes it: "Kislev", "Adar I". */
  readonly name: string;
  /** The years that have it: the Hebrew Adar is Adar I and II in leap
   *  years. */
  readonly years: "any" | "leap" | "common";
}

export interface CalendarNames {
  /** As the command line's -c takes it: "republican". */
  readonly name: string;
  /** In text: "French Republican". */
  readonly title: string;
  /** Its months; none for Chinese, whose months are numbered. */
  readonly months: readonly MonthEntry[];
}

/** By calendar code. */
export const calendars: readonly CalendarNames[];
/** Sunday to Saturday. */
export const weekday_names: readonly string[];
/** The name of the month at a position in a year: "Kislev", "Adar I",
 *  "leap month 6". */
export function month_name(calendar: number, month: number, year: number):
  string;
/** Months (positions) in a year: 12 or 13; a Hebrew year has 13, month 7
 *  empty in common years. */
export function months_in_year(calendar: number, year: number): number;
