#!/usr/bin/env python3
"""Finds the providers whose default is empty: the seams that the client's container must fill.

A provider is a seam when the recipe it is defined with gives an empty value: nothing (a no-op), null, none,
an empty set or list, zero or false, a default-made value of a class (`SomeCallback()`, `SomeFacts{}`), a
callable that does nothing or gives an empty value (`[] {}`, `[](QWidget*) -> QWidget* { return nullptr; }`),
a value made of such a callable (`Opener([](QWidget*) {})`, `ArchiveListRefresh([] {})`), an empty container
or registry (`std::make_shared<const std::vector<PaneRoute>>()`, `std::make_shared<HomePaneRegistry>()`), or
an object that stands in for a missing service (`std::make_shared<NoopShareIntentSource>()`, the Inert/Noop/
Null/Unavailable/Silent/Logging/Passthrough/Unauthenticated/Empty/InMemory classes); or when the recipe only
throws (a FutureProvider whose default says it is not wired). The recipe is the lambda given to
`Provider<T>::autoDispose/keepAlive(name, recipe)`, to a `FutureProvider<T>` or to a `ProviderFamily<T, Arg>`
(`Family<Provider<T>, Arg>`) the same way, or a function of the same file named there whose body is one
`return` of such a value (or one `throw`). A provider made by a helper of the same file that is handed its
name (`emptyBannerSlot(u"churchInviteBannerBuilderProvider"_s)`, the helper returning
`Provider<T>::keepAlive(name, recipe)`) is judged by the helper's recipe. Sources of tests are not read.

    python3 tools/seam_finder.py --root .                  # prints "name<TAB>file:line<TAB>default"
    python3 tools/seam_finder.py --root . --emit seams.inc # the same as C++ initialisers, for a test

The test over the client's container (app/main/client_seams_test.cpp) reads the emitted list, so that a new
seam is held to be wired or named with its reason without anyone having to register it.
"""

from __future__ import annotations

import argparse
import pathlib
import re
import sys
from dataclasses import dataclass

SOURCE_FOLDERS = ("app", "foundation")

# The start of a definition: a plain provider, or a family of plain providers, with its name.
DEFINITION = re.compile(
    r"(?<![A-Za-z_])(?:foundation::)?(?P<kind>ProviderFamily|Provider|Family|FutureProvider|FutureFamily)\s*<"
)
NAME_FORM = r'\s*(?:QStringLiteral\(\s*"(?P<a>\w+)"\s*\)|u"(?P<b>\w+)"_s)\s*'
NAME = re.compile(NAME_FORM + ",")
LAMBDA = re.compile(
    r"^\[[^\]]*\]\s*\((?P<params>[^)]*)\)\s*(?:mutable\s*)?(?:->\s*[^{]+)?\{(?P<body>.*)\}$", re.S
)
RETURN = re.compile(r"^\s*(?:return\s+(?P<value>.*?)\s*;)?\s*$", re.S)
# A body that does nothing but throw (a coroutine's unreachable co_return after it aside).
THROW_ONLY = re.compile(r"^\s*throw\b.*?;\s*(?:co_return\b[^;]*;)?\s*$", re.S)
# A provider made by a helper that is handed its name: `Provider<T> helper(const QString& name) {`.
NAMED_HELPER = re.compile(
    r"(?:foundation::)?Provider\s*<[^;{]*>\s+(?P<fn>[A-Za-z_]\w*)\s*\(\s*const\s+QString\s*&\s*(?P<param>\w+)\s*\)\s*\{"
)
# An empty container or registry made const: nothing can fill it later, so it stays empty until overridden (a
# registry made to be filled, `std::make_shared<ScrollToTopRegistry>()`, is no seam).
EMPTY_CONTAINER = re.compile(
    r"^std::make_shared<const\s+(?:(?:std::(?:vector|map|unordered_map|set|unordered_set|deque|list)|"
    r"QList|QVector|QHash|QMap|QSet|QMultiHash)\s*<.*>|QStringList|(?:[\w:]*::)?\w*Registry)>\(\)$",
    re.S,
)
STAND_IN = re.compile(
    r"^std::make_shared<(?:[\w:]*::)?(?:Inert|Noop|Null|Unavailable|Silent|Logging|Passthrough|"
    r"Unauthenticated|Empty|InMemory)\w*>\(\)$"
)
EMPTY_WORDS = {"{}", "std::nullopt", "nullptr", "0", "false", "QString()", "QStringList()"}
EMPTY_STD = {"std::optional", "std::shared_ptr", "std::unique_ptr", "std::function", "std::exception_ptr"}
# A value made with nothing: `T()` / `T{}`, or with one callable: `T([](int) {})` (judged by is_empty_callable).
MADE_EMPTY = re.compile(r"^(?P<type>[\w:]+)(?:<.*>)?\s*(?:\(\s*\)|\{\s*\})$", re.S)
MADE_OF_ONE = re.compile(r"^(?P<type>[\w:]+)(?:<.*>)?\s*\((?P<argument>\s*\[.*)\)$", re.S)


