"""How the functions of astro take their arguments, say what went wrong,
and meet the arrays that wrap numpy's.

Each function of the package is a kernel over numpy arrays, which calls a
ufunc of astro.ufunc and raises where the ufunc marked a failure, and
`apply`, which hands the kernel what it can take: numpy arrays as they
are; the blocks of a dask array, lazily, one task a block; the data of an
xarray object, whose dims and coordinates the results keep; the data of a
masked array, whose mask the results keep, with no failure raised for a
masked element.
"""

import sys

import numpy as np

from . import ufunc

INT32_MIN, INT32_MAX = -2**31, 2**31 - 1
OUTSIDE_32_BITS = "is outside 32 bits (-2147483648 to 2147483647)"


def type_name(value):
    name = type(value).__name__
    if isinstance(value, np.ndarray):
        name += f" of dtype {value.dtype}"
    return name


def is_wrapper(value):
    """A dask array, an xarray object or a masked array: an array that
    numpy must not take apart, whose dtype is checked as it stands."""
    return (isinstance(value, np.ma.MaskedArray) or _is_dask(value)
            or _is_xarray(value))


def _is_dask(value):
    dask_array = sys.modules.get("dask.array")
    return dask_array is not None and isinstance(value, dask_array.Array)


def _is_xarray(value):
    xarray = sys.modules.get("xarray")
    return xarray is not None and isinstance(
        value, (xarray.DataArray, xarray.Dataset, xarray.Variable))


# ---------------------------------------------------------------------------
# Arguments

def real_argument(value, function, name):
    """A real argument: a Python or numpy number, or an array of bool,
    integer or float dtype (numpy casts them to float64)."""
    if isinstance(value, (int, float)):
        return float(value)        # OverflowError for an int past 1e308
    array = value if is_wrapper(value) else np.asarray(value)
    if array.dtype.kind not in "biuf":
        raise TypeError(f"{function}(): {name} must be a real number or an "
                        f"array of real numbers, not {type_name(value)}")
    if array.dtype.kind == "f" and array.dtype.itemsize > 8:
        return array.astype(np.float64)     # numpy casts no wider float
    return array


def integer_argument(value, function, name):
    """An integer argument: a Python or numpy integer, or an array of bool
    or integer dtype.  A float is refused even when integral, as Python's
    range() refuses it: 1.7 is no day, and 2.0 is most often a mistake for
    2.  Values outside 32 bits are refused here when they cannot be int64,
    otherwise by overflow() once a ufunc has marked them."""
    if isinstance(value, int):
        if not INT32_MIN <= value <= INT32_MAX:
            raise OverflowError(f"{function}(): {name} {value} "
                                f"{OUTSIDE_32_BITS}")
        return value
    array = value if is_wrapper(value) else np.asarray(value)
    kind = array.dtype.kind
    if kind == "O" and isinstance(array, np.ndarray) and all(
            isinstance(v, int) for v in array.flat):
        overflow(function, ((name, array),))   # ints past 64 bits
    if kind not in "biu":
        raise TypeError(f"{function}(): {name} must be an integer or an "
                        f"array of integers, not {type_name(value)}")
    if kind == "u" and array.dtype.itemsize == 8:
        # uint64 has no safe cast to the ufuncs' int64.
        overflow(function, ((name, array),))
        return array.astype(np.int64)
    return array


def text_argument(value, function, name):
    """A text argument: a str, or an array of str."""
    if isinstance(value, str):
        return value
    array = value if is_wrapper(value) else np.asarray(value)
    if array.dtype.kind != "U":
        raise TypeError(f"{function}(): {name} must be str or an array of "
                        f"str, not {type_name(value)}")
    return array


def index_text(index):
    return "[" + ", ".join(str(int(i)) for i in index) + "]"


def overflow(function, named_arrays, origin=None):
    """Raises OverflowError for the first element outside 32 bits of the
    first of the (name, array) pairs that has one."""
    for name, value in named_arrays:
        array = np.asarray(value)
        if array.dtype.kind not in "iuO" or array.size == 0:
            continue
        outside = (array < INT32_MIN) | (array > INT32_MAX)
        if not outside.any():
            continue
        index = np.unravel_index(int(np.argmax(outside)), array.shape)
        value = array[index]
        if array.ndim == 0:
            raise OverflowError(f"{function}(): {name} {value} "
                                f"{OUTSIDE_32_BITS}")
        if origin is not None:
            index = np.add(index, origin)
        raise OverflowError(f"{function}(): {name}{index_text(index)} = "
                            f"{value} {OUTSIDE_32_BITS}")


def first_failure(failed, valid, origin):
    """The first failed element (C order) that is not masked, or None:
    (local, index), its index in these arrays and in the whole array of
    which origin places them as a block (the one messages name); () for a
    call on numbers."""
    if valid is not None:
        failed = failed & valid
    if isinstance(failed, (bool, np.bool_)):    # a call on numbers
        return ((), ()) if failed else None
    if not failed.any():
        return None
    local = np.unravel_index(int(np.argmax(failed)), failed.shape)
    index = local if origin is None else tuple(np.add(local, origin))
    return local, index


