"""The schema of the REST package's wire models: reading halvoren_api/schema/*.api and checking it.

tools/api_generator.py describes the format and turns a checked Schema into C++. Every mistake is a
SchemaError whose text starts with "file:line:".

Python 3.11 standard library only.
"""
from __future__ import annotations

import dataclasses
import json
import os
import re
from typing import Iterable

BUILTINS = {
    # schema name: (C++ type, descriptor, optional descriptor)
    "String": ("QString", "schema::String", "schema::OptionalString"),
    "int": ("qint64", "schema::Int", "schema::OptionalInt"),
    "double": ("double", "schema::Double", "schema::OptionalDouble"),
    "Number": ("foundation::Json", "schema::Number", "schema::OptionalNumber"),
    "bool": ("bool", "schema::Bool", "schema::OptionalBool"),
    "DateTime": ("foundation::DateTime", "schema::DateTime", "schema::OptionalDateTime"),
    "Json": ("foundation::Json", "schema::Json", "schema::OptionalJson"),
    "Object": ("foundation::Json", "schema::Object", "schema::OptionalObject"),
    "ModelNull": ("ModelNull", "schema::ModelNull", None),
}
CONTAINERS = {"List", "Set", "Map"}
PRESENCES = {"required", "required-nullable", "optional"}
METHODS = {"GET", "POST", "PUT", "PATCH", "DELETE"}
AUTHS = {"public", "protected", "bearer"}
REPEATS = {"safe", "unguarded"}

