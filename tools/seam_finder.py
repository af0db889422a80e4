#!/usr/bin/env python3
"""Finds the providers whose default is empty: the seams that the client's container must fill.

A provider is a seam when the recipe it is defined with gives an empty value: nothing (a no-op), null, none,
an empty set or list, zero or false, a default-made value of a class (`SomeCallback()`, `SomeFacts{}`), a
callable that does nothing (`Opener([](QWidget*) {})`) or an object that stands in for a missing service
(`std::make_shared<NoopShareIntentSource>()`, the Inert/Noop/Null/Unavailable/Silent/Logging/Passthrough/
Unauthenticated/Empty classes). The recipe is the lambda given to `Provider<T>::autoDispose/keepAlive(name,
recipe)` or to a `ProviderFamily<T, Arg>` (`Family<Provider<T>, Arg>`) the same way, or a function of the same file named there whose
body is one `return` of such a value. Sources of tests are not read.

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
    r"(?<![A-Za-z_])(?:foundation::)?(?P<kind>ProviderFamily|Provider|Family)\s*<"
)
NAME = re.compile(r'\s*(?:QStringLiteral\(\s*"(?P<a>\w+)"\s*\)|u"(?P<b>\w+)"_s)\s*,')
LAMBDA = re.compile(
    r"^\[[^\]]*\]\s*\((?P<params>[^)]*)\)\s*(?:mutable\s*)?(?:->\s*[^{]+)?\{(?P<body>.*)\}$", re.S
)
RETURN = re.compile(r"^\s*(?:return\s+(?P<value>.*?)\s*;)?\s*$", re.S)
STAND_IN = re.compile(
    r"^std::make_shared<(?:[\w:]*::)?(?:Inert|Noop|Null|Unavailable|Silent|Logging|Passthrough|"
    r"Unauthenticated|Empty)\w*>\(\)$"
)
EMPTY_WORDS = {"{}", "std::nullopt", "nullptr", "0", "false", "QString()", "QStringList()"}
EMPTY_STD = {"std::optional", "std::shared_ptr", "std::unique_ptr", "std::function", "std::exception_ptr"}
# A value made with nothing: `T()` / `T{}`, or with one lambda that does nothing: `T([](int) {})`.
MADE_EMPTY = re.compile(r"^(?P<type>[\w:]+)(?:<.*>)?\s*(?:\(\s*\)|\{\s*\})$", re.S)
MADE_NO_OP = re.compile(r"^(?P<type>[\w:]+)(?:<.*>)?\s*\(\s*\[[^\]]*\]\s*\([^)]*\)\s*\{\s*\}\s*\)$", re.S)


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


def is_empty_value(value: str) -> bool:
    value = " ".join(value.split())
    if value in EMPTY_WORDS or STAND_IN.match(value):
        return True
    if value.startswith("std::make_shared"):
        return False
    match = MADE_EMPTY.match(value) or MADE_NO_OP.match(value)
    if not match:
        return False
    head = match.group("type")
    if head in EMPTY_STD:
        return True
    last = head.split("::")[-1]
    return last[:1].isupper()


def _lambda_default(recipe: str) -> str | None:
    """The empty value a lambda recipe gives ('{no-op}' for an empty body), none when it gives another."""
    match = LAMBDA.match(recipe)
    if not match or "Ref" not in match.group("params"):
        return None
    body = RETURN.match(match.group("body"))
    if not body:
        return None
    value = body.group("value")
    if value is None:
        return "{no-op}"
    return " ".join(value.split()) if is_empty_value(value) else None


def _function_default(recipe: str, text: str) -> str | None:
    """The empty value of a function recipe (`&watchX` or `watchX`) defined in the same file."""
    match = re.fullmatch(r"&?\s*(?P<fn>[A-Za-z_]\w*)", recipe)
    if not match:
        return None
    definition = re.search(
        r"\b" + re.escape(match.group("fn")) + r"\s*\((?P<params>[^)]*Ref\s*&[^)]*)\)\s*(?:->\s*[^{;]+)?\{",
        text,
    )
    if not definition:
        return None
    end = _closing(text, definition.end(), "{", "}")
    body = RETURN.match(text[definition.end() : end])
    if not body:
        return None
    value = body.group("value")
    if value is None:
        return "{no-op}"
    return " ".join(value.split()) if is_empty_value(value) else None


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
        default = _lambda_default(recipe) or _function_default(recipe, text)
        if default is None:
            continue
        name = named.group("a") or named.group("b")
        found.append(Seam(name, path, text.count("\n", 0, named.start()) + 1, default))
    return found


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
