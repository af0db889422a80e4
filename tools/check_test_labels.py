#!/usr/bin/env python3
"""Fails when a test source waits in real time without the ctest label that says so.

Run by the tests (ctest case `check_test_labels`) on the whole tree; by hand:
    python3 tools/check_test_labels.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

`ctest -L realtime` runs, and repeats under load, every test that depends on real time; a test that waits in
real time without the label would be left out of that run. The rule:

    A test source (*_test.cpp) whose code waits in real time carries a line `// ctest-label: <label> (why)`
    (cmake/HalvorenModule.cmake gives its suites that label).

A source waits in real time when its code (comments and string literals left out) calls one of REAL_WAITS
(spinUntil, QTest::qWait, QSignalSpy::wait, a QEventLoop of its own, the blocking waitFor... of Qt's sockets
and processes, a sleep, processEvents with WaitForMoreEvents), or includes a test helper header
(*_test_support.h, *_testing.h) that does, itself or through a helper header it includes (settleDatabase of
db_test_support.h waits for the database's thread, so every test on a real database carries the label). A
helper counts as a whole: a source that includes it for one fixture that never waits still carries the label,
which costs nothing more than its place in the realtime run.

runAsync and runTask without a FakeClock are not counted: they spin the real loop only until their own
coroutine ends, which on fakes is at once; a test whose coroutine awaits a real thread or socket reaches it
through a fixture that waits in one of the ways above (a database opened and settled, a server started).

Sources of a binary of their own (halvoren_tests() in their folder's CMakeLists.txt) are labelled there with
set_tests_properties(... LABELS ...) and are left to it.
"""

import os
import re
import sys

from tree_check import read, run_check, strip_comments_and_literals, walk

SOURCE_FOLDERS = ("foundation", "halvoren_api", "app", "runner", "tests", "tools", "bench")
TEST_SOURCE_SUFFIX = "_test.cpp"
HELPER_SUFFIXES = ("_test_support.h", "_testing.h")
LABEL_RE = re.compile(r"^// ctest-label: [a-z0-9_-]+", re.M)
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

# Calls that wait in real time, as regular expressions over code without comments and literals.
REAL_WAITS = [
    (r"\bspinUntil\s*\(", "spinUntil"),
    (r"\bqWait(For\w*)?\s*\(", "QTest::qWait"),
    (r"\b\w*[sS]py\w*\s*(\.|->)\s*wait\s*\(", "QSignalSpy::wait"),
    (r"\bQEventLoop\b(?!\s*::)", "a QEventLoop of its own"),
    (r"\bwaitFor(Connected|ReadyRead|BytesWritten|NewConnection|Disconnected|Finished|Started)\s*\(",
     "a blocking waitFor... of a socket or process"),
    (r"\b(msleep|usleep|sleep_for|sleep_until)\s*\(", "a sleep"),
    (r"\bWaitForMoreEvents\b", "processEvents(WaitForMoreEvents)"),
]


def real_waits(code):
    """(line, what) of each real-time wait in `code` (as strip_comments_and_literals gives it)."""
    found = []
    for pattern, what in REAL_WAITS:
        for m in re.finditer(pattern, code):
            found.append((code.count("\n", 0, m.start()) + 1, what))
    return sorted(found)


def own_binary_folders(root, paths):
    """Folders whose CMakeLists.txt makes a test binary of its own (labelled in that CMakeLists.txt)."""
    folders = set()
    for path in paths:
        if os.path.basename(path) == "CMakeLists.txt" and re.search(r"\bhalvoren_tests\s*\(", read(root, path)):
            folders.add(os.path.dirname(path))
    return folders


def check(root):
    paths = list(walk(root, SOURCE_FOLDERS))
    helpers = {p: read(root, p) for p in paths if p.endswith(HELPER_SUFFIXES)}
    helper_code = {p: strip_comments_and_literals(t) for p, t in helpers.items()}
    by_include_name = {p: p for p in helpers}

    waiting_helpers = {}  # helper -> why it waits

    def helper_waits(path, seen):
        if path in waiting_helpers:
            return waiting_helpers[path]
        if path in seen:
            return None
        seen.add(path)
        waits = real_waits(helper_code[path])
        why = f"{path}:{waits[0][0]} ({waits[0][1]})" if waits else None
        if not why:
            for include in INCLUDE_RE.findall(helpers[path]):
                if include in by_include_name and helper_waits(include, seen):
                    why = waiting_helpers[include]
                    break
        if why:
            waiting_helpers[path] = why
        return why

    for path in helpers:
        helper_waits(path, set())

    skipped = own_binary_folders(root, paths)
    faults = []
    checked = 0
    for path in paths:
        if not path.endswith(TEST_SOURCE_SUFFIX) or os.path.dirname(path) in skipped:
            continue
        checked += 1
        text = read(root, path)
        if LABEL_RE.search(text):
            continue
        waits = real_waits(strip_comments_and_literals(text))
        if waits:
            line, what = waits[0]
            faults.append(f"{path}:{line}: waits in real time ({what}) without a `// ctest-label: realtime (why)` line")
            continue
        for include in INCLUDE_RE.findall(text):
            if include in waiting_helpers:
                faults.append(f"{path}:1: includes {include}, which waits in real time ({waiting_helpers[include]}),"
                              " without a `// ctest-label: realtime (why)` line")
                break
    return faults, checked


def main(argv=None):
    return run_check(argv, __doc__, check, lambda checked, faults: f"test label check: {checked} test sources, "
                     f"{faults} waiting in real time without a label")


if __name__ == "__main__":
    sys.exit(main())