# The creates that sent no Idempotency-Key when every POST was first made to say what its second send does:
# a retry after a lost reply may store each of them twice. Each is marked `repeat unguarded` in its schema; the
# list only shrinks (an operation given its key leaves it, and stale_unguarded refuses a name left behind).
UNGUARDED_CREATES = {
    "CalendarApi.createCalendarEvent",
    "CalendarFeedApi.createCalendarFeed",
    "ChatApi.createChat",
    "ChatInviteApi.createChatInvite",
    "CommitmentMyApi.askCommitmentItemQuestion",
    "ContactApi.createContact",
    "ContactIntroApi.initiateContactIntro",
    "EventsCheckInApi.registerAndCheckInEventParticipant",
    "EventsFeedApi.createEventFeed",
    "ModerationApi.reportMessage",
    "MyFamilyApi.addMyChild",
    "ScanTokenApi.scanJoinAsGuest",
    "SongSetsApi.addSongSetItems",
    "SongSetsApi.createSongSet",
    "SongsApi.createSongArrangement",
    "TaskCoreApi.requestTaskDueChange",
    "TaskProjectApi.createProjectStage",
    "TaskProjectApi.createTaskProject",
    "TaskTemplateApi.createTaskTemplate",
    "TaskTemplateApi.runTaskTemplate",
    "AppRatingApi.submitAppRating",
}
CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t class
compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq
""".split())
# Names a model member may not take because every generated struct already declares them.
RESERVED_MEMBERS = {"fromJson", "toJson", "toString"}
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
CLASS_NAME = re.compile(r"[A-Z][A-Za-z0-9_]*\Z")



class SchemaError(Exception):
    """A schema mistake, reported as "file:line: message"."""

    def __init__(self, loc: Loc | None, message: str):
        super().__init__(f"{loc}: {message}" if loc else message)


@dataclasses.dataclass(frozen=True)
class Loc:
    file: str
    line: int

    def __str__(self) -> str:
        return f"{self.file}:{self.line}"


@dataclasses.dataclass(frozen=True)
class TypeRef:
    name: str
    args: tuple[TypeRef, ...] = ()

    def __str__(self) -> str:
        if self.name == "Map":
            return f"Map<String, {self.args[0]}>"
        return f"{self.name}<{self.args[0]}>" if self.args else self.name

    def walk(self) -> Iterable[TypeRef]:
        yield self
        for a in self.args:
            yield from a.walk()


@dataclasses.dataclass
class Member:
    key: str
    name: str
    type: TypeRef
    presence: str  # required | required-nullable | optional | default | required-default | read-default
    default: object
    loc: Loc
    secret: bool = False  # kept out of the text form
    doc: list[str] = dataclasses.field(default_factory=list)  # the schema's comment lines about it


@dataclasses.dataclass
class Model:
    name: str
    members: list[Member]
    family: str
    loc: Loc
    doc: list[str] = dataclasses.field(default_factory=list)


@dataclasses.dataclass
class Enum:
    name: str
    items: list[tuple[str, str]]  # (C++ member, wire text)
    family: str
    loc: Loc
    doc: list[str] = dataclasses.field(default_factory=list)


@dataclasses.dataclass
class QueryParam:
    name: str
    type: TypeRef
    mode: str  # required | optional | default | fixed
    value: object
    loc: Loc


@dataclasses.dataclass
class Operation:
    api: str
    name: str
    method: str
    path: str
    family: str
    loc: Loc
    auth: str | None = None
    path_params: list[tuple[str, TypeRef, Loc]] = dataclasses.field(default_factory=list)
    headers: list[tuple[str, str, Loc]] = dataclasses.field(default_factory=list)
    query: list[QueryParam] = dataclasses.field(default_factory=list)
    body: str | None = None
    body_optional: bool = False
    body_content_type: bool = True
    body_loc: Loc | None = None
    reply: str | None = None
    reply_loc: Loc | None = None
    repeat: str | None = None  # safe | unguarded: what a second send of a POST without a key does
    repeat_loc: Loc | None = None
    doc: list[str] = dataclasses.field(default_factory=list)

    def sends_idempotency_key(self) -> bool:
        return any(name.lower() == "idempotency-key" for name, _, _ in self.headers)

    def is_secret_param(self, name: str) -> bool:
        """Whether the path parameter `name` carries a secret: a token lets whoever holds it in (an invite)."""
        return "token" in name.lower()

    @property
    def secret_path(self) -> bool:
        """Whether the path carries a secret, so that only its template may be shown in logs and reports."""
        return any(self.is_secret_param(name) for name, _, _ in self.path_params)


@dataclasses.dataclass
class Schema:
    models: dict[str, Model] = dataclasses.field(default_factory=dict)
    enums: dict[str, Enum] = dataclasses.field(default_factory=dict)
    operations: list[Operation] = dataclasses.field(default_factory=list)
    families: list[str] = dataclasses.field(default_factory=list)
    sources: dict[str, str] = dataclasses.field(default_factory=dict)  # family -> schema path as shown
    # family -> the comment lines that open its file (up to the first blank line or declaration)
    docs: dict[str, list[str]] = dataclasses.field(default_factory=dict)


# ---------------------------------------------------------------------------------------------------------
# Reading


def comment_start(text: str) -> int:
    """Where the line's comment starts ("#" outside quotes), or its length when it has none."""
    quoted = False
    for i, c in enumerate(text):
        if c == '"' and (i == 0 or text[i - 1] != "\\"):
            quoted = not quoted
        elif c == "#" and not quoted:
            return i
    return len(text)


def strip_comment(text: str) -> str:
    return text[:comment_start(text)].rstrip()


def comment_of(text: str) -> str | None:
    """The text of the line's comment, without its "#"; none when the line has none."""
    start = comment_start(text)
    return text[start + 1:].strip() if start < len(text) else None


def parse_type(text: str, loc: Loc) -> TypeRef:
    text = text.strip()
    m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)\s*<(.*)>", text)
    if m:
        outer, inner = m.group(1), m.group(2).strip()
        if outer == "Map":
            parts = split_top(inner, ",")
            if len(parts) != 2 or parts[0].strip() != "String":
                raise SchemaError(loc, f"a map is written Map<String, T>, not `{text}`")
            return TypeRef("Map", (parse_type(parts[1], loc),))
        if outer not in ("List", "Set"):
            raise SchemaError(loc, f"unknown type `{text}`")
        return TypeRef(outer, (parse_type(inner, loc),))
    if not IDENT.match(text):
        raise SchemaError(loc, f"malformed type `{text}`")
    return TypeRef(text)


