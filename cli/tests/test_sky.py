"""astro sidereal, altaz, radec, precess, galactic and supergalactic, and
the forms of angles, against ERFA (pyerfa) and published examples:
- Meeus, Astronomical Algorithms (2nd ed.), Example 12.a (1987 April 10,
  0h UT: mean sidereal time 13h10m46.3668s, apparent 13h10m46.1351s) and
  12.b (19h21m UT: mean 8h34m57.0896s), Example 21.b (theta Persei, with
  its proper motion to the epoch, 2h44m12.975s +49 13' 39.90" at J2000.0,
  is 2h46m11.331s +49 20' 54.54" at 2028 November 13.19, epoch
  2028.86705);
- Sirius from Greenwich at JD 2460000.375 through ERFA, as in
  tests/CMakeLists.txt for where_is_it (azimuth 188.158452 deg, altitude
  21.430077 deg, hour angle 0.528605 h);
- the galactic centre and pole of the Hipparcos frame (ESA SP-1200:
  centre RA 266.40499 deg, Dec -28.93617 deg; pole RA 192.85948 deg,
  Dec +27.12825 deg), and de Vaucouleurs' supergalactic origin (galactic
  l 137.37 deg, b 0) and pole (l 47.37 deg, b +6.32 deg).
"""

import math

import erfa
import numpy as np
import pytest

from conftest import document, output

DEGREE = math.pi / 180
HOUR = math.pi / 12


def turn(angle):
    """angle brought within half a turn of 0, for differences."""
    return math.remainder(angle, 2 * math.pi)


def test_sidereal_time_of_meeus_examples():
    assert output("--utc", "sidereal", "1987-04-10").splitlines()[2:] == [
        "Greenwich mean sidereal time      13h10m46.367s",
        "Greenwich apparent sidereal time  13h10m46.135s",
        "equation of the equinoxes         -0.232s"]
    assert output("sidereal", "JD", "2446896.30625").splitlines()[2] == (
        "Greenwich mean sidereal time      08h34m57.090s")


@pytest.mark.parametrize("jd", [2446895.5, 2451545.0, 2460000.375,
                                2461391.7, 2305447.5, 2597641.5])
def test_sidereal_time_as_erfa_reckons_it(jd):
    """Mean: eraGmst82, within 1e-9 rad beside the drift of 2.3e-9 rad a
    century of the daily rate as Meeus rounds it.  Apparent: plus the
    equation of the equinoxes, the nutation in longitude (eraNut80's, to
    the 0.0026" of the library's 63 terms) times the cosine of the
    obliquity, which the library holds at 0.917482, its J2000.0 value;
    eraObl80's obliquity moves it by up to 3e-8 rad within 1600 to
    2400."""
    got = document("sidereal", f"JD {jd}")
    mean = erfa.gmst82(jd, 0.)
    nutation = erfa.nut80(jd, 0.)[0]
    equation = nutation * math.cos(erfa.obl80(jd, 0.))
    drift = 2.4e-9 * abs(jd - 2451545) / 36525
    assert got["greenwich"] is True
    assert abs(turn(got["mean"]["radians"] - mean)) < 1e-9 + drift
    assert abs(turn(got["apparent"]["radians"] - mean - equation)) < (
        4e-8 + drift)
    assert got["equation_of_the_equinoxes"]["radians"] == pytest.approx(
        nutation * 0.917482, abs=1.3e-8)
    assert got["equation_of_the_equinoxes"]["seconds"] == pytest.approx(
        got["equation_of_the_equinoxes"]["radians"] * 43200 / math.pi)
    assert 0 <= got["mean"]["radians"] < 2 * math.pi
    assert got["mean"]["hours"] == pytest.approx(
        got["mean"]["radians"] / HOUR, abs=1e-12)


def test_local_sidereal_time_at_a_longitude():
    greenwich = document("sidereal", "JD 2460000.375")
    for longitude, degrees in (("13.4", 13.4), ("-71:03:36", -71.06),
                               ("+139°41′30″", 139 + 41 / 60 + 30 / 3600)):
        local = document("sidereal", "--lon", longitude, "JD 2460000.375")
        assert local["greenwich"] is False
        assert local["longitude"]["degrees"] == pytest.approx(degrees)
        for kind in ("mean", "apparent"):
            assert turn(local[kind]["radians"] - greenwich[kind]["radians"]
                        - degrees * DEGREE) == pytest.approx(0, abs=1e-12)