@dataclass(frozen=True)
class Seam:
    name: str
    path: str
    line: int
    default: str


def _closing(text: str, start: int, open_char: str, close_char: str) -> int:
    """The index of the bracket that closes the one opened just before `start` (strings skipped)."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == "'":
            i += 1
            while i < len(text) and text[i] != "'":
                i += 2 if text[i] == "\\" else 1
        elif c == open_char:
            depth += 1
        elif c == close_char:
            if depth == 0:
                return i
            depth -= 1
        i += 1
    return len(text)


def _argument_end(text: str, start: int) -> int:
    """Where the argument starting at `start` ends: the comma or closing parenthesis at its own depth."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            quote = c
            i += 1
            while i < len(text) and text[i] != quote:
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif c == "," and depth == 0:
            return i
        i += 1
    return len(text)


def _callable_body(value: str) -> str | None:
    """The body of a lambda `[captures](params) mutable -> R { body }` that is the whole of `value`."""
    value = value.strip()
    if not value.startswith("["):
        return None
    i = _closing(value, 1, "[", "]") + 1
    while i < len(value) and value[i].isspace():
        i += 1
    if i < len(value) and value[i] == "(":
        i = _closing(value, i + 1, "(", ")") + 1
    brace = value.find("{", i)
    if brace < 0 or not re.fullmatch(r"\s*(?:mutable\s*)?(?:->[^{]*)?", value[i:brace]):
        return None
    end = _closing(value, brace + 1, "{", "}")
    if value[end + 1 :].strip():
        return None
    return value[brace + 1 : end]


def is_empty_callable(value: str) -> bool:
    """A lambda that does nothing, or only gives an empty value."""
    body = _callable_body(value)
    if body is None:
        return False
    returned = RETURN.match(body)
    if not returned:
        return False
    return returned.group("value") is None or is_empty_value(returned.group("value"))


def is_empty_value(value: str) -> bool:
    value = " ".join(value.split())
    if value in EMPTY_WORDS or STAND_IN.match(value) or EMPTY_CONTAINER.match(value):
        return True
    if value.startswith("std::make_shared"):
        return False
    if is_empty_callable(value):
        return True
    match = MADE_EMPTY.match(value)
    if not match:
        match = MADE_OF_ONE.match(value)
        if not match or not is_empty_callable(match.group("argument")):
            return False
    head = match.group("type")
    if head in EMPTY_STD:
        return True
    last = head.split("::")[-1]
    return last[:1].isupper()


def _body_default(body: str, future: bool) -> str | None:
    """The empty default a recipe's body gives: '{no-op}', the empty value, or none. A future's value is what it
    completes with, so its only empty default is one that throws ('{throws}'); a plain provider that throws is
    one that a screen overrides in its own scope, no seam of the container."""
    if future:
        return "{throws}" if THROW_ONLY.match(body) else None
    returned = RETURN.match(body)
    if not returned:
        return None
    value = returned.group("value")
    if value is None:
        return "{no-op}"
    return " ".join(value.split()) if is_empty_value(value) else None


def _lambda_default(recipe: str, future: bool = False) -> str | None:
    """The empty default a lambda recipe gives, none when it gives another."""
    match = LAMBDA.match(recipe)
    if not match or not re.search(r"\bRef\b", match.group("params")):
        return None
    return _body_default(match.group("body"), future)


