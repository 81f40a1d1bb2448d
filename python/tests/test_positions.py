"""Precession, frames, sidereal time, nutation and horizon coordinates:
against pyerfa over many random values, round trips, and array calls
against the same calls one element at a time."""

import math

import erfa
import numpy as np
import pytest

import astro

rng = np.random.default_rng(2014)
COUNT = 20_000
ARCSEC = math.pi / 648000
J2000 = 2451545.0


def random_positions(count=COUNT):
    return (rng.uniform(0.0, 2 * math.pi, count),
            np.arcsin(rng.uniform(-1.0, 1.0, count)))


def jd_of_epoch(year):
    return J2000 + (year - 2000.0) * 365.25


def test_precess_against_pmat76():
    ra, dec = random_positions()
    epoch = rng.uniform(1500.0, 2500.0, COUNT)
    matrices = erfa.pmat76(jd_of_epoch(epoch), 0.0)      # J2000 to epoch
    vectors = erfa.s2c(ra, dec)
    forward = erfa.c2s(erfa.rxp(matrices, vectors))
    back = erfa.c2s(erfa.rxp(erfa.tr(matrices), vectors))
    for got, want in ((astro.precess(ra, dec, 2000.0, epoch), forward),
                      (astro.precess(ra, dec, epoch, 2000.0), back)):
        # The arc sine of the declination costs accuracy near the poles.
        tolerance = 1e-15 + 2e-16 / np.cos(want[1])
        assert np.all(erfa.seps(*got, *want) < tolerance)
        assert np.all((got[0] >= 0) & (got[0] < 2 * math.pi))


def test_precess_with_one_pair_of_epochs_as_precess_pt_does():
    """One matrix for the whole array, or one set up per element: the same
    bits, either way round."""
    ra, dec = random_positions(2000)
    ra = ra * 3 - 6       # several turns either side
    for t1, t2 in ((2000.0, 1900.0), (1900.0, 2000.0), (1950.0, 2050.0),
                   (2000.0, 2000.000001), (1875.5, 1875.5)):
        fixed = astro.precess(ra, dec, t1, t2)
        each = astro.precess(ra, dec, np.full(ra.shape, t1), t2)
        assert np.array_equal(fixed, each)


def test_precess_one_turn_as_numpy_reduces_it():
    """Right ascensions of several turns either side come back in
    [0, 2 pi), as numpy.mod(x, 2 pi) brings them, bit for bit; equal
    epochs return the position on its turn."""
    ra, dec = random_positions(2000)
    ra = ra * 3 - 6
    for t1, t2 in ((2000.0, 1900.0), (1900.0, 2000.0), (1950.0, 2050.0),
                   (2000.0, 2000.000001), (1875.5, 1875.5)):
        got = astro.precess(ra, dec, t1, t2)
        assert np.all((got[0] >= 0) & (got[0] < 2 * math.pi))
    same = astro.precess(ra, dec, 1875.5, 1875.5)
    assert np.array_equal(same[0], np.mod(ra, 2 * math.pi))
    assert np.array_equal(same[1], dec)


def test_matrices():
    m = astro.setup_precession(2000.0, 2100.0)
    assert m.shape == (3, 3) and m.dtype == np.float64
    assert np.max(np.abs(m - erfa.pmat76(jd_of_epoch(2100.0), 0.0))) < 1e-15
    assert np.array_equal(astro.setup_precession(2100.0, 2000.0), m.T)
    assert np.array_equal(astro.setup_precession(1950.0, 1950.000005),
                          np.eye(3))
    # The J2000.0 equinox moves by the general precession of a century
    # (Lieske et al. 1977: 5029.0966" + 1.11113" for the century's T).
    e = astro.setup_ecliptic_precession(2000.0, 2100.0)
    lon = math.atan2(e[1, 0], e[0, 0]) / ARCSEC
    assert lon == pytest.approx(5030.2077, abs=0.002)
    assert astro.mean_obliquity(0.0) == pytest.approx(84381.448 * ARCSEC,
                                                      abs=1e-15)


def test_galactic_frame_against_erfa():
    ra, dec = random_positions()
    lon, lat = erfa.icrs2g(ra, dec)
    away = np.abs(lat) < 1.5      # the published matrix loses accuracy
    got = astro.ra_dec_to_galactic(ra, dec)
    assert np.max(erfa.seps(*got, lon, lat)[away]) < 1e-7
    # Longitudes in [0, 2 pi), as erfa.icrs2g gives them.
    assert np.all((got[0] >= 0) & (got[0] < 2 * math.pi))
    assert np.max(np.abs(got[0] - lon)[away]) < 1e-6
    back = astro.galactic_to_ra_dec(lon, lat)
    assert np.max(erfa.seps(*back, *erfa.g2icrs(lon, lat))[away]) < 1e-7


