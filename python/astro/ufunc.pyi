# The ufuncs of astro.ufunc, for type checkers and editors; the helpers with
# an underscore are the package's own.

from typing import Optional, Tuple

import numpy as np

precess: np.ufunc
mean_obliquity: np.ufunc
ra_dec_to_galactic: np.ufunc
galactic_to_ra_dec: np.ufunc
ra_dec_to_supergalactic: np.ufunc
supergalactic_to_ra_dec: np.ufunc
green_sidereal_time: np.ufunc
nutation: np.ufunc
ra_dec_to_alt_az: np.ufunc
alt_az_to_ra_dec: np.ufunc
dmy_to_day: np.ufunc
day_to_dmy: np.ufunc
setup_precession: np.ufunc
setup_ecliptic_precession: np.ufunc
_is_day_zero: np.ufunc

_calendars: Tuple[Tuple[str, int], ...]
_full_ctime_flags: Tuple[Tuple[str, int], ...]
_chinese_table_header_bytes: int
_chinese_table_year_bytes: int
_version: str

def _full_ctime(jd: np.ndarray, format: np.ndarray, /) -> Tuple[np.ndarray, np.ndarray]: ...
def _text_room() -> int: ...
def _make_var_desig(n: np.ndarray, /) -> np.ndarray: ...
def _decipher_var_desig(text: np.ndarray, /) -> np.ndarray: ...
def _set_chinese_calendar_data(table: Optional[bytes], /) -> None: ...
def _chinese_table_years(header: bytes, /) -> int: ...
def _chinese_table_installed() -> bool: ...
def _get_chinese_intercalary_month() -> int: ...
def _set_month_name(month: int, name: Optional[str], /) -> Optional[str]: ...
def _set_day_of_week_name(day_of_week: int, name: Optional[str], /) -> Optional[str]: ...
