"""Builds the Python module astro from a checkout, offline:

    python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation .

with Debian's python3-setuptools, python3-wheel and python3-pybind11.  The
module is compiled from the library's own sources with the flags of the
CMake build: the results must not depend on how the module was built.
"""

import glob
import re
from pathlib import Path

from pybind11.setup_helpers import Pybind11Extension
from setuptools import setup

CMAKE_LISTS = Path(__file__).parent / "CMakeLists.txt"
VERSION = re.search(r"project\(astro VERSION ([0-9.]+)",
                    CMAKE_LISTS.read_text()).group(1)

# The warnings and floating-point flags of CMakeLists.txt, its Release
# optimisation, its hardening, the per-thread caches, and the flags of the
# library's position-independent code.  No fused multiply-add contraction.
FLAGS = ["-O3", "-Wall", "-Wextra", "-ffp-contract=off",
         "-fstack-protector-strong", "-D_FORTIFY_SOURCE=2",
         "-ftls-model=initial-exec", "-fno-semantic-interposition"]
# ... and the hardening of its links: relocations read-only, bound at load.
LINK_FLAGS = ["-Wl,-z,relro,-z,now"]

setup(
    version=VERSION,
    ext_modules=[
        Pybind11Extension(
            "astro",
            sources=sorted(glob.glob("astro/*.cpp"))
            + ["python/astro_module.cpp"],
            include_dirs=["astro"],
            define_macros=[("ASTRO_VERSION", f'"{VERSION}"'),
                           ("ASTRO_THREAD_LOCAL", "thread_local")],
            cxx_std=17,
            extra_compile_args=FLAGS,
            extra_link_args=LINK_FLAGS,
        )
    ],
    # The C++ sources in astro/ are no Python package.
    packages=[],
    py_modules=[],
    # Beside CMake's build/, not in it.
    options={"build": {"build_base": "build-python"}},
)