def element(values, shape, local):
    """The arguments' values at one element of their broadcast shape."""
    return tuple(np.broadcast_to(v, shape)[local] for v in values)


def where(message, index):
    """The message, and which element of an array call it speaks of."""
    if index == ():
        return message
    return f"{message} (element {index_text(index)} of the broadcast arguments)"


# ---------------------------------------------------------------------------
# Calendars

CALENDAR_NAMES = dict((value, name) for name, value in ufunc._calendars)
CHINESE = dict(ufunc._calendars)["CHINESE"]


def calendar_failure(function, what, code):
    """Why calendar code cannot convert what function was given."""
    name = CALENDAR_NAMES.get(int(code))
    if name is None:
        return (f"{function}(): unknown calendar code {int(code)} "
                f"(astro.Calendar has 0 to {max(CALENDAR_NAMES)})")
    message = (f"{function}(): {what} cannot be converted in calendar {name} "
               f"({int(code)})")
    if code == CHINESE and not ufunc._chinese_table_installed():
        message += ": no Chinese table is installed"
    return message


# ---------------------------------------------------------------------------
# Results

class Output:
    """What one result of a function is: its dtype, and the shape and the
    names (for xarray) of the dimensions it adds to the broadcast shape."""

    def __init__(self, dtype, core_shape=(), core_dims=()):
        self.dtype = dtype            # numpy's, or a callable that gives it
        self.core_shape = core_shape
        self.core_dims = core_dims

    def numpy_dtype(self):
        return np.dtype(self.dtype() if callable(self.dtype) else self.dtype)


def numbers(results):
    """0-d results (numpy scalars, or 0-d arrays) as Python numbers and
    str, as for numbers in."""
    return tuple(r.item() if isinstance(r, np.generic)
                 or isinstance(r, np.ndarray) and r.ndim == 0 else r
                 for r in results)


# What the argument checks leave of numbers, text and numpy's own arrays.
_PLAIN = {float, int, bool, str, np.ndarray}


def apply(kernel, args, outputs):
    """kernel(*args) on numpy arrays, or on what wraps them; returns one
    result, or a tuple of them.  kernel takes keywords valid (a mask of
    the elements whose failures count) and origin (where its arrays lie
    within the whole)."""
    if all(type(a) in _PLAIN for a in args):
        results = numbers(kernel(*args))
    elif any(_is_xarray(a) for a in args):
        results = _over_xarray(kernel, args, outputs)
    elif any(_is_dask(a) for a in args):
        results = _over_dask(kernel, args, outputs)
    elif any(isinstance(a, np.ma.MaskedArray) for a in args):
        results = _over_masked(kernel, args, outputs)
    else:
        results = numbers(kernel(*args))
    return results[0] if len(outputs) == 1 else results


def _over_xarray(kernel, args, outputs):
    import xarray
    results = xarray.apply_ufunc(
        lambda *data: apply(kernel, data, outputs), *args,
        output_core_dims=[list(o.core_dims) for o in outputs],
        dask="allowed")
    return results if len(outputs) > 1 else (results,)


def _over_dask(kernel, args, outputs):
    """One task a block: the arguments broadcast (views, no copies) and cut
    into the same blocks, the kernel called on each when it is computed,
    told where the block lies so that a failure names its element in the
    whole.  Several results travel as one array, with a first axis of
    their own, taken apart lazily."""
    import dask.array as da
    arrays = da.broadcast_arrays(*(a if _is_dask(a) else da.asarray(a)
                                   for a in args))
    ndim = arrays[0].ndim
    stacked = len(outputs) > 1
    core = outputs[0].core_shape
    dtype = np.result_type(*(o.numpy_dtype() for o in outputs))

    def block(*blocks, block_info=None):
        location = block_info[None]["array-location"]
        origin = [start for start, _ in location[stacked:stacked + ndim]]
        results = kernel(*blocks, origin=origin)
        return np.stack(results) if stacked else results[0]

    lead = ((len(outputs),),) if stacked else ()
    chunks = lead + arrays[0].chunks + tuple((n,) for n in core)
    new_axes = ([0] if stacked else []) + list(
        range(stacked + ndim, stacked + ndim + len(core)))
    result = da.map_blocks(block, *arrays, dtype=dtype, chunks=chunks,
                           new_axis=new_axes or None,
                           meta=np.empty((0,) * len(chunks), dtype))
    if not stacked:
        return (result,)
    return tuple(result[k].astype(o.numpy_dtype(), copy=False)
                 for k, o in enumerate(outputs))


def _over_masked(kernel, args, outputs):
    data = [np.ma.getdata(a) for a in args]
    shape = np.broadcast_shapes(*(np.shape(d) for d in data))
    mask = np.zeros(shape, bool)
    for a in args:
        if isinstance(a, np.ma.MaskedArray):
            mask = mask | np.ma.getmaskarray(a)
    results = kernel(*data, valid=~mask)
    masked = []
    for result, output in zip(results, outputs):
        core_mask = mask.reshape(shape + (1,) * len(output.core_shape))
        masked.append(np.ma.masked_array(
            result, mask=np.broadcast_to(core_mask, np.shape(result))))
    return tuple(masked)
