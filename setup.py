"""Builds the Python package astro from a checkout, offline:

    /usr/bin/python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation .

with Debian's python3-numpy, python3-setuptools and python3-wheel.  The
extension module astro.ufunc is compiled from the library's own sources
with the flags of the CMake build: the results must not depend on how the
package was built.
"""

import glob
import re
from pathlib import Path

import numpy
from setuptools import Extension, setup

CMAKE_LISTS = Path(__file__).parent / "CMakeLists.txt"
VERSION = re.search(r"project\(astro VERSION ([0-9.]+)",
                    CMAKE_LISTS.read_text()).group(1)

# The language, warnings and floating-point flags of CMakeLists.txt, its
# Release optimisation, its hardening, the per-thread caches, and the flags
# of the library's position-independent code.  No fused multiply-add
# contraction.
FLAGS = ["-std=c++17", "-fvisibility=hidden", "-O3", "-Wall", "-Wextra",
         "-ffp-contract=off",
         "-fstack-protector-strong", "-D_FORTIFY_SOURCE=2",
         "-ftls-model=initial-exec", "-fno-semantic-interposition"]
# ... and the hardening of its links: relocations read-only, bound at load.
LINK_FLAGS = ["-Wl,-z,relro,-z,now"]

setup(
    version=VERSION,
    packages=["astro"],
    package_dir={"astro": "python/astro"},
    package_data={"astro": ["py.typed", "*.pyi"]},
    ext_modules=[
        Extension(
            "astro.ufunc",
            sources=sorted(glob.glob("astro/*.cpp"))
            + ["cli/calendar_names.cpp", "python/astro_module.cpp"],
            include_dirs=["astro", "cli", numpy.get_include()],
            define_macros=[("ASTRO_VERSION", f'"{VERSION}"')],
            language="c++",
            extra_compile_args=FLAGS,
            extra_link_args=LINK_FLAGS,
        )
    ],
    # Beside CMake's build/, not in it.
    options={"build": {"build_base": "build-python"}},
)