def split_top(text: str, sep: str) -> list[str]:
    parts, depth, start, quoted = [], 0, 0, False
    for i, c in enumerate(text):
        if c == '"':
            quoted = not quoted
        elif quoted:
            continue
        elif c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == sep and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


def split_type(text: str, loc: Loc) -> tuple[str, str]:
    """Splits the type at the start of text (types may hold blanks inside <>) from the rest."""
    depth = 0
    for i, c in enumerate(text):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
            if depth < 0:
                raise SchemaError(loc, f"unbalanced `>` in `{text}`")
        elif c.isspace() and depth == 0:
            return text[:i], text[i:].strip()
    if depth:
        raise SchemaError(loc, f"unbalanced `<` in `{text}`")
    return text, ""


def take_type(text: str, loc: Loc) -> tuple[TypeRef, str]:
    type_text, rest = split_type(text, loc)
    return parse_type(type_text, loc), rest


def parse_literal(text: str, loc: Loc) -> object:
    try:
        value = json.loads(text)
    except json.JSONDecodeError:
        raise SchemaError(loc, f"`{text}` is not a literal (true, false, a number or a quoted text)") from None
    if value is None or isinstance(value, (list, dict)):
        raise SchemaError(loc, f"`{text}` is not a literal (true, false, a number or a quoted text)")
    return value


def read_schema(paths: list[str], root: str | None) -> Schema:
    schema = Schema()
    declared: dict[str, Loc] = {}

    def declare(name: str, loc: Loc) -> None:
        if not CLASS_NAME.match(name):
            raise SchemaError(loc, f"`{name}` is not a class name (an upper-case initial, then letters and digits)")
        if name in BUILTINS or name in CONTAINERS:
            raise SchemaError(loc, f"`{name}` is a built-in type name")
        if name in declared:
            raise SchemaError(loc, f"duplicate class `{name}` (first declared at {declared[name]})")
        declared[name] = loc

    for path in paths:
        family = os.path.splitext(os.path.basename(path))[0]
        if not re.fullmatch(r"[a-z][a-z0-9_]*", family):
            raise SchemaError(None, f"{path}: a schema file is named after its family in snake case")
        if family in schema.families:
            raise SchemaError(None, f"{path}: a second schema file for family `{family}`")
        shown = os.path.relpath(path, root).replace(os.sep, "/") if root else path
        schema.families.append(family)
        schema.sources[family] = shown
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        read_family(schema, family, shown, lines, declare)
    return schema


def read_family(schema: Schema, family: str, shown: str, lines: list[str], declare) -> None:
    """Reads one schema file. Comments travel with what they describe into the generated code: the lines that
    open the file describe the family, comment lines right above a declaration or a member (no blank line
    between) and a comment at the end of its line describe it."""
    block: Model | Operation | None = None
    doc: list[str] = []  # comment lines waiting for the declaration or member below them
    opening = True  # still in the comment lines that open the file
    schema.docs[family] = []
    i = 0
    while i < len(lines):
        loc = Loc(shown, i + 1)
        raw = lines[i]
        i += 1
        text = strip_comment(raw)
        comment = comment_of(raw)
        if not text.strip():
            if comment is not None:
                (schema.docs[family] if opening else doc).append(comment)
            else:
                opening = False
                doc = []
            continue
        opening = False
        line_doc = doc + ([comment] if comment else [])
        doc = []
        indented = text[0].isspace()
        text = text.strip()
        if indented:
            if block is None:
                raise SchemaError(loc, "an indented line outside a model or operation")
            if isinstance(block, Model):
                block.members.append(read_member(text, loc))
                block.members[-1].doc = line_doc
            else:
                read_operation_line(block, text, loc)
            continue
        block = None
        word, _, rest = text.partition(" ")
        rest = rest.strip()
        if word == "model":
            if not rest or " " in rest:
                raise SchemaError(loc, "expected `model <Name>`")
            declare(rest, loc)
            block = Model(rest, [], family, loc, line_doc)
            schema.models[rest] = block
        elif word == "enum":
            # Items may continue on the next lines while a line ends with a comma.
            while text.endswith(",") and i < len(lines):
                text += " " + strip_comment(lines[i]).strip()
                i += 1
            enum = read_enum(text[len("enum"):].strip(), family, loc)
            enum.doc = line_doc
            declare(enum.name, loc)
            schema.enums[enum.name] = enum
        elif word == "envelope":
            model = read_envelope(rest, family, loc)
            model.doc = line_doc
            declare(model.name, loc)
            schema.models[model.name] = model
        elif word == "operation":
            block = read_operation_head(rest, family, loc)
            block.doc = line_doc
            schema.operations.append(block)
        else:
            raise SchemaError(loc, f"expected model, enum, envelope or operation, not `{word}`")