@pytest.mark.parametrize("to_frame, from_frame, tolerance", [
    (astro.ra_dec_to_galactic, astro.galactic_to_ra_dec, 1e-8),
    (astro.ra_dec_to_supergalactic, astro.supergalactic_to_ra_dec, 1e-6),
])
def test_frames_there_and_back(to_frame, from_frame, tolerance):
    ra, dec = random_positions()
    keep = np.abs(dec) < 1.4
    lon, _ = to_frame(ra, dec)
    assert np.all((lon >= 0) & (lon < 2 * math.pi))
    back_ra, back_dec = from_frame(*to_frame(ra, dec))
    assert np.all((back_ra >= 0) & (back_ra < 2 * math.pi))
    turn = np.remainder(back_ra - ra + math.pi, 2 * math.pi) - math.pi
    assert np.max(np.abs(turn)[keep]) < tolerance
    assert np.max(np.abs(back_dec - dec)[keep]) < tolerance


def test_supergalactic_origin():
    """De Vaucouleurs: longitude 0 at galactic l = 137.37 deg, b = 0."""
    ra, dec = erfa.g2icrs(math.radians(137.37), 0.0)
    lon, lat = astro.ra_dec_to_supergalactic(ra, dec)
    assert abs(math.remainder(lon, 2 * math.pi)) < 1e-7 and abs(lat) < 1e-7


def test_sidereal_time_against_gmst82():
    jd = rng.uniform(jd_of_epoch(1600.0), jd_of_epoch(2400.0), COUNT)
    t = (jd - J2000) / 36525
    # The daily rate as Meeus rounds it, 360.98564736629 deg, against the
    # IAU 1982 ratio of sidereal to solar time: a drift per century.
    drift = (360.98564736629 - 360 * 1.002737909350795) * 36525 \
        * math.pi / 180
    got = astro.green_sidereal_time(jd)
    assert np.all((got >= 0) & (got < 2 * math.pi))
    difference = np.remainder(got - erfa.gmst82(jd, 0.0) - drift * t
                              + math.pi, 2 * math.pi) - math.pi
    assert np.max(np.abs(difference)) < 1e-9
    assert astro.green_sidereal_time(J2000) == 4.894961212735792
    # The library's value is 285 days before J2000.0 already below zero.
    assert 6.2 < astro.green_sidereal_time(J2000 - 285.0) < 2 * math.pi


def test_nutation_against_nut80():
    jd = rng.uniform(jd_of_epoch(1600.0), jd_of_epoch(2400.0), COUNT)
    d_psi, d_eps = astro.nutation((jd - J2000) / 36525)
    want_psi, want_eps = erfa.nut80(jd, 0.0)
    # 63 of the 106 terms: within 0.01" (0.0026" and 0.0016" measured).
    assert np.max(np.abs(d_psi - want_psi / ARCSEC)) < 0.003
    assert np.max(np.abs(d_eps - want_eps / ARCSEC)) < 0.002


def random_sites_and_dates(count=COUNT):
    return (rng.uniform(-math.pi, math.pi, count),
            rng.uniform(-1.5, 1.5, count),
            rng.uniform(jd_of_epoch(1600.0), jd_of_epoch(2400.0), count))


def test_horizon_against_erfa():
    ra, dec = random_positions()
    lon, lat, jd = random_sites_and_dates()
    ra_date, dec_date = erfa.c2s(erfa.rxp(erfa.pmat76(jd, 0.0),
                                          erfa.s2c(ra, dec)))
    d_psi, _ = erfa.nut80(jd, 0.0)
    apparent = erfa.gmst82(jd, 0.0) + lon + d_psi * np.cos(erfa.obl80(jd, 0))
    want = erfa.hd2ae(apparent - ra_date, dec_date, lat)    # az from north
    az, alt = astro.ra_dec_to_alt_az(ra, dec, lon, lat, jd)
    assert np.all((az >= 0) & (az < 2 * math.pi))
    assert np.all(np.abs(alt) <= math.pi / 2)
    assert np.max(erfa.seps(az, alt, *want)) < 1e-7


