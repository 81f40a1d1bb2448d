# The signatures of astro, for type checkers and editors; the runtime's own
# are in __init__.py, and the tests hold the two together (mypy.stubtest).
# Numbers in give Python numbers out; arrays in give numpy arrays, or the
# dask or xarray objects or masked arrays that wrapped them: Any.

import enum
from typing import Any, Optional, Protocol, Sequence, Tuple, Union, overload

import numpy as np

from . import ufunc as ufunc

class _Array(Protocol):
    """numpy's arrays and scalars, and what wraps them (dask, xarray)."""
    def __array__(self) -> np.ndarray: ...

# Numbers or arrays of them; text is no number.
_Reals = Union[float, _Array, Sequence[float], Sequence[Sequence[float]]]
_Integers = Union[int, _Array, Sequence[int], Sequence[Sequence[int]]]
_Texts = Union[str, _Array, Sequence[str]]

__version__: str
__all__ = [
    "Calendar", "FullCtime", "dmy_to_day", "day_to_dmy",
    "set_chinese_calendar_data", "get_chinese_intercalary_month",
    "full_ctime", "set_month_name", "set_day_of_week_name",
    "setup_precession", "precess", "mean_obliquity",
    "setup_ecliptic_precession", "ra_dec_to_galactic", "galactic_to_ra_dec",
    "ra_dec_to_supergalactic", "supergalactic_to_ra_dec",
    "green_sidereal_time", "nutation", "ra_dec_to_alt_az", "alt_az_to_ra_dec",
    "make_var_desig", "decipher_var_desig", "ufunc",
]

class Calendar(enum.IntEnum):
    GREGORIAN = 0
    JULIAN = 1
    HEBREW = 2
    ISLAMIC = 3
    REVOLUTIONARY = 4
    PERSIAN = 5
    JULIAN_GREGORIAN = 6
    CHINESE = 7
    MODERN_PERSIAN = 8

class FullCtime(enum.IntFlag):
    CALENDAR_MASK = 0xF
    PRECISION_MASK = 0xF0
    KIND_MASK = 0x700
    KIND_HMS = 0
    KIND_HM = 0x100
    KIND_H = 0x200
    KIND_DATE = 0x300
    KIND_DECIMAL_YEAR = 0x400
    KIND_JD = 0x500
    KIND_MJD = 0x600
    YEAR_LEADS = 0x800
    MONTH_LEADS = 0x1000
    MONTH_NUMBER = 0x2000
    OMIT_DATE = 0x4000
    ZERO_PAD = 0x8000
    SHORT_YEAR = 0x10000
    OMIT_YEAR = 0x20000
    WEEKDAY_LEADS = 0x40000
    WEEKDAY_TRAILS = 0x80000

# Calendars
@overload
def dmy_to_day(day: int, month: int, year: int, calendar: int) -> int: ...
@overload
def dmy_to_day(day: _Integers, month: _Integers, year: _Integers,
               calendar: _Integers) -> Any: ...
@overload
def day_to_dmy(n: int, calendar: int) -> Tuple[int, int, int]: ...
@overload
def day_to_dmy(n: _Integers, calendar: _Integers) -> Tuple[Any, Any, Any]: ...
def set_chinese_calendar_data(table: Optional[Union[bytes, bytearray,
                                                   memoryview]]) -> None: ...
def get_chinese_intercalary_month() -> int: ...

# Date and time text, designations
@overload
def full_ctime(jd: float, format: int = ...) -> str: ...
@overload
def full_ctime(jd: _Reals, format: _Integers = ...) -> Any: ...
def set_month_name(month: int, name: Optional[str] = ...) -> Optional[str]: ...
def set_day_of_week_name(day_of_week: int,
                         name: Optional[str] = ...) -> Optional[str]: ...
@overload
def make_var_desig(n: int) -> str: ...
@overload
def make_var_desig(n: _Integers) -> Any: ...
@overload
def decipher_var_desig(text: str) -> int: ...
@overload
def decipher_var_desig(text: _Texts) -> Any: ...

# Precession and frames
def setup_precession(t1: _Reals, t2: _Reals) -> Any: ...
def setup_ecliptic_precession(t1: _Reals, t2: _Reals) -> Any: ...
@overload
def precess(ra: float, dec: float, t1: float,
            t2: float) -> Tuple[float, float]: ...
@overload
def precess(ra: _Reals, dec: _Reals, t1: _Reals,
            t2: _Reals) -> Tuple[Any, Any]: ...
@overload
def mean_obliquity(t: float) -> float: ...
@overload
def mean_obliquity(t: _Reals) -> Any: ...
@overload
def ra_dec_to_galactic(ra: float, dec: float) -> Tuple[float, float]: ...
@overload
def ra_dec_to_galactic(ra: _Reals, dec: _Reals) -> Tuple[Any, Any]: ...
@overload
def galactic_to_ra_dec(lon: float, lat: float) -> Tuple[float, float]: ...
@overload
def galactic_to_ra_dec(lon: _Reals, lat: _Reals) -> Tuple[Any, Any]: ...
@overload
def ra_dec_to_supergalactic(ra: float, dec: float) -> Tuple[float, float]: ...
@overload
def ra_dec_to_supergalactic(ra: _Reals,
                            dec: _Reals) -> Tuple[Any, Any]: ...
@overload
def supergalactic_to_ra_dec(lon: float, lat: float) -> Tuple[float, float]: ...
@overload
def supergalactic_to_ra_dec(lon: _Reals,
                            lat: _Reals) -> Tuple[Any, Any]: ...

# The Earth's rotation and the horizon
@overload
def green_sidereal_time(jd: float) -> float: ...
@overload
def green_sidereal_time(jd: _Reals) -> Any: ...
@overload
def nutation(t: float) -> Tuple[float, float]: ...
@overload
def nutation(t: _Reals) -> Tuple[Any, Any]: ...
@overload
def ra_dec_to_alt_az(ra: float, dec: float, lon: float, lat: float,
                     jd: float) -> Tuple[float, float]: ...
@overload
def ra_dec_to_alt_az(ra: _Reals, dec: _Reals, lon: _Reals,
                     lat: _Reals, jd: _Reals) -> Tuple[Any, Any]: ...
@overload
def alt_az_to_ra_dec(az: float, alt: float, lon: float, lat: float,
                     jd: float) -> Tuple[float, float]: ...
@overload
def alt_az_to_ra_dec(az: _Reals, alt: _Reals, lon: _Reals,
                     lat: _Reals, jd: _Reals) -> Tuple[Any, Any]: ...