def read_member(text: str, loc: Loc) -> Member:
    key, _, rest = text.partition(" ")
    if not rest.strip():
        raise SchemaError(loc, "expected `<key> <type> <presence>`")
    type_, rest = take_type(rest.strip(), loc)
    words = rest.split()
    if not words:
        raise SchemaError(loc, f"member `{key}` needs a presence: required, required-nullable, optional, default=…, "
                               "required-default=… or read-default=…")
    presence, default = words[0], None
    for defaulted in ("default", "required-default", "read-default"):
        if presence.startswith(defaulted + "="):
            default = parse_literal(presence[len(defaulted) + 1:], loc)
            presence = defaulted
            break
    else:
        if presence not in PRESENCES:
            raise SchemaError(loc, f"unknown presence `{presence}` (required, required-nullable, optional, default=…, "
                                   "required-default=…, read-default=…)")
    name = key
    extra = words[1:]
    secret = "secret" in extra
    if secret:
        extra.remove("secret")
    if extra[:1] == ["member"] and len(extra) == 2:
        name = extra[1]
    elif extra:
        raise SchemaError(loc, f"unexpected `{' '.join(extra)}` after the presence")
    if not IDENT.match(name) or name in CPP_KEYWORDS or name in RESERVED_MEMBERS:
        raise SchemaError(loc, f"`{name}` cannot be a C++ member name; give one with `member <name>`")
    return Member(key, name, type_, presence, default, loc, secret)


def read_enum(text: str, family: str, loc: Loc) -> Enum:
    name, sep, rest = text.partition(":")
    name = name.strip()
    if not sep or not rest.strip():
        raise SchemaError(loc, "expected `enum <Name>: A, B, …`")
    items = []
    for part in split_top(rest, ","):
        part = part.strip()
        if not part:
            raise SchemaError(loc, f"empty item in enum `{name}`")
        member, eq, wire = part.partition("=")
        member = member.strip()
        wire = parse_literal(wire.strip(), loc) if eq else member
        if not isinstance(wire, str):
            raise SchemaError(loc, f"the wire text of `{member}` must be quoted text")
        if not IDENT.match(member) or member in CPP_KEYWORDS:
            raise SchemaError(loc, f"`{member}` cannot be a C++ enumerator; write member=\"wire text\"")
        items.append((member, wire))
    for what, values in (("member", [m for m, _ in items]), ("wire text", [w for _, w in items])):
        seen = set()
        for v in values:
            if v in seen:
                raise SchemaError(loc, f"enum `{name}` repeats the {what} `{v}`")
            seen.add(v)
    return Enum(name, items, family, loc)