def test_sidereal_time_at_the_midnight_of_a_date():
    """A date alone is taken at its midnight, local or UT."""
    assert document("sidereal", "2026-12-17", tz="Asia/Tokyo")["jd"] == (
        2461391.5 - 9 / 24)
    assert document("--utc", "sidereal", "2026-12-17",
                    tz="Asia/Tokyo")["jd"] == 2461391.5


SIRIUS = ["06h45m08.917s", "-16°42′58.02″", "--lat", "51.4769", "--lon",
          "-0.0015", "--at", "JD 2460000.375"]


def test_sirius_from_greenwich():
    got = document("altaz", *SIRIUS)
    assert got["azimuth"]["degrees"] == pytest.approx(188.158452, abs=2e-6)
    assert got["altitude"]["degrees"] == pytest.approx(21.430077, abs=2e-6)
    assert got["hour_angle"]["hours"] == pytest.approx(0.528605, abs=2e-6)
    assert output("altaz", *SIRIUS) == (
        "Friday 24 February 2023 21:00:00 UT, JD 2460000.3750000\n"
        "site        longitude -00°00′05.4″  latitude +51°28′36.8″\n"
        "J2000       RA 06h45m08.92s  Dec -16°42′58.0″\n"
        "of date     RA 06h46m10.99s  Dec -16°44′29.9″\n"
        "azimuth     188°09′30.4″ (from north through east)\n"
        "altitude    +21°25′48.3″\n"
        "hour angle  +00h31m42.98s (west of the meridian)\n")


def erfa_alt_az(ra, dec, lon, lat, jd):
    """The chain of ERFA calls that the library's horizon conversion
    follows: IAU 1976 precession to the date, apparent sidereal time with
    eraNut80 and eraObl80, eraHd2ae."""
    epoch = 2000 + (jd - 2451545) / 365.25
    djm0, djm = erfa.epj2jd(epoch)
    of_date = erfa.rxp(erfa.pmat76(djm0, djm), erfa.s2c(ra, dec))
    ra_date, dec_date = erfa.c2s(of_date)
    sidereal = (erfa.gmst82(jd, 0.)
                + erfa.nut80(jd, 0.)[0] * math.cos(erfa.obl80(jd, 0.)))
    hour_angle = sidereal + lon - ra_date
    az, alt = erfa.hd2ae(hour_angle, dec_date, lat)
    return az, alt, turn(hour_angle), ra_date, dec_date


STARS = [  # RA, Dec (degrees), east longitude, latitude (degrees), JD
    (101.287155, -16.716117, -0.0015, 51.4769, 2460000.375),
    (279.234735, 38.783689, 13.4, 52.5, 2461392.25),
    (37.954561, 89.264109, -71.06, 42.36, 2451545.0),
    (83.633, 22.0144, 139.69, 35.69, 2305447.5),
    (201.298247, -11.161319, 151.2, -33.87, 2597641.75),
    (266.41683, -29.00781, -70.4, -24.6, 2461000.9)]


@pytest.mark.parametrize("ra, dec, lon, lat, jd", STARS)
def test_horizon_as_erfa_reckons_it(ra, dec, lon, lat, jd):
    got = document("altaz", str(ra), str(dec), "--lat", str(lat), "--lon",
                   str(lon), "--at", f"JD {jd}")
    az, alt, hour_angle, ra_date, dec_date = erfa_alt_az(
        ra * DEGREE, dec * DEGREE, lon * DEGREE, lat * DEGREE, jd)
    for key, want in (("azimuth", az), ("altitude", alt),
                      ("hour_angle", hour_angle), ("ra_of_date", ra_date),
                      ("dec_of_date", dec_date)):
        assert abs(turn(got[key]["radians"] - want)) < 1e-7, key
    assert 0 <= got["azimuth"]["radians"] < 2 * math.pi

    back = document("radec", f"{got['azimuth']['degrees']!r}",
                    f"{got['altitude']['degrees']!r}", "--lat", str(lat),
                    "--lon", str(lon), "--at", f"JD {jd}")
    assert abs(turn(back["ra"]["radians"] - ra * DEGREE)) < 1e-9
    assert back["dec"]["radians"] == pytest.approx(dec * DEGREE, abs=1e-9)


