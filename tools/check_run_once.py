#!/usr/bin/env python3
"""Fails when a function that registers screens does not carry HALVOREN_RUN_ONCE.

Run by the tests (ctest case `check_run_once`) on the whole tree; by hand:
    python3 tools/check_run_once.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

A screen registration (`registerSongsDetailScreens(AppScreenRegistry& registry)`, a feature's
`register<Feature>Screens` in app/main) runs once, while the client starts. HALVOREN_RUN_ONCE
(foundation/di/run_once.h) lets the compiler place such functions together, away from the code that runs again
and again, so that a start maps a few pages for all of them instead of one or more pages of each feature; one
registration without it brings its feature's pages back into the start. The rule:

    A function with an `AppScreenRegistry&` parameter carries HALVOREN_RUN_ONCE (or HALVOREN_RUN_ONCE_WHOLE)
    on its declaration in a header, or on its definition when no header declares it (a helper of one .cpp).

Test sources (*_test.cpp) are left out: their registrations never run in the client.
"""

import bisect
import re
import sys

from tree_check import cpp_sources, read, run_check, strip_comments_and_literals

SOURCE_FOLDERS = ("foundation", "app", "runner", "tests")
# A function's name and its parameter list holding an AppScreenRegistry reference, then its body or its end.
FUNCTION_RE = re.compile(r"\b([A-Za-z_]\w*)\s*\(([^(){};]*\bAppScreenRegistry\s*&[^(){};]*)\)\s*(?:const\s*)?[{;]")
# Where the declaration that ends at a function's name starts: after the previous statement, block or label.
DECLARATION_START_RE = re.compile(r"[;{}]|\b(?:public|protected|private)\s*:(?!:)")
MARK_RE = re.compile(r"\bHALVOREN_RUN_ONCE(?:_WHOLE)?\b")


def registrations(code):
    """(name, line, marked) of each function in `code` (without comments and literals) that takes the registry."""
    found = []
    ends = [b.end() for b in DECLARATION_START_RE.finditer(code)]
    for m in FUNCTION_RE.finditer(code):
        before = bisect.bisect_right(ends, m.start()) - 1
        declaration = code[ends[before] if before >= 0 else 0:m.start()]
        found.append((m.group(1), code.count("\n", 0, m.start()) + 1, bool(MARK_RE.search(declaration))))
    return found


def check(root):
    by_path = {}
    for path in cpp_sources(root, SOURCE_FOLDERS):
        if path.endswith("_test.cpp"):
            continue
        text = read(root, path)
        by_path[path] = registrations(strip_comments_and_literals(text)) if "AppScreenRegistry" in text else []
    declared_in_headers = {name for path, found in by_path.items() if path.endswith(".h") for name, _, _ in found}
    faults = []
    count = 0
    for path, found in by_path.items():
        for name, line, marked in found:
            if path.endswith(".cpp") and name in declared_in_headers:
                continue  # the header's declaration carries the mark
            count += 1
            if not marked:
                faults.append(f"{path}:{line}: {name} registers screens and runs once, as the client starts: "
                              "declare it `HALVOREN_RUN_ONCE void " + name + "(AppScreenRegistry& registry);` "
                              "(foundation/di/run_once.h)")
    return faults, count


def main(argv=None):
    return run_check(argv, __doc__, check, lambda count, faults: f"run-once check: {count} screen registrations, "
                     f"{faults} without HALVOREN_RUN_ONCE")


if __name__ == "__main__":
    sys.exit(main())