def read_envelope(text: str, family: str, loc: Loc) -> Model:
    name, sep, rest = text.partition(":")
    name = name.strip()
    if not sep or not rest.strip():
        raise SchemaError(loc, "expected `envelope <Name>: <data type> [pagination <Type> [optional]]`")
    type_text, rest = split_type(rest.strip(), loc)
    data_presence = "required"
    if type_text.endswith("?"):  # a payload that may be null
        data_presence, type_text = "required-nullable", type_text[:-1]
    data = parse_type(type_text, loc)
    words = rest.split()
    members = [
        Member("success", "success", TypeRef("bool"), "required", None, loc),
        Member("data", "data", data, data_presence, None, loc),
        Member("error", "error", TypeRef("ModelNull"), "required", None, loc),
        Member("meta", "meta", TypeRef("ApiMeta"), "required", None, loc),
    ]
    if words:
        if words[0] != "pagination" or len(words) not in (2, 3) or (len(words) == 3 and words[2] != "optional"):
            raise SchemaError(loc, f"unexpected `{' '.join(words)}` (pagination <Type> [optional])")
        presence = "optional" if len(words) == 3 else "required"
        members.append(Member("pagination", "pagination", TypeRef(words[1]), presence, None, loc))
    return Model(name, members, family, loc)


def read_operation_head(text: str, family: str, loc: Loc) -> Operation:
    m = re.fullmatch(r"([A-Z][A-Za-z0-9]*)\.([a-z][A-Za-z0-9]*)\s*:\s*([A-Z]+)\s+(\S+)", text)
    if not m:
        raise SchemaError(loc, "expected `operation <Api>.<method>: <METHOD> <path>`")
    api, name, method, path = m.groups()
    if method not in METHODS:
        raise SchemaError(loc, f"unknown HTTP method `{method}`")
    if not path.startswith("/"):
        raise SchemaError(loc, "the path starts with /")
    return Operation(api, name, method, path, family, loc)


def read_operation_line(op: Operation, text: str, loc: Loc) -> None:
    word, _, rest = text.partition(" ")
    rest = rest.strip()
    if word == "auth":
        if rest not in AUTHS:
            raise SchemaError(loc, f"auth is public, protected or bearer, not `{rest}`")
        op.auth = rest
    elif word == "path":
        name, _, type_text = rest.partition(" ")
        op.path_params.append((name, parse_type(type_text, loc), loc))
    elif word == "header":
        parts = rest.split()
        if len(parts) != 2 or not IDENT.match(parts[1]):
            raise SchemaError(loc, "expected `header <Header-Name> <argumentName>`")
        op.headers.append((parts[0], parts[1], loc))
    elif word == "query":
        name, _, rest2 = rest.partition(" ")
        type_, rest2 = take_type(rest2.strip(), loc)
        mode, _, value_text = rest2.partition(" ")
        if mode in ("required", "optional") and not value_text:
            op.query.append(QueryParam(name, type_, mode, None, loc))
        elif mode in ("default", "fixed") and value_text:
            op.query.append(QueryParam(name, type_, mode, parse_literal(value_text.strip(), loc), loc))
        else:
            raise SchemaError(loc, "expected `query <name> <type> required|optional|default <literal>|fixed <literal>`")
    elif word == "body":
        parts = rest.split()
        if not parts or any(p not in ("optional", "no-content-type") for p in parts[1:]):
            raise SchemaError(loc, "expected `body <Model> [optional] [no-content-type]`")
        op.body, op.body_loc = parts[0], loc
        op.body_optional = "optional" in parts[1:]
        op.body_content_type = "no-content-type" not in parts[1:]
    elif word == "reply":
        op.reply, op.reply_loc = rest, loc
    elif word == "repeat":
        if rest not in REPEATS:
            raise SchemaError(loc, f"repeat is safe or unguarded, not `{rest}`")
        op.repeat, op.repeat_loc = rest, loc
    else:
        raise SchemaError(loc, f"unknown operation line `{word}`")


# ---------------------------------------------------------------------------------------------------------
# Checking


def kind_of(schema: Schema, name: str) -> str | None:
    if name in BUILTINS:
        return "builtin"
    if name in schema.enums:
        return "enum"
    if name in schema.models:
        return "model"
    return None