def _function_default(recipe: str, text: str, future: bool = False) -> str | None:
    """The empty default of a function recipe (`&watchX` or `watchX`) defined in the same file."""
    match = re.fullmatch(r"&?\s*(?P<fn>[A-Za-z_]\w*)", recipe)
    if not match:
        return None
    definition = re.search(
        r"\b" + re.escape(match.group("fn")) + r"\s*\((?P<params>[^)]*\bRef\b[^)]*)\)\s*(?:->\s*[^{;]+)?\{",
        text,
    )
    if not definition:
        return None
    end = _closing(text, definition.end(), "{", "}")
    return _body_default(text[definition.end() : end], future)


def _helper_seams(text: str, path: str) -> list[Seam]:
    """The providers made by a helper of the file that is handed their name, when its recipe is empty."""
    found: list[Seam] = []
    for helper in NAMED_HELPER.finditer(text):
        end = _closing(text, helper.end(), "{", "}")
        made = re.match(
            r"\s*return\s+(?:foundation::)?(?:Provider|FutureProvider)\s*<.*?>\s*::\s*(?:autoDispose|keepAlive)\s*\(\s*"
            + re.escape(helper.group("param"))
            + r"\s*,",
            text[helper.end() : end],
            re.S,
        )
        if not made:
            continue
        start = helper.end() + made.end()
        recipe = text[start : _argument_end(text, start)].strip()
        default = _lambda_default(recipe) or _function_default(recipe, text)
        if default is None:
            continue
        for call in re.finditer(r"\b" + re.escape(helper.group("fn")) + r"\s*\(" + NAME_FORM + r"\)", text):
            name = call.group("a") or call.group("b")
            found.append(Seam(name, path, text.count("\n", 0, call.start()) + 1, default))
    return found


def seams_of_text(text: str, path: str) -> list[Seam]:
    found: list[Seam] = []
    for definition in DEFINITION.finditer(text):
        close = _closing(text, definition.end(), "<", ">")
        template = text[definition.end() : close]
        if definition.group("kind") == "Family" and not re.match(r"\s*(?:foundation::)?Provider\s*<", template):
            continue
        rest = re.match(r">\s*::\s*(?:autoDispose|keepAlive)\s*\(", text[close:])
        if not rest:
            continue
        named = NAME.match(text, close + rest.end())
        if not named:
            continue
        start = named.end()
        end = _argument_end(text, start)
        recipe = text[start:end].strip()
        future = definition.group("kind").startswith("Future")
        default = _lambda_default(recipe, future) or _function_default(recipe, text, future)
        if default is None:
            continue
        name = named.group("a") or named.group("b")
        found.append(Seam(name, path, text.count("\n", 0, named.start()) + 1, default))
    found.extend(_helper_seams(text, path))
    return sorted(found, key=lambda seam: seam.line)


def find_seams(root: pathlib.Path) -> list[Seam]:
    seams: list[Seam] = []
    for folder in SOURCE_FOLDERS:
        for source in sorted((root / folder).rglob("*.cpp")):
            if source.name.endswith("_test.cpp"):
                continue
            relative = source.relative_to(root).as_posix()
            seams.extend(seams_of_text(source.read_text(encoding="utf-8"), relative))
    return seams


def _cpp_text(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", " ") + '"'


def emit(seams: list[Seam]) -> str:
    lines = ["// Generated by tools/seam_finder.py from the sources of app/ and foundation/; do not edit."]
    for seam in seams:
        lines.append(
            "{" + ", ".join((_cpp_text(seam.name), _cpp_text(f"{seam.path}:{seam.line}"), _cpp_text(seam.default))) + "},"
        )
    return "\n".join(lines) + "\n"


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, required=True)
    parser.add_argument("--emit", type=pathlib.Path)
    args = parser.parse_args(argv)
    seams = find_seams(args.root)
    if args.emit:
        text = emit(seams)
        # Left alone when unchanged, so that the test that includes it is not compiled again for nothing.
        if not args.emit.exists() or args.emit.read_text(encoding="utf-8") != text:
            args.emit.parent.mkdir(parents=True, exist_ok=True)
            args.emit.write_text(text, encoding="utf-8")
    else:
        for seam in seams:
            print(f"{seam.name}\t{seam.path}:{seam.line}\t{seam.default}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
