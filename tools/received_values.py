"""What the screens' code holds of others' words, as tools/check_texts.py reads it.

A received value is a model's field that carries text as someone else wrote it (a church's name, a task's
title, a song's key, a file's type), read straight from the model:

    preview.inviterWorkspaceName            *question.topicTitle           column->stage().name
    s.locationName.value_or(QString()).trimmed()

or a local variable that holds one (`const QString host = preview.inviterWorkspaceName.value_or(...)`), or a
branch of a conditional that gives one. The fields are those of the wire models that are text
(halvoren_api/schema/*.api: every `String` member the server hands over), less the ones that are codes rather
than words (an id, a link, a status, a colour: NOT_WORDS), and the fields of the client's own records that
carry such a text under a name of their own (RENAMED_FIELDS). What a function makes of a field (a formatted
date, a label chosen by a status) is the client's own text and is not a received value.

The code handed to these functions has its comments and literals blanked (tree_check.strip_comments_and_literals),
so that a literal reads `u""_s` and a character `u''`.

Standard library only.
"""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_schema  # noqa: E402

SCHEMA = "halvoren_api/schema"
# Text fields of the wire models that hold a code, an address or a figure rather than anyone's words.
NOT_WORDS = re.compile(
    r"(?:^|[a-z])(?:Id|Ids|Url|Urls|Uri|Token|Hash|Slug|Path|Cursor|Code|Status|Kind|Type|Role|Color|Colour|Icon|"
    r"Visibility|State|Source|Origin|Action|Language|Locale|Timezone|Audience|Mode|At|Etag|Checksum|Sha256)\Z"
    r"|\A(?:id|ids|url|uri|token|hash|slug|path|cursor|code|status|kind|type|role|color|colour|icon|visibility|"
    r"state|source|origin|action|language|locale|timezone|audience|mode|etag|checksum|sha256|query|sex|"
    r"inn|ogrn|kpp|bic|phone|email|themes|value|platform|currency|provider)\Z")
# Fields of the client's own records that carry a received text under another name than the wire's, each with
# where it comes from.
RENAMED_FIELDS = {
    "assigneeName": "the name of a task's assignee, from the workspace's people",
    "capo": "a song's capo, as its ChordPro lyrics give it",
    "tempo": "a song's tempo, as its ChordPro lyrics give it",
    "mimeType": "a file's type, as its sender's message gives it",
    "songTitle": "a song's title in a set",
}

IDENT = r"[A-Za-z_]\w*"
# An element of a list taken by its index: `[i]`, or `.at(i)` after the list's name.
ELEMENT = r"(?:\s*\[[^\[\]]*\]|\s*\.\s*at\s*\([^()]*\))*"
# A model's field read straight from it: a chain of members (a getter without arguments, an element of a list
# allowed) ending in the field, perhaps dereferenced, with a fallback or trimming after it.
FIELD_READ = re.compile(
    rf"\A\(?\s*\*?\s*(?:{IDENT}\s*(?:\(\s*\))?{ELEMENT}\s*(?:\.|->)\s*)+({IDENT})"
    r"(?:\s*\.\s*(?:value_or\s*\((?:[^()]|\([^()]*\))*\)|trimmed\s*\(\s*\)|simplified\s*\(\s*\)))*\s*\)?\Z")
LOCAL = re.compile(rf"\A{IDENT}\Z")


def received_fields(root):
    """The names of the fields that carry others' words."""
    paths = sorted(glob.glob(os.path.join(root, SCHEMA, "*.api")))
    fields = set(RENAMED_FIELDS)
    if not paths:
        return fields
    schema = api_schema.read_schema(paths, root)
    for model in schema.models.values():
        for member in model.members:
            if any(t.name == "String" for t in member.type.walk()) and not NOT_WORDS.search(member.name):
                fields.add(member.name)
    return fields


