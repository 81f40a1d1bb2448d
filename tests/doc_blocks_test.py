"""Every fenced block of the project's documents runs as it stands, or says
why it does not.

A block is taken by its language: C and C++ are compiled against the
library just built (C as C99, C++ as C++17, both -Wall -Wextra -pedantic
-Werror) and run, and each line they print must be shown in their
comments; a C or C++ block without a main is a snippet, run in the frame
block of docs/library.md, as C++ and, with NULL for nullptr, as C.
console blocks run each "$ " line with bash from a copy of the checkout's
top (build/ being the build directory) and compare what it writes, its
standard output and then its standard error, with the lines below it.
pycon blocks run through doctest, one namespace a document.  js blocks
run under node with the package astro-almanac, and what they print must
be their whole-line "// " comments.

An HTML comment on the line above a block can say otherwise:
  <!-- run by: PATH -->    a test of the project runs it (PATH names the
                           document)
  <!-- from: PATH -->      it is an excerpt of PATH, which the tests build
  <!-- not run: REASON --> it is not run, for the reason given
  <!-- frame: ... -->      the frame the snippets run in
The README's first block, its two commands, has nothing above it: it is
not run, since scripts/test is what runs this test and scripts/demo
configures the build directory again.

Usage: doc_blocks_test.py SOURCE_DIR BUILD_DIR STATIC_LIBRARY CC CXX FLAGS
  FLAGS: what a program linked with the library needs besides (the
  sanitizers' run-time libraries in their build), or empty
"""

import doctest
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

SOURCE, BUILD, LIBRARY = (Path(argument).resolve()
                          for argument in sys.argv[1:4])
C_COMPILER, CXX_COMPILER, LINK_FLAGS = sys.argv[4], sys.argv[5], \
    sys.argv[6].split()
DOCUMENTS = ([SOURCE / "README.md", SOURCE / "CONTRIBUTING.md",
              SOURCE / "bench" / "README.md"]
             + sorted((SOURCE / "docs").glob("*.md")))
FENCE = re.compile(r"^( *)```(\S*)$")
MARKER = re.compile(r"^ *<!-- (run by|from|not run|frame): (.+?) -->$")
SNIPPET_LINE = "   /* the snippet */\n"
C_FLAGS = ["-Wall", "-Wextra", "-pedantic", "-Werror"]


@dataclass
class Block:
    document: Path
    line: int
    language: str
    text: str
    marker: str
    argument: str

    def __str__(self):
        return f"{self.document.relative_to(SOURCE)}:{self.line}"


def blocks_of(document):
    lines = document.read_text(encoding="utf-8").splitlines(keepends=True)
    found, number = [], 0
    while number < len(lines):
        fence = FENCE.match(lines[number].rstrip("\n"))
        if not fence:
            number += 1
            continue
        indent, language = fence.group(1), fence.group(2)
        above = next((line for line in reversed(lines[:number])
                      if line.strip()), "")
        marker = MARKER.match(above.rstrip("\n"))
        end = number + 1
        while lines[end].rstrip("\n") != indent + "```":
            end += 1
        text = "".join(line[len(indent):] for line in lines[number + 1:end])
        found.append(Block(document, number + 1, language, text,
                           marker.group(1) if marker else "",
                           marker.group(2) if marker else ""))
        number = end + 1
    return found


def comments(text):
    """The text of the C or C++ comments in text, one after the other."""
    return " ".join("".join(match)
                    for match in re.findall(r"/\*(.*?)\*/|//([^\n]*)",
                                            text, re.S))


def words(text):
    return " ".join(text.split())


def compile_and_run(block, program, language, scratch):
    source = scratch / ("snippet.c" if language == "c" else "snippet.cpp")
    source.write_text(program)
    compiler = ([C_COMPILER, "-std=c99"] if language == "c"
                else [CXX_COMPILER, "-std=c++17"])
    binary = scratch / "snippet"
    built = subprocess.run(
        compiler + C_FLAGS + ["-I", str(SOURCE / "astro"), str(source),
                              str(LIBRARY), "-lm", *LINK_FLAGS, "-o", str(binary)],
        capture_output=True, text=True)
    if built.returncode != 0:
        return f"{block}: does not compile as {language}:\n{built.stderr}"
    ran = subprocess.run([str(binary)], capture_output=True, text=True)
    if ran.returncode != 0:
        return f"{block}: exits with {ran.returncode} as {language}"
    shown = words(comments(block.text))
    missing = [line for line in ran.stdout.splitlines()
               if line.strip() and words(line) not in shown]
    if missing:
        return f"{block}: prints {missing!r}, which its comments do not show"
    return None


def run_c(block, frame, scratch):
    if "main(" in block.text:
        return compile_and_run(block, block.text, block.language, scratch)
    if frame is None:
        return f"{block}: a snippet, and no frame block to run it in"
    program = frame.replace(SNIPPET_LINE, block.text)
    failures = [compile_and_run(block, program, "c++", scratch)]
    if block.language == "c++":
        as_c = program.replace("nullptr", "NULL")
        failures.append(compile_and_run(block, as_c, "c", scratch))
    return next((failure for failure in failures if failure), None)