def test_horizon_round_trip():
    """The reverse applies the equation of the equinoxes (up to 6.4e-5 rad)
    that the forward one does: positions come back to 1e-7 rad."""
    ra, dec = random_positions()
    lon, lat, jd = random_sites_and_dates()
    lat[:100] = math.pi / 2            # sites at the poles
    lat[100:200] = -math.pi / 2
    back = astro.alt_az_to_ra_dec(*astro.ra_dec_to_alt_az(ra, dec, lon, lat,
                                                          jd), lon, lat, jd)
    assert np.all((back[0] >= 0) & (back[0] < 2 * math.pi))
    assert np.max(erfa.seps(*back, ra, dec)) < 1e-7


def test_altitudes_past_the_zenith_fold_back():
    back = astro.alt_az_to_ra_dec(1.0, math.pi / 2 + 0.2, 0.3, 0.7, J2000)
    folded = astro.alt_az_to_ra_dec(1.0 + math.pi, math.pi / 2 - 0.2, 0.3,
                                    0.7, J2000)
    assert erfa.seps(*back, *folded) < 1e-12


# Each function with random arguments in shapes that broadcast to (3, 4).
FUNCTIONS = [
    (astro.precess, lambda: ((3, 1), (4,), (3, 1), ()),
     (6.0, 1.5, 500.0, 500.0), (0.0, 0.0, 1750.0, 1750.0)),
    (astro.mean_obliquity, lambda: ((3, 4),), (10.0,), (-5.0,)),
    (astro.ra_dec_to_galactic, lambda: ((3, 4), (1, 4)), (6.0, 3.0),
     (0.0, -1.5)),
    (astro.galactic_to_ra_dec, lambda: ((4,), (3, 1)), (6.0, 3.0),
     (0.0, -1.5)),
    (astro.ra_dec_to_supergalactic, lambda: ((3, 4), ()), (6.0, 3.0),
     (0.0, -1.5)),
    (astro.supergalactic_to_ra_dec, lambda: ((), (3, 4)), (6.0, 3.0),
     (0.0, -1.5)),
    (astro.green_sidereal_time, lambda: ((3, 4),), (1e6,), (2.4e6,)),
    (astro.nutation, lambda: ((3, 4),), (8.0,), (-4.0,)),
    (astro.ra_dec_to_alt_az, lambda: ((3, 4), (3, 4), (4,), (3, 1), ()),
     (6.3, 3.0, 6.3, 3.1, 3e5), (0.0, -1.5, -3.2, -1.55, 2.3e6)),
    (astro.alt_az_to_ra_dec, lambda: ((4,), (3, 4), (), (3, 1), (3, 4)),
     (6.3, 3.0, 6.3, 3.1, 3e5), (0.0, -1.5, -3.2, -1.55, 2.3e6)),
]


@pytest.mark.parametrize("function, shapes, width, low", FUNCTIONS)
def test_arrays_broadcast_and_equal_scalar_calls(function, shapes, width,
                                                 low):
    args = [low + width * rng.random(shape)
            for shape, width, low in zip(shapes(), width, low)]
    got = function(*args)
    results = got if isinstance(got, tuple) else (got,)
    assert all(r.shape == (3, 4) and r.dtype == np.float64 for r in results)
    for index in np.ndindex(3, 4):
        one = function(*(float(np.broadcast_to(a, (3, 4))[index])
                         for a in args))
        one = one if isinstance(one, tuple) else (one,)
        assert all(type(x) is float for x in one)
        assert [r[index] for r in results] == list(one)


@pytest.mark.parametrize("function, args", [
    (astro.precess, (1.0, 0.5, 2000.0, math.nan)),
    (astro.precess, (math.inf, 0.5, 2000.0, 1900.0)),
    (astro.mean_obliquity, (math.nan,)),
    (astro.green_sidereal_time, (math.inf,)),
    (astro.nutation, (math.nan,)),
    (astro.ra_dec_to_galactic, (math.nan, 0.0)),
    (astro.ra_dec_to_alt_az, (1.0, 0.5, 0.0, 0.8, math.nan)),
    (astro.ra_dec_to_alt_az, (1.0, 0.5, 0.0, 0.8, -math.inf)),
    (astro.alt_az_to_ra_dec, (1.0, 0.5, 0.0, 0.8, math.inf)),
])
def test_not_a_number_in_gives_not_a_number_out(function, args):
    got = function(*args)
    assert np.all(np.isnan(got))
