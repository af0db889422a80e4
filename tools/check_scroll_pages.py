#!/usr/bin/env python3
"""Fails when a scroll area is handed its page by hand instead of through the kit that keeps the page unfilled.

Run by the tests (ctest case `check_scroll_pages`) on the whole tree; by hand:
    python3 tools/check_scroll_pages.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

QScrollArea::setWidget turns the page's background filling on, and the page then fills itself with the
application palette's window colour, which is light in either theme: in the dark theme a strip of chips or a
list sits on a light band across the pane. The kit hands a page over in one place, setScrollPageWidget()
(app/core/ui/common/scroll_page.h; makeScrollPage() and replaceScrollPage() go through it), which keeps the
page unfilled so that the screen's own background shows through; a page that must show a surface of its own
paints it. The rule, for each product source of app/ (tests left out): no call of `setWidget(page)` with the
page as its only argument (a form layout's `setWidget(row, role, widget)` is another thing).

BY_HAND names, with the reason, the functions that still do so; the list only shrinks: a listed function that
no longer does is a fault too, so that its entry goes.
"""

import re
import sys

from check_rebuilt_parts import functions
from tree_check import cpp_sources, faults_outside_list, read, run_check, strip_comments_and_literals

SOURCE_FOLDERS = ("app",)

# The file that makes the rule.
KIT = {
    "app/core/ui/common/scroll_page.cpp": "setScrollPageWidget itself",
}

# (path, function) -> why it still hands its page over by hand. None does: a page built again goes through
# replaceScrollPage, a page set once through setScrollPageWidget.
BY_HAND = {}

SET_WIDGET_RE = re.compile(r"(?<![\w])setWidget\s*\(")


def arguments_of(code, open_paren):
    """How many arguments the call whose `(` is at `open_paren` passes."""
    depth, commas, empty = 0, 0, True
    for c in code[open_paren:]:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                break
        elif c == "," and depth == 1:
            commas += 1
        elif not c.isspace():
            empty = False
    return 0 if empty else commas + 1


def calls_in(code):
    """(function, line) of each call handing a scroll area its page in `code`, a text without comments and
    literals."""
    bodies = functions(code)
    out = []
    for m in SET_WIDGET_RE.finditer(code):
        if arguments_of(code, m.end() - 1) != 1:
            continue
        name = next((n for n, _, body, offset in bodies if offset <= m.start() < offset + len(body)), "")
        out.append((name, code.count("\n", 0, m.start()) + 1))
    return out


def check(root, by_hand=None):
    by_hand = BY_HAND if by_hand is None else by_hand
    sources = [path for path in cpp_sources(root, SOURCE_FOLDERS)
               if not (path.endswith("_test.cpp") or "_testing" in path or path in KIT)]
    found = ((path, name, line, "hands a scroll area its page with setWidget(), which fills the page with the "
              "window colour (light in either theme): use setScrollPageWidget (scroll_page.h)")
             for path in sources
             for name, line in calls_in(strip_comments_and_literals(read(root, path))))
    faults = faults_outside_list(found, by_hand, lambda path, name: f"{name} no longer hands a page over by "
                                 "hand: take it out of BY_HAND in tools/check_scroll_pages.py")
    return faults, len(sources)


def main(argv=None):
    return run_check(argv, __doc__, check, lambda count, faults: f"scroll-pages check: {count} sources, "
                     f"{faults} pages handed over by hand")


if __name__ == "__main__":
    sys.exit(main())