def check_type(schema: Schema, t: TypeRef, loc: Loc) -> None:
    for part in t.walk():
        if part.name in CONTAINERS:
            continue
        if kind_of(schema, part.name) is None:
            raise SchemaError(loc, f"unknown type `{part.name}`")
        if part.name == "ModelNull" and part is not t:
            raise SchemaError(loc, "ModelNull stands only as a member's whole type")


def check_default(member: Member) -> None:
    t, value = member.type.name, member.default
    ok = (t == "bool" and isinstance(value, bool)) or (t == "String" and isinstance(value, str)) or (
        t == "int" and isinstance(value, int) and not isinstance(value, bool)) or (
        t == "double" and isinstance(value, (int, float)) and not isinstance(value, bool))
    if not ok:
        raise SchemaError(member.loc, f"default {json.dumps(value)} does not fit type `{member.type}`")


def check_schema(schema: Schema) -> None:
    for model in schema.models.values():
        keys, names = {}, {}
        for m in model.members:
            check_type(schema, m.type, m.loc)
            if m.key in keys:
                raise SchemaError(m.loc, f"`{model.name}` repeats the key `{m.key}` (first at line {keys[m.key]})")
            if m.name in names:
                raise SchemaError(m.loc, f"`{model.name}` repeats the member `{m.name}`")
            keys[m.key], names[m.name] = m.loc.line, m.loc.line
            if m.name == model.name:
                raise SchemaError(m.loc, f"a member of `{model.name}` cannot bear the class's name")
            if m.type.name == "ModelNull" and m.presence != "required":
                raise SchemaError(m.loc, "a ModelNull member is required (it reads any value, null included)")
            if m.presence in ("default", "required-default", "read-default"):
                check_default(m)
    for op in schema.operations:
        check_operation(schema, op)
    model_order(schema, list(schema.models))  # rejects cycles
    family_order(schema)


def check_operation(schema: Schema, op: Operation) -> None:
    where = f"{op.api}.{op.name}"
    if op.auth is None:
        raise SchemaError(op.loc, f"{where} needs an `auth` line")
    if op.reply is None:
        raise SchemaError(op.loc, f"{where} needs a `reply` line")
    if op.reply not in schema.models:
        raise SchemaError(op.reply_loc, f"unknown reply model `{op.reply}`")
    if op.body is not None and op.body not in schema.models and op.body != "Object":
        raise SchemaError(op.body_loc, f"unknown body model `{op.body}`")
    if op.body == "Object" and op.body_optional:
        raise SchemaError(op.body_loc, "a raw JSON body cannot be optional")
    placeholders = re.findall(r"\{([^}]*)\}", op.path)
    declared = [name for name, _, _ in op.path_params]
    if sorted(placeholders) != sorted(declared) or len(set(declared)) != len(declared):
        raise SchemaError(op.loc, f"{where}: path placeholders {placeholders} and path lines {declared} differ")
    for _, t, loc in op.path_params:
        if t.name not in ("int", "String"):
            raise SchemaError(loc, "a path parameter is int or String")
    seen = set(declared)
    for q in op.query:
        check_type(schema, q.type, q.loc)
        inner = q.type.args[0] if q.type.name == "List" else q.type
        if q.type.name in ("Set", "Map") or (inner.name not in ("int", "String", "bool", "double")
                                            and kind_of(schema, inner.name) != "enum"
                                            and q.type.name != "DateTime"):
            raise SchemaError(q.loc, f"query `{q.name}` must be a number, text, boolean, enum, DateTime "
                                     "or a List of number, text, boolean or enum")
        if q.type.name == "DateTime" and q.mode in ("default", "fixed"):
            raise SchemaError(q.loc, f"query `{q.name}`: a DateTime has no literal; make it required or optional")
        if q.name in seen:
            raise SchemaError(q.loc, f"{where} repeats the parameter `{q.name}`")
        seen.add(q.name)
    for _, arg, loc in op.headers:
        if arg in seen:
            raise SchemaError(loc, f"{where} repeats the parameter `{arg}`")
        seen.add(arg)
    check_repeat(op)