def test_radec_of_erfa_azimuth_and_altitude():
    """Sirius's ERFA horizon position, to its six decimals, brings Sirius
    back, the equation of the equinoxes undone."""
    assert output("radec", "188.158452", "21.430077", *SIRIUS[2:]) == (
        "Friday 24 February 2023 21:00:00 UT, JD 2460000.3750000\n"
        "site        longitude -00°00′05.4″  latitude +51°28′36.8″\n"
        "azimuth     188°09′30.4″ (from north through east)\n"
        "altitude    +21°25′48.3″\n"
        "J2000       RA 06h45m08.92s  Dec -16°42′58.0″\n")


def test_precession_of_meeus_example():
    assert output("precess", "2h44m12.975s", "+49°13′39.90″", "--to",
                  "2028.86705") == (
        "2000.0      RA 02h44m12.98s  Dec +49°13′39.9″\n"
        "2028.86705  RA 02h46m11.33s  Dec +49°20′54.5″\n")
    got = document("precess", "2h44m12.975s", "+49°13′39.90″", "--to",
                   "J2028.86705")
    assert got["ra_to"]["hours"] * 3600 == pytest.approx(
        2 * 3600 + 46 * 60 + 11.331, abs=0.001)
    assert got["dec_to"]["degrees"] * 3600 == pytest.approx(
        49 * 3600 + 20 * 60 + 54.54, abs=0.01)


@pytest.mark.parametrize("ra, dec, start, end", [
    (41.054063, 49.227750, 2000.0, 2028.86705),
    (101.287155, -16.716117, 2000.0, 1900.0),
    (37.954561, 89.264109, 1950.0, 2100.0),
    (300.0, -60.0, 2100.0, 2000.0)])
def test_precession_as_erfa_reckons_it(ra, dec, start, end):
    """eraPrec76's angles between the two epochs, turned into a matrix as
    eraPmat76 turns them."""
    got = document("precess", str(ra), str(dec), "--from", str(start),
                   "--to", str(end))
    zeta, z, theta = erfa.prec76(*erfa.epj2jd(start), *erfa.epj2jd(end))
    rotation = erfa.rz(-z, erfa.ry(theta, erfa.rz(-zeta, np.eye(3))))
    ra_to, dec_to = erfa.c2s(rotation @ erfa.s2c(ra * DEGREE, dec * DEGREE))
    assert abs(turn(got["ra_to"]["radians"] - ra_to)) < 1e-12
    assert got["dec_to"]["radians"] == pytest.approx(dec_to, abs=1e-12)
    assert (got["from"], got["to"]) == (start, end)


def test_the_galactic_centre_and_pole():
    assert output("galactic", "266.40499", "-28.93617") == (
        "J2000          RA 17h45m37.20s  Dec -28°56′10.2″\n"
        "galactic       l 00°00′00.0″  b +00°00′00.0″\n")
    pole = document("galactic", "192.85948", "27.12825")
    assert pole["b"]["degrees"] == pytest.approx(90, abs=1e-5 / DEGREE)
    back = document("galactic", "--reverse", "0", "0")
    assert back["ra"]["degrees"] == pytest.approx(266.40499, abs=2e-5)
    assert back["dec"]["degrees"] == pytest.approx(-28.93617, abs=2e-5)
    assert output("galactic", "-r", "0", "+90") == (
        "galactic       l 00°00′00.0″  b +90°00′00.0″\n"
        "J2000          RA 12h51m26.28s  Dec +27°07′41.7″\n")


@pytest.mark.parametrize("ra, dec", [(0.0, 0.0), (83.633, 22.0144),
                                     (300.5, -75.25), (180.0, 45.0)])
