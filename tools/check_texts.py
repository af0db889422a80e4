#!/usr/bin/env python3
"""Fails when a text is read other than through its topic's accessor.

Run by the tests (ctest case `check_texts`) on the whole tree; by hand:
    python3 tools/check_texts.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

A text lives in one file app/l10n/strings/<topic>.toml (a feature's or an area's; the kit's own controls in
kit.toml), and is read with that file's accessor, `<Topic>Strings::of(widget).<key>()` from
app/l10n/<topic>_strings.h. The whole catalogue's `AppLocalizations::of(widget)` would do as well, but a file
that reads it includes every key of every topic and is compiled again whenever any text is added; a second
mechanism beside the catalogue (`kitText(widget, english, russian)`) leaves a text out of the tables that both
languages are checked against. The rules, for C++ sources outside app/l10n (comments and string literals are
not read):

    `AppLocalizations::of` is not called: the message names the accessor of the key it reads, or
    textsLocaleName(widget) (app/l10n/texts_locale.h) where only the language was wanted. The files that
    still call it are listed in OF_ALLOWED with the reason; a listed file that no longer calls it is a fault
    too, so that the list only shrinks.

    `kitText` is not called.

    No product file (outside app/l10n, tests and benchmarks) includes the whole catalogue,
    app/l10n/app_localizations.h: it names every key, so each such file is compiled again whenever any text
    is added. A file reads its texts through the topics' headers; one that only passes the catalogue on (texts
    built outside a window hand `lookupAppLocalizations` or `localizationsOutsideScreens` to the accessors'
    constructors) needs no more than the class's name, which app/l10n/locale_resolution.h declares. The files
    that still include it are listed in INCLUDE_ALLOWED with the reason, and the list only shrinks.

    A line that is shown or said, in the code of the screens (a feature's presentation, the kit, the shared
    screens of app/core, app/main), does not put a name before words with ": " through operator+, operator%,
    an append or a list's join, or a "%1: %2" format: what someone else wrote, joined to other text, takes the order of the text around it
    (an override turns it, a Hebrew name swaps the digits after it, a line separator starts a line that
    reads as the client's own), and namedLine (app/l10n/received_text.h) sets each part apart. A catalogue
    text takes a name through an argument of kind "name" (tools/l10n_generator.py refuses a name declared
    "text"). The files that still join their own texts so are listed in COLON_JOINS_ALLOWED with how many
    joins and why; a file with more is a fault, and one with fewer too, so that the list only shrinks.
"""

import os
import re
import sys
import tomllib

from tree_check import read, run_check, strip_comments_and_literals, walk

SOURCE_FOLDERS = ("foundation", "app", "runner", "tests", "bench")
CATALOGUE_FOLDER = "app/l10n/"
STRINGS_FOLDER = "app/l10n/strings"
OF_RE = re.compile(r"\bAppLocalizations\s*::\s*of\s*\(")
KIT_TEXT_RE = re.compile(r"\bkitText\s*\(")
# The member read right after the call's closing parenthesis.
MEMBER_RE = re.compile(r"\s*\.\s*([A-Za-z_]\w*)\s*\(")
OF_ALLOWED = {
    # path: why it still calls AppLocalizations::of; remove a line once its file no longer does.
}
CATALOGUE_INCLUDE_RE = re.compile(r'^\s*#\s*include\s*[<"]app/l10n/app_localizations\.h[>"]', re.MULTILINE)
PRODUCT_FOLDERS = ("foundation/", "app/", "runner/")
INCLUDE_ALLOWED = {
    # path: why it still includes app/l10n/app_localizations.h; remove a line once its file no longer does.
}


# Where lines are shown or said: the screens' code.
SHOWN_FOLDERS = ("app/core/ui/", "app/core/teams/", "app/core/notifications/", "app/core/search/",
                 "app/core/navigation/", "app/main/", "app/market/", "app/splash/")
# A ": " literal, however the code spells it.
COLON_LITERAL = r'(?:u": "(?:_s)?|QStringLiteral\(": "\)|QLatin1String(?:View)?\(": "\)|QString\(": "\))'
# The literal joined on either side by operator+ or QStringBuilder's %, appended, prepended or joining a list,
# or a "%1: %2" format.
COLON_JOIN_RE = re.compile(
    rf'(?:\+=?|%)\s*{COLON_LITERAL}'
    rf'|{COLON_LITERAL}\s*[+%]'
    rf'|\.(?:append|prepend|join)\(\s*(?:{COLON_LITERAL}|": ")\s*\)'
    r'|"%\d: %\d"')
COLON_JOINS_ALLOWED = {
    # path: (how many joins, why they are not a name before someone's words)
    "app/features/chat/presentation/list_rows/chat_list_rows.cpp":
        (2, "\"Draft\" before the member's own draft"),
    "app/features/events/presentation/day_view/schedule_page_bars.cpp": (1, "two texts of the catalogue"),
    "app/features/calendar/presentation/widgets/calendar_recurrence_texts.cpp":
        (1, "the recurrence before the weekdays' names"),
    "app/features/groups/presentation/attendance/attendance_views.cpp":
        (1, "a meeting's date before its attendance mark, both the client's"),
    "app/features/events/presentation/public_page/public_event_header.cpp":
        (1, "the venue's caption before its address in an accessible name, which is said, not drawn"),
    "app/main/app_boot_steps.cpp": (1, "a start-up leg's name before its outcome, in the debug output"),
    "app/core/notifications/workspace_logo_mirror.cpp": (2, "a path before the system's error, in an exception"),
}


def is_shown_code(path):
    if not path.endswith((".h", ".cpp")) or path.endswith("_test.cpp"):
        return False
    if path.startswith("app/features/") and "/presentation/" in path:
        return True
    return path.startswith(SHOWN_FOLDERS)


