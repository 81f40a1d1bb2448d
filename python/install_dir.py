"""Prints the directory, relative to the prefix given, where the Python
that runs this script looks for modules installed under that prefix.

On Debian: /usr/local gives lib/python3.X/dist-packages, /usr gives
lib/python3/dist-packages, the user's ~/.local gives
lib/python3.X/site-packages.  A prefix that this Python does not search
gets the standard lib/python3.X/site-packages, to be put on PYTHONPATH.
"""

import os
import site
import sys
import sysconfig


def install_dir(prefix):
    prefix = os.path.abspath(prefix)
    searched = sys.path + [site.getusersitepackages()]
    for path in searched:
        relative = os.path.relpath(os.path.abspath(path), prefix)
        # Directly in the prefix's lib/: /usr/local/lib/... is not /usr's.
        if relative.startswith("lib" + os.sep) and path.endswith(
                ("site-packages", "dist-packages")):
            return relative
    standard = sysconfig.get_path("platlib", "posix_prefix",
                                  vars={"base": prefix, "platbase": prefix})
    return os.path.relpath(standard, prefix)


if __name__ == "__main__":
    print(install_dir(sys.argv[1]))