def test_galactic_as_erfa_reckons_it(ra, dec):
    got = document("galactic", str(ra), str(dec))
    l, b = erfa.icrs2g(ra * DEGREE, dec * DEGREE)
    assert abs(turn(got["l"]["radians"] - l)) < 1e-7
    assert got["b"]["radians"] == pytest.approx(b, abs=1e-7)
    back = document("galactic", "--reverse", repr(got["l"]["degrees"]),
                    repr(got["b"]["degrees"]))
    assert abs(turn(back["ra"]["radians"] - ra * DEGREE)) < 1e-7
    assert back["dec"]["radians"] == pytest.approx(dec * DEGREE, abs=1e-7)


def test_the_supergalactic_origin_and_pole():
    ra, dec = erfa.g2icrs(137.37 * DEGREE, 0.)
    origin = document("supergalactic", repr(ra / DEGREE), repr(dec / DEGREE))
    assert abs(turn(origin["sgl"]["radians"])) < 1e-6
    assert origin["sgb"]["radians"] == pytest.approx(0, abs=1e-6)
    ra, dec = erfa.g2icrs(47.37 * DEGREE, 6.32 * DEGREE)
    pole = document("supergalactic", repr(ra / DEGREE), repr(dec / DEGREE))
    assert pole["sgb"]["degrees"] == pytest.approx(90, abs=1e-4 / DEGREE)
    back = document("supergalactic", "--reverse", "0", "0")
    assert back["reverse"] is True
    assert abs(turn(back["ra"]["radians"] - ra_dec_of(137.37, 0)[0])) < 1e-6
    assert "SGL 00°00′00.0″  SGB +00°00′00.0″" in output(
        "supergalactic", "-r", "0", "0")


def ra_dec_of(l, b):
    return erfa.g2icrs(l * DEGREE, b * DEGREE)


@pytest.mark.parametrize("forms", [
    ["05h34m31.9s", "05:34:31.9", "5h34m31.9", "5:34:31.9", "5h34.531666667m",
     "5.575527777778h", "83.632916666667", "83.632916666667d",
     "83°37′58.5″", "83d37m58.5s", "83°37'58.5\"", "5H34M31.9S"],
    ["0h", "0", "00:00", "0d", "0°", "-0", "+0:00:00"],
])
def test_right_ascension_forms(forms):
    want = document("galactic", forms[0], "0")["ra"]["radians"]
    for form in forms:
        assert document("galactic", form, "0")["ra"]["radians"] == \
            pytest.approx(want, abs=1e-11), form


@pytest.mark.parametrize("forms", [
    ["+22°00′52″", "22d00m52s", "+22:00:52", "22:00:52", "22.014444444444",
     "22°00'52\"", "22° 00′ 52″", "22d0m52s", "22°0.866666666667′",
     "22°00′52.0″", "+22.014444444444°", "22°00'52''"],
    ["-16°42′58.02″", "−16°42′58.02″", "-16:42:58.02", "-16d42m58.02s",
     "-16.716116666667", "−16.716116666667"],
    ["-0:30", "-00°30′", "-0.5", "-0d30m"],
])
def test_degree_forms(forms):
    want = document("galactic", "0", forms[0])["dec"]["radians"]
    for form in forms:
        assert document("galactic", "0", form)["dec"]["radians"] == \
            pytest.approx(want, abs=1e-11), form


@pytest.mark.parametrize("ra, dec, text", [
    ("23:59:59.999", "-0.0000001",
     "RA 00h00m00.00s  Dec +00°00′00.0″"),
    ("359.99999999", "89.99999999", "RA 00h00m00.00s  Dec +90°00′00.0″"),
    ("12h", "-45:30", "RA 12h00m00.00s  Dec -45°30′00.0″"),
    ("0h0m0.005s", "-0:0:0.05", "RA 00h00m00.01s  Dec -00°00′00.1″"),
])
def test_angles_written_rounded_whole(ra, dec, text):
    """Rounding carries into the minutes, hours and degrees, and a right
    ascension of 24h is 0h."""
    assert output("galactic", ra, dec).splitlines()[0] == "J2000          " \
        + text


def test_angles_in_json():
    got = document("galactic", "6h", "-30")
    assert got["ra"] == {"radians": math.pi / 2, "degrees": 90.0,
                         "hours": 6.0}
    assert got["dec"] == {"radians": -30 * DEGREE,
                          "degrees": pytest.approx(-30, abs=1e-13)}
    assert np.isclose(got["l"]["degrees"], got["l"]["radians"] / DEGREE)
