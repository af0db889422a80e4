#!/usr/bin/env python3
"""Fails when a header of app/ or foundation/ is reached by no product code.

Run by the tests (ctest case `check_reach`) on the whole tree; by hand:
    python3 tools/check_reach.py [--root <repository root>]
Each fault is printed as `path:1: message` and the exit status is 1 when there is any.

A piece that is built and tested beside its fakes but that nothing of the client includes shows the member
nothing, and every test of it still passes; the container's seams test catches an empty provider, not a
piece that no provider or screen makes. The rule:

    Every header under app/ and foundation/ is included by a product file other than its own source
    (x.cpp beside x.h), or it is named in UNREACHED with the reason it stays so.

Product files are the C++ sources and headers of app/, foundation/, runner/ and halvoren_api/ that are not
tests or their helpers (a name with `_test` or `_testing` in it: x_test.cpp, x_test_support.h,
x_test_fixture.h, x_tester.h, x_testing.h; fake_x.h; anything under a `testing/` folder), and the code the
generators of tools/ write into the build (tools/*_generator.py: the text catalogue, the database's tables,
the REST API), read from the `#include "..."` lines they emit. Everything of tests/, bench/ and tools/ else
(the gallery too) is no product code. Test helpers are no product pieces either, so their own headers are not
held to the rule. An include in a comment does not count (a line that starts with `//` or lies inside
`/* */`). A listed header that product code includes now is a fault as well, so that the list only shrinks.
"""

import os
import re
import sys

from tree_check import cpp_sources, read, run_check, walk

HEADER_FOLDERS = ("app", "foundation")
PRODUCT_FOLDERS = ("app", "foundation", "runner", "halvoren_api")
INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
BLOCK_COMMENT_RE = re.compile(r"/\*.*?\*/", re.S)
TEST_NAME_RE = re.compile(r"(?:^fake_|_test)")
# An emitted include, its folder written out or taken from a constant of the generator: "{DB_DIR}/x.h".
GENERATED_INCLUDE_RE = re.compile(r'#include \\?"(?:\{(?P<constant>[A-Z_]+)\}/)?(?P<path>[\w/.]+\.h)\\?"')

# The headers that no product file includes, each with why: a platform's inert stand-in, a model that nothing
# reads yet. Take a line off once its header is included.
UNREACHED = {
    # path: why it stays unreached
    # A platform's inert stand-in.
    "app/core/motion/edge_haptic_scroll_listener.h":
        "a desktop has no haptics, so a tick at a list's edge would do nothing; no list carries the listener",
    "app/core/navigation/router_extra_codec.h":
        "the desktop router keeps its stack in memory; no platform location history stores extras as plain data",
    "app/core/ui/toolbars/sliver_floating_top_bar_inset.h":
        "no desktop screen scrolls its list under a floating top bar: the bars stand above the lists",
    "app/core/ui/badges/module_tile.h":
        "the desktop shows the modules in the home shell's rail, with no grid of tiles; shown only in the gallery",
    # Test data that the gallery and the screens' tests share, and a test table's row.
    "app/features/tasks/presentation/duties/duty_preview_data.h": "sample duties for the gallery and the tests",
    "app/features/tasks/presentation/editor/task_editor_preview_data.h":
        "sample editor states for the gallery and the tests",
    "app/features/tasks/presentation/projects/project_preview_data.h":
        "sample projects for the gallery and the tests",
    "app/core/teams/data/team_refusal_case.h": "a row of the team features' test tables of refusals; tests only",
}


def is_test_file(path):
    return bool(TEST_NAME_RE.search(os.path.basename(path))) or "testing" in path.split("/")[:-1]


def generated_includes(text):
    """The headers a generator's emitted code includes."""
    constants = dict(re.findall(r'^([A-Z_]+) = "([^"]*)"', text, re.M))
    found = []
    for m in GENERATED_INCLUDE_RE.finditer(text):
        folder = constants.get(m.group("constant")) if m.group("constant") else None
        if m.group("constant") and folder is None:
            continue
        found.append(f"{folder}/{m.group('path')}" if folder else m.group("path"))
    return found


def includes_of(text):
    """The quoted includes of a C++ text, those in comments left out."""
    return INCLUDE_RE.findall(BLOCK_COMMENT_RE.sub(lambda m: "\n" * m.group(0).count("\n"), text))


def own_source(header):
    return header[: -len(".h")] + ".cpp"


def check(root, unreached=None):
    unreached = UNREACHED if unreached is None else unreached
    includers = {}  # header -> product files that include it
    headers = []
    for path in cpp_sources(root, PRODUCT_FOLDERS):
        if is_test_file(path):
            continue
        if path.endswith(".h") and path.split("/")[0] in HEADER_FOLDERS:
            headers.append(path)
        for include in includes_of(read(root, path)):
            if include != path:
                includers.setdefault(include, set()).add(path)
    for path in walk(root, ("tools",)):
        if re.fullmatch(r"tools/\w+_generator\.py", path):
            for include in generated_includes(read(root, path)):
                includers.setdefault(include, set()).add(path)
    faults = []
    for header in headers:
        reached = bool(includers.get(header, set()) - {own_source(header)})
        if header in unreached:
            if reached:
                faults.append(f"{header}:1: is included by {sorted(includers[header] - {own_source(header)})[0]} "
                              "now: take it off UNREACHED in tools/check_reach.py")
            continue
        if not reached:
            but = " but its own source" if own_source(header) in includers.get(header, ()) else ""
            faults.append(f"{header}:1: no product file includes it{but}, so the client never reaches what it "
                          "declares: include it where the client should use it, or name it in UNREACHED of "
                          "tools/check_reach.py with the reason it stays unreached")
    for header in sorted(set(unreached) - set(headers)):
        faults.append(f"{header}:1: is named in UNREACHED of tools/check_reach.py but is no header of "
                      "app/ or foundation/ any more: take it off")
    return faults, len(headers)


def main(argv=None):
    return run_check(argv, __doc__, check,
                     lambda count, faults: f"reach check: {count} product headers, {faults} faults")


if __name__ == "__main__":
    sys.exit(main())
