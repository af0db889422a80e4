#!/usr/bin/env python3
"""Fails when a screen builds a part again by hand instead of through the kit that keeps the keyboard.

Run by the tests (ctest case `check_rebuilt_parts`) on the whole tree; by hand:
    python3 tools/check_rebuilt_parts.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

Where the keyboard lands when a part under it is built again, hidden or closed is decided in one place, the
kit (app/core/ui/common/keyboard_home.h, rebuilt_part.h): RebuiltPart and replaceScrollPage give the keyboard
to the new control of the same name before the old part hides, and never let a reader hear a control on its
way out or the window's first control. A screen that does the same by hand misses some of it (the old part
hidden first, its names still found, the keyboard given to a nameless holder on the way). The rule, for each
function of a product source of app/ (tests left out):

    It does not clear the names of a part it replaces (`setObjectName(QString())`): RebuiltPart does.
    It does not take a scroll area's page (`takeWidget()`) nor set one again outside the constructor
    (`area_->setWidget(page)` in a render or rebuild): replaceScrollPage does.
    It does not note or look up the keyboard's control by name (`focusKeyWithin`, `focusTargetNamed`):
    RebuiltPart::handBack and giveKeyboard do.
    It does not link controls in the window's Tab chain by hand (`setTabOrder`): takeTabChainPlace
    (app/core/ui/common/tab_chain_place.h) puts a part where it stands in the widget tree, which is where it
    is drawn, so that Tab visits a screen's parts in the order a person sees them.
    It does not delete widgets and then give the keyboard by hand (`deleteLater()` or `delete` with
    `setFocus(`): drop() and the watcher do.
    A press handler (`mousePressEvent`) does not take the keyboard away by hand (`clearFocus()`):
    dropKeyboardOnPressBeside (app/core/ui/inputs/press_beside_controls.h) does, and only for a press beside
    every control; the kit's buttons let their press through to the page, and the keyboard taken there would
    be given on to a control that the button's action may make nameless.

The kit's own files (KIT) make the rule. BY_HAND names, with the reason, the functions that still do one of
these; the list only shrinks: a listed function that no longer does is a fault too, so that its entry goes.
"""

import re
import sys

from tree_check import cpp_sources, faults_outside_list, read, run_check, strip_comments_and_literals

SOURCE_FOLDERS = ("app",)

# The files that make the rule, and why they may do what the rule refuses elsewhere.
KIT = {
    "app/core/ui/common/rebuilt_part.cpp": "RebuiltPart and replaceScrollPage themselves",
    "app/core/ui/common/rebuilt_scroll_page.cpp": "the kit's page built again on each view, through RebuiltPart",
    "app/core/ui/common/keyboard_home.cpp": "the watcher that gives the keyboard its home",
    "app/core/ui/common/focus_ring.cpp": "defines focusKeyWithin and focusTargetNamed",
    "app/core/ui/common/tab_chain_place.cpp": "takeTabChainPlace itself, which links a part where it stands",
    "app/core/ui/inputs/press_beside_controls.cpp": "takes the keyboard away for a press beside every control",
    "app/core/ui/common/scroll_page.cpp": "sets the page of the kit's scroll areas, which replaceScrollPage uses",
    "app/core/ui/overlay/modal_layer.cpp": "a layer that closes gives the keyboard back to its opener by name",
    "app/core/navigation/view/page_stack_view.cpp": "a page over another closes: the one under it takes the keyboard "
                                                    "its control had",
    "app/core/navigation/panes/master_detail_frame.cpp": "the master-detail frame keeps the keyboard on the row "
                                                         "that opened the detail",
}

# (path, function) -> why it still builds its part by hand: the few that keep the keyboard in a way of their own,
# and those made before the kit's way, to move to it.
BY_HAND = {
    ("app/features/home/presentation/home_shell_screen.cpp",
     "HomeShellScreen::handOverKeyboard"):
        "hands that kept keyboard to the next section's control of the same name once it has shown",
    ("app/features/home/presentation/home_shell_screen.cpp",
     "SlotHost::setContent"):
        "the shell's section slot keeps the keyboard, out of sight, on the section that leaves until the next "
        "section has shown, which no rebuilt part can hold meanwhile",
}

SIGNATURES = (
    (re.compile(r"\bsetObjectName\s*\(\s*(?:QString\s*\(\s*\)|\{\s*\})\s*\)"),
     "clears the names of a part it replaces: build it again through RebuiltPart (rebuilt_part.h)"),
    (re.compile(r"\btakeWidget\s*\("),
     "takes a scroll area's page to put another: use replaceScrollPage (rebuilt_part.h)"),
    (re.compile(r"\b(?:focusKeyWithin|focusTargetNamed)\s*\("),
     "notes or finds the keyboard's control by name by hand: RebuiltPart's handBack or giveKeyboard "
     "(rebuilt_part.h, keyboard_home.h) give it"),
    (re.compile(r"\bsetTabOrder\s*\("),
     "links controls in the window's Tab chain by hand, wherever they are drawn: takeTabChainPlace "
     "(tab_chain_place.h) puts a part, or a run of controls of which one at a time takes Tab, where it stands"),
)
# A page set on a member scroll area (or on the area itself) again, after the constructor.
SET_PAGE_RE = re.compile(r"(?:\b\w+_\s*->\s*|(?<![\w.>])(?:this\s*->\s*)?)setWidget\s*\(")
DELETES_RE = re.compile(r"\bdeleteLater\s*\(|\bqDeleteAll\s*\(")
SET_FOCUS_RE = re.compile(r"\bsetFocus\s*\(")
CLEAR_FOCUS_RE = re.compile(r"\bclearFocus\s*\(")
BLOCK_HEAD_RE = re.compile(r"^\s*(?:namespace|class|struct|union|enum|extern)\b")
CLASS_HEAD_RE = re.compile(
    r"^\s*(?:template\s*<[^{]*>\s*)?(?:class|struct)\s+(?:\w+\s+)*?(?:[\w:]+::)?(\w+)\s*(?:final\s*)?(?::(?!:)[^{]*)?$")