def split_top(text, separator=","):
    """`text` cut at each `separator` outside parentheses, brackets and braces."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == separator and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


def branches(expression):
    """The values a conditional `c ? a : b` may give (a and b, each perhaps a conditional itself), or the
    expression itself."""
    depth = 0
    for i, ch in enumerate(expression):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == "?" and depth == 0:
            rest = expression[i + 1:]
            inner = 0
            for j, c in enumerate(rest):
                if c in "([{":
                    inner += 1
                elif c in ")]}":
                    inner -= 1
                elif c == "?" and inner == 0:
                    inner += 100  # a nested conditional's own ':' comes first
                elif c == ":" and rest[j + 1:j + 2] != ":" and rest[j - 1:j] != ":":
                    if inner >= 100:
                        inner -= 100
                    elif inner == 0:
                        return branches(rest[:j]) + branches(rest[j + 1:])
            return [expression]
    return [expression]


def local_initialiser(code, name, before):
    """What the last declaration of the local `name` before offset `before` of `code` initialises it with."""
    declaration = re.compile(
        rf"(?:\bQString|\bauto|std::optional<QString>)\s*&?\s*\b{re.escape(name)}\s*=\s*([^;{{}}]*);")
    found = None
    for match in declaration.finditer(code, 0, before):
        found = match.group(1)
    return found


def field_read(expression, fields):
    """The received field that `expression` reads straight from its model, or None."""
    match = FIELD_READ.match(expression.strip())
    return match.group(1) if match and match.group(1) in fields else None


def received_value(expression, fields, code, at):
    """The received field that `expression` (at offset `at` of `code`) gives, directly, through a branch or
    through a local that holds it, or None."""
    for branch in branches(expression.strip()):
        branch = branch.strip()
        field = field_read(branch, fields)
        if field:
            return field
        if LOCAL.match(branch):
            initialiser = local_initialiser(code, branch, at)
            if initialiser is not None:
                for inner in branches(initialiser.strip()):
                    field = field_read(inner, fields)
                    if field:
                        return field
    return None


def opening(code, close, open_mark, close_mark):
    """The offset of the `open_mark` that the `close_mark` at offset `close` of `code` closes (0 if none)."""
    depth, j = 0, close
    while j >= 0:
        depth += {close_mark: 1, open_mark: -1}.get(code[j], 0)
        if depth == 0:
            return j
        j -= 1
    return 0


def left_operand(code, end):
    """The operand that ends at offset `end` of `code`: a chain of members and calls, perhaps dereferenced, or
    a parenthesised expression."""
    i = end
    while i > 0 and code[i - 1].isspace():
        i -= 1
    stop = i
    while i > 0:
        if code[i - 1] == "]":
            i = opening(code, i - 1, "[", "]")
            continue
        if code[i - 1] == ")":
            i = opening(code, i - 1, "(", ")")
            # the function called, if any
            while i > 0 and (code[i - 1].isalnum() or code[i - 1] == "_"):
                i -= 1
        elif code[i - 1].isalnum() or code[i - 1] == "_":
            while i > 0 and (code[i - 1].isalnum() or code[i - 1] == "_"):
                i -= 1
        else:
            break
        j = i
        while j > 0 and code[j - 1].isspace():
            j -= 1
        if code[j - 1:j] == "." and code[j - 2:j - 1] != ".":
            i = j - 1
        elif code[j - 2:j] == "->":
            i = j - 2
        elif code[j - 2:j] == "::":
            i = j - 2
        else:
            break
        while i > 0 and code[i - 1].isspace():
            i -= 1
    if i > 0 and code[i - 1] == "*" and (i < 2 or code[i - 2] in " \t\n(=,?:{"):
        i -= 1
    return code[i:stop]


RIGHT_OPERAND = re.compile(
    rf"\s*\*?\s*{IDENT}(?:\s*\(\s*\))?{ELEMENT}(?:\s*(?:\.|->)\s*{IDENT}(?:\s*\(\s*\))?{ELEMENT})*"
    r"(?:\s*\.\s*value_or\s*\((?:[^()]|\([^()]*\))*\))?(?:\s*\.\s*(?:trimmed|simplified)\s*\(\s*\))?")


def right_operand(code, start):
    """The operand that starts at offset `start` of `code` (a chain of members, perhaps dereferenced)."""
    match = RIGHT_OPERAND.match(code, start)
    return match.group(0) if match else ""