def checkout_copy(scratch):
    """A directory that looks like the checkout's top with build/ in it."""
    top = scratch / "checkout"
    top.mkdir()
    for entry in SOURCE.iterdir():
        if entry.name != "build":
            (top / entry.name).symlink_to(entry)
    (top / "build").symlink_to(BUILD)
    return top


def run_console(block, scratch):
    sessions = []
    for line in block.text.splitlines(keepends=True):
        if line.startswith("$ "):
            sessions.append([line[2:], ""])
        elif sessions:
            sessions[-1][1] += line
        else:
            return f"{block}: output before any command"
    top = checkout_copy(scratch)
    for command, expected in sessions:
        ran = subprocess.run(["bash", "-c", command], cwd=top,
                             capture_output=True, text=True,
                             env={**os.environ, "LC_ALL": "C.UTF-8"})
        if ran.stdout + ran.stderr != expected:
            return (f"{block}: $ {command.strip()}\nwrites:\n"
                    f"{ran.stdout}{ran.stderr}\nnot:\n{expected}")
    return None


def run_pycon(document, sessions):
    program = (
        "import doctest, sys\n"
        "text = sys.stdin.read()\n"
        f"test = doctest.DocTestParser().get_doctest(text, {{}}, "
        f"{document.name!r}, {str(document)!r}, 0)\n"
        "runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)\n"
        "runner.run(test)\n"
        "sys.exit(1 if runner.failures else 0)\n")
    ran = subprocess.run(
        ["/usr/bin/python3", "-c", program], input="".join(sessions),
        capture_output=True, text=True,
        env={**os.environ, "PYTHONPATH": str(BUILD / "python")})
    if ran.returncode != 0:
        return f"{document.name}: its Python sessions fail:\n{ran.stdout}"
    return None


def run_js(block, scratch):
    package = BUILD / "js" / "astro-almanac"
    if not package.is_dir() or not shutil.which("node"):
        print(f"SKIPPED {block}: no node, or no JavaScript package built")
        return None
    modules = scratch / "node_modules"
    if not modules.exists():
        modules.mkdir()
        (modules / "astro-almanac").symlink_to(package)
    script = scratch / "block.mjs"
    script.write_text(block.text)
    ran = subprocess.run(["node", str(script)], cwd=scratch,
                         capture_output=True, text=True)
    printed = "".join(line[3:] + "\n" for line in block.text.splitlines()
                      if line.startswith("// "))
    if ran.returncode != 0 or ran.stdout != printed:
        return f"{block}: prints\n{ran.stdout}{ran.stderr}\nnot\n{printed}"
    return None


def check_marker(block):
    if block.marker == "not run":
        return None
    path = SOURCE / block.argument
    if not path.is_file():
        return f"{block}: {block.argument} is not a file of the project"
    if block.marker == "from" and block.text not in path.read_text():
        return f"{block}: not an excerpt of {block.argument}"
    if block.marker == "run by":
        named = str(block.document.relative_to(SOURCE))
        text = path.read_text()
        if named not in text and block.document.name not in text:
            return f"{block}: {block.argument} does not name {named}"
    return None


def main():
    every = [block for document in DOCUMENTS
             for block in blocks_of(document)]
    frames = [block for block in every if block.marker == "frame"]
    if len(frames) > 1 or any(SNIPPET_LINE not in f.text for f in frames):
        print(f"FAILED: one frame block, with the line {SNIPPET_LINE!r}")
        return 1
    frame = frames[0].text if frames else None
    failures, sessions = [], {}
    with tempfile.TemporaryDirectory(prefix="doc-blocks-") as directory:
        scratch = Path(directory)
        for block in every:
            if block is every[0]:
                failure = None
            elif block.marker == "frame":
                failure = run_c(block, frame, scratch)
            elif block.marker:
                failure = check_marker(block)
            elif block.language in ("c", "c++"):
                failure = run_c(block, frame, scratch)
            elif block.language == "console":
                failure = run_console(block, Path(tempfile.mkdtemp(
                    dir=scratch)))
            elif block.language == "pycon":
                sessions.setdefault(block.document, []).append(block.text)
                failure = None
            elif block.language == "js":
                failure = run_js(block, scratch)
            else:
                failure = (f"{block}: a {block.language or 'plain'} block "
                           "that is not run: say why in <!-- not run: -->")
            if failure:
                failures.append(failure)
        failures += [failure for document, texts in sessions.items()
                     if (failure := run_pycon(document, texts))]
    for failure in failures:
        print(f"FAILED: {failure}\n")
    print(f"{len(every)} blocks of {len(DOCUMENTS)} documents, "
          f"{len(failures)} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