def colon_joins(text):
    """The line numbers of the ": " joins in `text`, comment lines left out."""
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        code = line.split("//", 1)[0] if not line.lstrip().startswith("//") else ""
        found += [number] * len(COLON_JOIN_RE.findall(code))
    return found


def check_colon_joins(root, faults):
    joining = {}
    for path in walk(root, ("app",)):
        if not is_shown_code(path):
            continue
        lines = colon_joins(read(root, path))
        if lines:
            joining[path] = lines
    for path, lines in sorted(joining.items()):
        allowed = COLON_JOINS_ALLOWED.get(path, (0, ""))[0]
        if len(lines) > allowed:
            faults.append(f"{path}:{lines[allowed]}: a name and what follows it joined by \": \" in code: "
                          "join who wrote and what they wrote with namedLine(name, text) "
                          "(app/l10n/received_text.h), which sets each apart as a run of its own, or put the "
                          "line in the catalogue with the name as an argument of kind \"name\"")
    for path, (count, _) in sorted(COLON_JOINS_ALLOWED.items()):
        if len(joining.get(path, [])) < count:
            faults.append(f"{path}:1: joins fewer texts by \": \" than COLON_JOINS_ALLOWED says ({count}): "
                          "lower or remove its line in tools/check_texts.py")


def accessor_class(topic):
    """share gives ShareStrings, auth_signin AuthSigninStrings (as tools/l10n_generator.py names them)."""
    return "".join(part[:1].upper() + part[1:] for part in topic.split("_") if part) + "Strings"


def topics_of_keys(root):
    """key -> topic (the stem of its .toml file) of every text in app/l10n/strings."""
    folder = os.path.join(root, STRINGS_FOLDER)
    topics = {}
    if not os.path.isdir(folder):
        return topics
    for name in sorted(os.listdir(folder)):
        if name.endswith(".toml"):
            with open(os.path.join(folder, name), "rb") as f:
                for key in tomllib.load(f):
                    topics[key] = name[:-len(".toml")]
    return topics


def closing_paren(code, start):
    """The index after the parenthesis that closes the one before `start`, or len(code)."""
    depth = 1
    for i in range(start, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def advice(code, call, topics):
    """What to write instead of the AppLocalizations::of call that `call` (an OF_RE match) found."""
    member = MEMBER_RE.match(code, closing_paren(code, call.end()))
    if member and member.group(1) == "localeName":
        return "read the language with textsLocaleName(widget) (app/l10n/texts_locale.h)"
    if member and member.group(1) in topics:
        topic = topics[member.group(1)]
        return (f"read it with {accessor_class(topic)}::of(widget).{member.group(1)}() "
                f"(app/l10n/{topic}_strings.h, from {STRINGS_FOLDER}/{topic}.toml)")
    return ("read each text with the accessor of its topic, <Topic>Strings::of(widget).<key>() "
            f"(app/l10n/<topic>_strings.h, one per {STRINGS_FOLDER}/<topic>.toml), and hand a helper the "
            "accessor it reads")


def is_product(path):
    """A source the client is built from: not the catalogue's own, nor a test's or a test helper's."""
    name = os.path.basename(path)
    return path.startswith(PRODUCT_FOLDERS) and "_test" not in name and "testing" not in name


def check(root):
    topics = topics_of_keys(root)
    faults = []
    calling = set()
    including = set()
    for path in walk(root, SOURCE_FOLDERS):
        if not path.endswith((".h", ".cpp")) or path.startswith(CATALOGUE_FOLDER):
            continue
        text = read(root, path)
        if is_product(path):
            for include in CATALOGUE_INCLUDE_RE.finditer(text):
                including.add(path)
                if path in INCLUDE_ALLOWED:
                    continue
                line = text.count("\n", 0, include.start()) + 1
                faults.append(f"{path}:{line}: includes the whole catalogue, app/l10n/app_localizations.h, so it is "
                              "compiled again whenever any text is added: include the header of each topic it "
                              "reads (app/l10n/<topic>_strings.h), and where it only passes the catalogue on, "
                              "the declaration in app/l10n/locale_resolution.h is enough")
        if "AppLocalizations" not in text and "kitText" not in text:
            continue
        code = strip_comments_and_literals(text)
        for call in OF_RE.finditer(code):
            calling.add(path)
            if path in OF_ALLOWED:
                continue
            line = code.count("\n", 0, call.start()) + 1
            faults.append(f"{path}:{line}: AppLocalizations::of reads the whole catalogue, and its file is "
                          f"compiled again whenever any text is added: {advice(code, call, topics)}")
        for call in KIT_TEXT_RE.finditer(code):
            line = code.count("\n", 0, call.start()) + 1
            faults.append(f"{path}:{line}: kitText keeps a text outside the catalogue: put it in "
                          f"{STRINGS_FOLDER}/kit.toml (or its feature's topic) with both languages and read "
                          "it with KitStrings::of(widget)")
    for path in sorted(set(OF_ALLOWED) - calling):
        faults.append(f"{path}:1: no longer calls AppLocalizations::of: remove its line from OF_ALLOWED in "
                      "tools/check_texts.py")
    for path in sorted(set(INCLUDE_ALLOWED) - including):
        faults.append(f"{path}:1: no longer includes app/l10n/app_localizations.h: remove its line from "
                      "INCLUDE_ALLOWED in tools/check_texts.py")
    check_colon_joins(root, faults)
    return faults, len(calling)


def main(argv=None):
    return run_check(argv, __doc__, check, lambda calling, faults: f"texts check: {calling} file(s) call "
                     f"AppLocalizations::of ({len(OF_ALLOWED)} listed), {faults} fault(s)")


if __name__ == "__main__":
    sys.exit(main())