def check_repeat(op: Operation) -> None:
    """A POST says what its second send does: the server deduplicates it on its Idempotency-Key, or it stores
    nothing twice (`repeat safe`), or it is one of UNGUARDED_CREATES (`repeat unguarded`)."""
    where = f"{op.api}.{op.name}"
    if op.repeat is not None and op.method != "POST":
        raise SchemaError(op.repeat_loc, f"{where}: `repeat` is said of a POST only; {op.method} repeats by its meaning")
    if op.sends_idempotency_key() and op.repeat is not None:
        raise SchemaError(op.repeat_loc, f"{where} sends an Idempotency-Key, so `repeat {op.repeat}` does not apply")
    if op.method == "POST" and not op.sends_idempotency_key() and op.repeat is None:
        raise SchemaError(op.loc, f"{where} is a POST without an Idempotency-Key: a create that a retry must not "
                                  "store twice takes `header Idempotency-Key idempotencyKey` (the repository sends "
                                  "it through sendOnce, app/core/api/idempotency_attempts.h); one whose second send "
                                  "stores nothing twice says `repeat safe`")
    if op.repeat == "unguarded" and where not in UNGUARDED_CREATES:
        raise SchemaError(op.repeat_loc, f"{where}: `repeat unguarded` is kept for the creates in UNGUARDED_CREATES "
                                         "(tools/api_schema.py); a new create sends an Idempotency-Key")


def stale_unguarded(schema: Schema) -> list[str]:
    """The names of UNGUARDED_CREATES that are no POST marked `repeat unguarded` (given a key, or gone)."""
    marked = {f"{op.api}.{op.name}" for op in schema.operations if op.repeat == "unguarded"}
    return sorted(set(UNGUARDED_CREATES) - marked)


def referenced_models(schema: Schema, model: Model) -> list[str]:
    out = []
    for m in model.members:
        for part in m.type.walk():
            # A list, set or map of the model itself (a tree, such as sessions with their parts) needs no
            # complete type where the struct is declared, so it is no cycle.
            if part.name == model.name and m.type.name in CONTAINERS:
                continue
            if part.name in schema.models and part.name not in out:
                out.append(part.name)
    return out


def model_order(schema: Schema, names: list[str]) -> list[str]:
    """The models in an order where each follows the models its members hold (structs hold them by value)."""
    order, state = [], {}

    def visit(name: str, chain: list[str]) -> None:
        if state.get(name) == "done":
            return
        if state.get(name) == "active":
            cycle = " -> ".join(chain[chain.index(name):] + [name])
            raise SchemaError(schema.models[name].loc, f"models hold each other in a cycle: {cycle}")
        state[name] = "active"
        for dep in referenced_models(schema, schema.models[name]):
            if dep in names:
                visit(dep, chain + [name])
        state[name] = "done"
        order.append(name)

    for name in names:
        visit(name, [])
    return order


def family_deps(schema: Schema, family: str) -> list[str]:
    deps = []
    for model in schema.models.values():
        if model.family != family:
            continue
        for m in model.members:
            for part in m.type.walk():
                owner = schema.models.get(part.name) or schema.enums.get(part.name)
                if owner and owner.family != family and owner.family not in deps:
                    deps.append(owner.family)
    return deps


def family_order(schema: Schema) -> list[str]:
    order, state = [], {}

    def visit(family: str, chain: list[str]) -> None:
        if state.get(family) == "done":
            return
        if state.get(family) == "active":
            cycle = " -> ".join(chain[chain.index(family):] + [family])
            raise SchemaError(None, f"families include each other's models in a cycle: {cycle}")
        state[family] = "active"
        for dep in family_deps(schema, family):
            visit(dep, chain + [family])
        state[family] = "done"
        order.append(family)

    for family in schema.families:
        visit(family, [])
    return order