PREPROCESSOR_RE = re.compile(r"^\s*#.*$", re.MULTILINE)
# A function's body opens after its parameters and what may follow them (const, override, an initialiser
# list ending in `)` or `}`, a trailing return type).
FUNCTION_END_RE = re.compile(r"(?:\)|\bconst|\boverride|\bfinal|\bnoexcept|\bmutable|->\s*[\w:<>*&\s]+)\s*$")
# The name of a function whose body opens: `Type Qualified::name(params) const override : init(…) {`.
FUNCTION_NAME_RE = re.compile(r"([A-Za-z_~][\w:~]*)\s*\(")


def functions(code):
    """(name, first line, body, offset) of each function defined in `code`, a text without comments and
    literals, its name qualified by the class it is written in; lambdas and local classes stay in the body of
    the function they are written in."""
    found = []
    blocks = []  # for each open brace outside a function: "init" (a braced initialiser) or a class's name or ""
    start = 0  # where the text before the next block begins
    body_depth = None
    body_start = 0
    name = ""
    depth = 0
    for i, c in enumerate(code):
        if c == ";" and body_depth is None:
            start = i + 1
        if c == "{":
            if body_depth is None:
                head = PREPROCESSOR_RE.sub("", code[start:i])
                kind = ""
                if m := CLASS_HEAD_RE.match(head):
                    kind = m.group(1)
                elif BLOCK_HEAD_RE.match(head):
                    kind = ""
                elif FUNCTION_END_RE.search(head):
                    paren = head.find("(")
                    names = FUNCTION_NAME_RE.findall(head[:paren + 1])
                    name = names[-1] if names else ""
                    owner = next((b for b in reversed(blocks) if b not in ("", "init")), "")
                    if owner and "::" not in name:
                        name = owner + "::" + name
                    body_depth = depth
                    body_start = i
                else:
                    kind = "init"
                if body_depth is None:
                    blocks.append(kind)
                    if kind != "init":
                        start = i + 1
            depth += 1
        elif c == "}":
            depth -= 1
            if body_depth is not None:
                if depth == body_depth:
                    found.append((name, code.count("\n", 0, body_start) + 1, code[body_start:i + 1], body_start))
                    body_depth = None
                    start = i + 1
            elif blocks and blocks.pop() != "init":
                start = i + 1
    return found


def is_constructor(name):
    parts = name.split("::")
    return len(parts) >= 2 and parts[-1].lstrip("~") == parts[-2]


def faults_in(code):
    """(function, line, message) of each way a function of `code` builds a part again by hand."""
    out = []
    for name, _, body, offset in functions(code):
        if "~" in name:
            continue  # a destructor builds nothing again
        def line_of(pos):
            return code.count("\n", 0, offset + pos) + 1
        for pattern, message in SIGNATURES:
            if m := pattern.search(body):
                out.append((name, line_of(m.start()), message))
        if not is_constructor(name) and (m := SET_PAGE_RE.search(body)):
            out.append((name, line_of(m.start()), "sets a scroll area's page again after it was built: use "
                        "replaceScrollPage (rebuilt_part.h), which keeps the keyboard on the new page"))
        if name.split("::")[-1] == "mousePressEvent" and (m := CLEAR_FOCUS_RE.search(body)):
            out.append((name, line_of(m.start()), "takes the keyboard away at a press by hand, also at a press on "
                        "a button that lets it through: use dropKeyboardOnPressBeside (press_beside_controls.h)"))
        deletes, focus = DELETES_RE.search(body), SET_FOCUS_RE.search(body)
        if deletes and focus:
            out.append((name, line_of(focus.start()), "deletes widgets and gives the keyboard by hand: build the "
                        "part again through RebuiltPart, whose drop() gives the keyboard its home"))
    return out


def check(root, by_hand=None):
    by_hand = BY_HAND if by_hand is None else by_hand
    sources = [path for path in cpp_sources(root, SOURCE_FOLDERS)
               if path.endswith(".cpp") and not (path.endswith("_test.cpp") or "_testing" in path or path in KIT)]
    found = ((path, name, line, message)
             for path in sources
             for name, line, message in faults_in(strip_comments_and_literals(read(root, path))))
    faults = faults_outside_list(found, by_hand, lambda path, name: f"{name} no longer builds a part by hand: "
                                 "take it out of BY_HAND in tools/check_rebuilt_parts.py")
    return faults, len(sources)


def main(argv=None):
    return run_check(argv, __doc__, check, lambda count, faults: f"rebuilt-parts check: {count} sources, "
                     f"{faults} parts built again by hand")


if __name__ == "__main__":
    sys.exit(main())
