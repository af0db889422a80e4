#!/usr/bin/env python3
"""Wire-model generator of the REST package: reads halvoren_api/schema/*.api and writes table-driven C++.

The schema is the one place where the models, enums, envelopes and operations of an API family are
declared (read and checked by api_schema.py). Each family file turns into a header with the structs and
enums and one or more .cpp files with their constant descriptor tables (read, written, compared and hashed
by halvoren::api::ModelCodec); for the real package also the table of the type registry, the list of every
model name for the registry's tests (deserialize/schema_model_names.h) and one class per API
(api/<snake_case>.h/.cpp) whose operations go through halvoren::api::ApiCall.

Usage (the build runs it; see halvoren_api/CMakeLists.txt):
    api_generator.py --out DIR --include-prefix halvoren_api [--registry] [--apis] [--root SRC] SCHEMA...
    api_generator.py --list-outputs ... SCHEMA...      # the files a run writes, one per line
    api_generator.py --check SCHEMA...                 # validate only

Schema format (one declaration per line, "#" starts a comment, indentation marks a block's lines):

    model SessionInfo
      id            int         required
      city          String      optional
      lastActiveAt  DateTime    required
      reason        UsernameUnavailableReason  required-nullable
      visible       bool        default=true
      crossChurch   bool        required-default=false   # the key must be there; null reads as false
      includeSelf   bool        read-default=true   # optional; only reading fills a missing or null key
      required      bool        required   member required_     # C++ member name differs from the key
      secretKey     String      required   secret   # the text form (toString) shows a mask, not the value
      storageGb     Number      required   # any JSON number kept as given: 2 stays 2, 2.5 stays 2.5

    enum SessionIdleTimeout: m15="M15", m30="M30", OFF           # member="wire text", or both the same
    envelope ListSessionsApiResponse: List<SessionInfo>           # success, data, error, meta
    envelope ListBlockedUsersApiResponse: List<BlockedUserResponse> pagination OffsetPagination

    operation AuthApi.deleteSession: DELETE /api/v1/auth/sessions/{sessionId}
      auth protected                       # public | protected | bearer
      path sessionId int
      header Idempotency-Key idempotencyKey
      query page int required              # required | optional | default <literal> | fixed <literal>
      query from DateTime required         # sent as "2025-06-01 09:00:00.000Z" (a blank, not the letter T)
      body DeleteAccountRequest optional no-content-type
      reply VoidApiResponse

    A body of type Object is a JSON object the caller builds and that is sent as given, null values included
    (a partial change that can clear a field); the operation then takes a foundation::Json.

    A POST says what a second send does, since a retry after a lost reply sends it again: it carries
    `header Idempotency-Key idempotencyKey` (a create the server must not store twice; the caller sends the key
    through sendOnce, app/core/api/idempotency_attempts.h), or a line `repeat safe` (a second send stores
    nothing twice: a sign-in, a search, a mark as read). `repeat unguarded` is kept for the creates listed in
    UNGUARDED_CREATES of api_schema.py, which sent no key before the rule; any other POST without one is refused.

    operation ChatApi.markChatAsRead: POST /api/v1/chats/{chatId}/read
      auth protected
      repeat safe
      path chatId int
      body MarkReadRequest
      reply VoidApiResponse

Types: String, int, double, Number, bool, DateTime, Json (any value, null included), Object (any value but null),
ModelNull, an enum or model name, List<T>, Set<T>, Map<String, T>. A model may hold a List, Set or Map of
itself (a tree); models that hold each other otherwise are refused.

Python 3.11 standard library only.
"""
from __future__ import annotations

import argparse
import json
import os
import re
import sys

from api_schema import (BUILTINS, CONTAINERS, Member, Operation, Schema, SchemaError, TypeRef, check_schema,
                        family_deps, model_order, read_schema)

MODELS_PER_FILE = 80


# ---------------------------------------------------------------------------------------------------------
# C++ emission


def snake(name: str) -> str:
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def cpp_type(schema: Schema, t: TypeRef) -> str:
    if t.name in BUILTINS:
        return BUILTINS[t.name][0]
    if t.name in ("List", "Set"):
        return f"QList<{cpp_type(schema, t.args[0])}>"
    if t.name == "Map":
        return f"StringMap<{cpp_type(schema, t.args[0])}>"
    return t.name


def holds_optional(m: Member) -> bool:
    if m.presence in ("optional", "read-default"):
        return True
    # A nullable Json member keeps the null itself.
    return m.presence == "required-nullable" and m.type.name != "Json"


def member_cpp_type(schema: Schema, m: Member) -> str:
    base = cpp_type(schema, m.type)
    return f"std::optional<{base}>" if holds_optional(m) else base


def member_initializer(schema: Schema, m: Member) -> str:
    if holds_optional(m):
        return ""
    if m.presence in ("default", "required-default"):
        value = m.default
        if m.type.name == "String":
            return f"{{QStringLiteral({cpp_string(value)})}}"
        if m.type.name == "bool":
            return " = true" if value else " = false"
        return f" = {value}"
    if m.type.name in ("int", "double", "Number"):
        return " = 0"
    if m.type.name == "bool":
        return " = false"
    if m.type.name in schema.enums:
        return "{}"
    return ""


def cpp_string(value: str) -> str:
    out = '"'
    for ch in value:
        code = ord(ch)
        if ch in '"\\':
            out += "\\" + ch
        elif 32 <= code < 127:
            out += ch
        else:
            out += "".join(f"\\x{b:02x}" for b in ch.encode("utf-8")) + '""'
    return out + '"'


def comment_lines(doc: list[str], indent: str = "") -> list[str]:
    """The schema's comment lines about something, as C++ line comments."""
    # A backslash that ends a line comment would carry the next line into it.
    return [f"{indent}// {line}".rstrip().rstrip("\\") for line in doc]


def mangle(t: TypeRef) -> str:
    return t.name + "".join("_" + mangle(a) for a in t.args)


class Descriptors:
    """The TypeInfo objects one generated .cpp needs beyond the shared ones, defined in dependency order."""

    def __init__(self, schema: Schema):
        self.schema = schema
        self.defs: list[str] = []
        self.names: set[str] = set()

    def ref(self, t: TypeRef, optional: bool = False) -> str:
        if t.name in BUILTINS:
            entry = BUILTINS[t.name]
            return "&" + (entry[2] if optional else entry[1])
        if not optional and t.name not in CONTAINERS:
            return f"&schema::{t.name}"
        if optional:
            inner = self.ref(t)
            name = f"kOptional_{mangle(t)}"
            self.define(name, f"{{.kind = TypeKind::Optional, .element = {inner}, "
                              f".optional = &optionalOps<{cpp_type(self.schema, t)}>}}")
            return "&" + name
        element = self.ref(t.args[0])
        name = f"k{mangle(t)}"
        cpp = cpp_type(self.schema, t)
        if t.name == "Map":
            self.define(name, f"{{.kind = TypeKind::Map, .element = {element}, .map = &mapOps<{cpp}>}}")
        else:
            self.define(name, f"{{.kind = TypeKind::{t.name}, .element = {element}, .sequence = &sequenceOps<{cpp}>}}")
        return "&" + name

    def define(self, name: str, init: str) -> None:
        if name not in self.names:
            self.names.add(name)
            self.defs.append(f"constinit const TypeInfo {name}{init};")


class Writer:
    def __init__(self, schema: Schema, out: str, prefix: str, registry: bool, apis: bool = False):
        self.schema = schema
        self.out = out
        self.prefix = prefix.strip("/")
        self.registry = registry
        self.apis = apis
        self.files: dict[str, str] = {}

    def family_header(self, family: str) -> str:
        return f"model/{family}_models.h"

    def chunks(self, family: str) -> list[list[str]]:
        names = [n for n in self.schema.models if self.schema.models[n].family == family]
        return [names[i:i + MODELS_PER_FILE] for i in range(0, len(names), MODELS_PER_FILE)] or [[]]

    def chunk_file(self, family: str, index: int) -> str:
        return f"model/{family}_models.cpp" if index == 0 else f"model/{family}_models_{index + 1}.cpp"

    def chunk_namespace(self, family: str, index: int) -> str:
        return f"{family}_models_{index + 1}"

    def banner(self, family: str | None) -> str:
        source = self.schema.sources[family] if family else ", ".join(self.schema.sources.values())
        return f"// Generated by tools/api_generator.py from {source}. Do not edit.\n"

    def emit(self) -> dict[str, str]:
        for family in self.schema.families:
            self.emit_header(family)
            for index, names in enumerate(self.chunks(family)):
                self.emit_source(family, index, names)
        if self.registry:
            self.emit_registry()
        if self.apis:
            for api in dict.fromkeys(op.api for op in self.schema.operations):
                self.emit_api(api, [op for op in self.schema.operations if op.api == api])
            self.emit_secret_paths()
        return self.files

    def uses_json_values(self, family: str) -> bool:
        return any(part.name in ("Json", "Object", "Number")
                   for model in self.schema.models.values() if model.family == family
                   for m in model.members for part in m.type.walk())

    def emit_header(self, family: str) -> None:
        s = self.schema
        lines = [self.banner(family)]
        if s.docs.get(family):
            lines[0] += "//\n" + "\n".join(comment_lines(s.docs[family])) + "\n"
        lines += ["#pragma once", ""]
        includes = [f'"{self.prefix}/{self.family_header(dep)}"' for dep in family_deps(s, family)]
        if self.uses_json_values(family):
            includes.append('"foundation/json/json.h"')
        includes.append('"halvoren_api/src/model/model_support.h"')
        lines += [f"#include {inc}" for inc in sorted(includes)] + ["", "namespace halvoren::api {", ""]
        enums = [e for e in s.enums.values() if e.family == family]
        models = [s.models[n] for n in model_order(s, [n for n in s.models if s.models[n].family == family])]
        for e in enums:
            members = ", ".join(m for m, _ in e.items)
            lines += comment_lines(e.doc)
            lines += [f"// {s.sources[family]}:{e.loc.line}",
                      f"enum class {e.name} : int {{ {members} }};",
                      f"QString toWire({e.name} value);",
                      f"bool fromWire(QStringView text, {e.name}& value);",
                      f"QString toString({e.name} value);  // \"{e.name}.\" and the member's name", ""]
        if enums or models:
            lines.append("namespace schema {")
            lines += [f"extern const TypeInfo {x.name};" for x in enums + models]
            lines += ["}  // namespace schema", ""]
        for model in models:
            lines += comment_lines(model.doc)
            lines.append(f"// {s.sources[family]}:{model.loc.line}")
            lines.append(f"struct {model.name} {{")
            for m in model.members:
                lines += comment_lines(m.doc, "  ")
                lines.append(f"  {member_cpp_type(s, m)} {m.name}{member_initializer(s, m)};")
            lines += [
                f"",
                f"  static {model.name} fromJson(const foundation::Json& json);",
                f"  foundation::Json toJson() const;",
                f"  QString toString() const;",
                f"  bool operator==(const {model.name}& other) const;",
                f"}};",
                f"size_t qHash(const {model.name}& value, size_t seed = 0);",
                f"",
            ]
        lines += ["}  // namespace halvoren::api", ""]
        self.files[self.family_header(family)] = "\n".join(lines)

    def emit_source(self, family: str, index: int, names: list[str]) -> None:
        s = self.schema
        d = Descriptors(s)
        body: list[str] = []
        enums = [e for e in s.enums.values() if e.family == family] if index == 0 else []
        for e in enums:
            wires = ", ".join(cpp_string(w) for _, w in e.items)
            if any(m != w for m, w in e.items):
                members = ", ".join(cpp_string(m) for m, _ in e.items)
                body.append(f"constexpr const char* kMember{e.name}[] = {{{members}}};")
            body += [f"constexpr const char* kWire{e.name}[] = {{{wires}}};",
                     f"constexpr EnumInfo kEnum{e.name}{{\"{e.name}\", kWire{e.name}, {len(e.items)}}};", ""]
        for name in names:
            model = s.models[name]
            if model.members:
                body.append(f"constexpr FieldInfo kFields{name}[] = {{")
                for m in model.members:
                    presence = {"required": "Required", "required-nullable": "RequiredNullable",
                                "optional": "Optional", "default": "Default",
                                "required-default": "RequiredDefault",
                                "read-default": "ReadDefault"}[m.presence]
                    type_ref = d.ref(m.type, optional=holds_optional(m))
                    read_default = ""
                    if m.presence == "read-default":
                        read_default = f", {cpp_string(json.dumps(m.default, ensure_ascii=False))}"
                    if m.secret:
                        read_default = (read_default or ", nullptr") + ", true"
                    body.append(f"    {{\"{m.key}\", Presence::{presence}, {type_ref}, offsetof({name}, {m.name})"
                                f"{read_default}}},")
                body += ["};", f"constexpr ModelInfo kModel{name}{{\"{name}\", kFields{name}, {len(model.members)}}};"]
            else:
                body.append(f"constexpr ModelInfo kModel{name}{{\"{name}\", nullptr, 0}};")
            body.append("")
        if self.registry and names:
            body.append("const ModelReader kReaders[] = {")
            for name in names:
                body.append(f"    {{\"{name}\", [](const foundation::Json& json) -> std::any "
                            f"{{ return {name}::fromJson(json); }}, &readModelText<{name}, kModel{name}>, &typeid({name})}},")
            body += ["};", ""]
        lines = [self.banner(family)]
        lines += [f'#include "{self.prefix}/{self.family_header(family)}"', "",
                  '#include "foundation/json/json.h"',
                  '#include "halvoren_api/src/model/model_codec.h"',
                  '#include "halvoren_api/src/model/model_type_ops.h"']
        if self.registry:
            lines += ['#include "halvoren_api/src/deserialize/model_reader.h"', "", "#include <any>", "#include <span>",
                      "#include <typeinfo>"]
        # The chunk's own descriptors sit in a namespace named after the chunk, so that chunks compiled together
        # (a unity build) keep them apart.
        local = self.chunk_namespace(family, index)
        lines += ["", "#include <cstddef>"]
        # A member's offset in a struct with Qt members: fixed (no virtual bases), though the language leaves
        # offsetof of such a struct to the compiler, which supports it and warns.
        lines += ["", "#pragma GCC diagnostic push", '#pragma GCC diagnostic ignored "-Winvalid-offsetof"']
        lines += ["", "namespace halvoren::api {", "namespace {", f"namespace {local} {{", ""]
        lines += d.defs + ([""] if d.defs else []) + body
        lines += [f"}}  // namespace {local}", "}  // namespace", "}  // namespace halvoren::api", "",
                  "#pragma GCC diagnostic pop", "", "namespace halvoren::api {", ""]
        for e in enums:
            k = f"{local}::kEnum{e.name}"
            member_names = f"kMember{e.name}" if any(m != w for m, w in e.items) else f"kWire{e.name}"
            lines += [f"constinit const TypeInfo schema::{e.name}{{.kind = TypeKind::Enum, .enumeration = &{k}}};",
                      f"QString toWire({e.name} value) {{ return ModelCodec::wireText({k}, int(value)); }}",
                      f"bool fromWire(QStringView text, {e.name}& value) {{",
                      f"  int index = 0;",
                      f"  if (!ModelCodec::enumValue({k}, text, index)) return false;",
                      f"  value = {e.name}(index);",
                      f"  return true;",
                      f"}}",
                      f"QString toString({e.name} value) {{",
                      f"  return QStringLiteral(\"{e.name}.\") + QString::fromLatin1({local}::{member_names}[int(value)]);",
                      f"}}", ""]
        for name in names:
            k = f"{local}::kModel{name}"
            lines += [
                f"constinit const TypeInfo schema::{name}{{.kind = TypeKind::Model, .model = &{k}}};",
                f"{name} {name}::fromJson(const foundation::Json& json) {{",
                f"  {name} value;",
                f"  ModelCodec::read({k}, json, &value);",
                f"  return value;",
                f"}}",
                f"foundation::Json {name}::toJson() const {{ return ModelCodec::write({k}, this); }}",
                f"QString {name}::toString() const {{ return ModelCodec::text({k}, this); }}",
                f"bool {name}::operator==(const {name}& other) const {{ return ModelCodec::equals({k}, this, &other); }}",
                f"size_t qHash(const {name}& value, size_t seed) {{ return ModelCodec::hash({k}, &value, seed); }}",
                "",
            ]
        if self.registry:
            table = f"modelReaders_{family}_{index + 1}"
            lines.append(f"std::span<const ModelReader> {table}() {{ return "
                         + (f"{local}::kReaders" if names else "{}") + "; }")
            lines.append("")
        lines += ["}  // namespace halvoren::api", ""]
        self.files[self.chunk_file(family, index)] = "\n".join(lines)

    # --- API classes ------------------------------------------------------------------------------------

    def query_cpp_type(self, t: TypeRef) -> str:
        return cpp_type(self.schema, t)

    def query_value(self, t: TypeRef, expr: str) -> str:
        """The QueryValue argument for a value of type t held in expr."""
        if t.name in self.schema.enums:
            return f"toWire({expr})"
        if t.name == "DateTime":
            return f"ApiCall::queryInstant({expr})"
        if t.name == "List" and t.args[0].name in self.schema.enums:
            return f"ApiCall::wireTexts({expr})"
        return expr

    def literal_cpp(self, t: TypeRef, value: object) -> str:
        if isinstance(value, bool):
            return "true" if value else "false"
        if isinstance(value, str):
            if t.name in self.schema.enums:
                member = next((m for m, w in self.schema.enums[t.name].items if w == value), None)
                if member is None:
                    raise SchemaError(None, f"`{value}` is no wire text of `{t.name}`")
                return f"{t.name}::{member}"
            return f"QStringLiteral({cpp_string(value)})"
        return f"qint64({value})" if t.name == "int" else repr(float(value))

    def operation_params(self, op: Operation) -> list[tuple[str, str, str | None]]:
        """(C++ type, name, default or None) in the method's order: path, headers, required query, body,
        then the parameters a caller may leave out."""
        params = [("qint64" if t.name == "int" else "QString", name, None) for name, t, _ in op.path_params]
        params += [("QString", arg, None) for _, arg, _ in op.headers]
        params += [(self.query_cpp_type(q.type), q.name, None) for q in op.query if q.mode == "required"]
        if op.body == "Object":
            params.append(("foundation::Json", "request", None))
        elif op.body and not op.body_optional:
            params.append((op.body, "request", None))
        if op.body and op.body_optional:
            params.append((f"std::optional<{op.body}>", "request", "std::nullopt"))
        for q in op.query:
            if q.mode == "optional":
                params.append((f"std::optional<{self.query_cpp_type(q.type)}>", q.name, "std::nullopt"))
            elif q.mode == "default":
                params.append((self.query_cpp_type(q.type), q.name, self.literal_cpp(q.type, q.value)))
        names = [name for _, name, _ in params]
        if len(set(names)) != len(names):
            raise SchemaError(op.loc, f"{op.api}.{op.name}: two parameters share a name ({names})")
        return params

    def path_expression(self, op: Operation) -> str:
        types = {name: t for name, t, _ in op.path_params}
        parts = []
        for piece in re.split(r"(\{[^}]*\})", op.path):
            if not piece:
                continue
            if piece.startswith("{"):
                name = piece[1:-1]
                parts.append(f"QString::number({name})" if types[name].name == "int"
                             else f"foundation::encodePathSegment({name})")
            else:
                parts.append(f"QStringLiteral({cpp_string(piece)})")
        return " + ".join(parts)

    def emit_api(self, api: str, ops: list[Operation]) -> None:
        s = self.schema
        families = list(dict.fromkeys(op.family for op in ops))
        source = ", ".join(s.sources[f] for f in families)
        used = []
        for op in ops:
            names = [op.reply] + ([op.body] if op.body else [])
            names += [part.name for q in op.query for part in q.type.walk()]
            for name in names:
                owner = s.models.get(name) or s.enums.get(name)
                if owner and owner.family not in used:
                    used.append(owner.family)
        banner = f"// Generated by tools/api_generator.py from {source}. Do not edit.\n"
        header = [banner, "#pragma once", ""]
        includes = [f'"{self.prefix}/{self.family_header(f)}"' for f in used] + ['"halvoren_api/src/api/api_reply.h"',
                                                                                 '"foundation/async/task.h"']
        if any(op.body == "Object" for op in ops):
            includes.append('"foundation/json/json.h"')
        header += [f"#include {inc}" for inc in sorted(includes)]
        header += ["", "#include <QtCore/QList>", "#include <QtCore/QString>", "",
                   "#include <memory>", "#include <optional>", "",
                   "namespace halvoren::foundation {", "class HttpClient;", "}  // namespace halvoren::foundation", "",
                   "namespace halvoren::api {", "",
                   f"// The REST operations of {api}. Each sends one request through the shared HTTP client and",
                   "// completes with the decoded envelope, or fails with the client's HttpException (ApiCall).",
                   "// Holds nothing but the client; may be dropped while its operations run. UI thread only.",
                   f"class {api} {{", " public:",
                   f"  explicit {api}(std::shared_ptr<foundation::HttpClient> client);", ""]
        source_lines = [banner, f'#include "{self.prefix}/api/{snake(api)}.h"', "",
                        '#include "foundation/http/url_encoding.h"', '#include "halvoren_api/src/api/api_call.h"', "",
                        "namespace halvoren::api {", "",
                        f"{api}::{api}(std::shared_ptr<foundation::HttpClient> client) : client_(std::move(client)) {{}}",
                        ""]
        security = {"public": "none", "protected": "apiKeyAndBearer", "bearer": "bearer"}
        for op in ops:
            params = self.operation_params(op)
            declared = ", ".join(f"{t} {n}" + (f" = {d}" if d else "") for t, n, d in params)
            defined = ", ".join(f"{t} {n}" for t, n, _ in params)
            result = f"QCoro::Task<ApiReply<{op.reply}>>"
            header += comment_lines(op.doc, "  ")
            header += [f"  // {op.method} {op.path} ({s.sources[op.family]}:{op.loc.line})",
                       f"  {result} {op.name}({declared}) const;"]
            body = [f"{result} {api}::{op.name}({defined}) const {{",
                    "  ApiCall::Request call{",
                    f"      .method = QStringLiteral(\"{op.method}\"),",
                    f"      .path = {self.path_expression(op)},",
                    *([f"      .route = QStringLiteral({cpp_string(op.path)}),"] if op.secret_path else []),
                    f"      .security = ApiCall::Security::{security[op.auth]},",
                    f"      .replyClass = \"{op.reply}\"}};"]
            for header_name, arg, _ in op.headers:
                body.append(f"  call.headers.set(QStringLiteral({cpp_string(header_name)}), {arg});")
            for q in op.query:
                key = f"QStringLiteral({cpp_string(q.name)})"
                if q.mode == "optional":
                    body.append(f"  if ({q.name}) call.query.insert({key}, {self.query_value(q.type, '*' + q.name)});")
                elif q.mode == "fixed":
                    body.append(f"  call.query.insert({key}, {self.query_value(q.type, self.literal_cpp(q.type, q.value))});")
                else:
                    body.append(f"  call.query.insert({key}, {self.query_value(q.type, q.name)});")
            if op.body and op.body_optional:
                body.append("  call.body = [request = std::move(request)] "
                            "{ return request ? request->toJson() : foundation::Json(nullptr); };")
            elif op.body == "Object":
                body.append("  call.body = [request = std::move(request)] { return request; };")
            elif op.body:
                body.append("  call.body = ApiCall::jsonBody(std::move(request));")
            if op.body and not op.body_content_type:
                body.append("  call.jsonContentType = false;")
            body += [f"  return ApiCall::run<{op.reply}>(client_, std::move(call));", "}", ""]
            source_lines += body
        header += ["", " private:", "  std::shared_ptr<foundation::HttpClient> client_;", "};", "",
                   "}  // namespace halvoren::api", ""]
        source_lines += ["}  // namespace halvoren::api", ""]
        self.files[f"api/{snake(api)}.h"] = "\n".join(header)
        self.files[f"api/{snake(api)}.cpp"] = "\n".join(source_lines)

    def emit_secret_paths(self) -> None:
        """A header for tests: every operation whose path carries a secret, with a call that sends it with a
        given secret in that place (every other argument empty), so that a test can check where the secret
        goes without a list typed by hand."""
        ops = [op for op in self.schema.operations if op.secret_path]
        apis = list(dict.fromkeys(op.api for op in ops))
        lines = [self.banner(None), "#pragma once", ""]
        lines += [f'#include "{self.prefix}/api/{snake(api)}.h"' for api in apis]
        lines += ['#include "foundation/http/http_client.h"', "", "#include <QtCore/QString>", "",
                  "#include <functional>", "#include <memory>", "", "namespace halvoren::api::testing {", "",
                  "struct SecretPathOperation {",
                  "  const char* name;   // Api.operation",
                  "  const char* route;  // the path template, the one form of the path that may be shown",
                  "  std::function<QCoro::Task<>(std::shared_ptr<foundation::HttpClient> client, QString secret)> send;",
                  "};", "",
                  "inline const SecretPathOperation kSecretPathOperations[] = {"]
        for op in ops:
            path_types = {name: t for name, t, _ in op.path_params}
            args = []
            for arg_type, arg_name, _ in self.operation_params(op):
                if arg_name not in path_types:
                    args.append(f"{arg_type}{{}}")
                elif op.is_secret_param(arg_name):
                    args.append("secret")
                else:
                    args.append("7" if path_types[arg_name].name == "int" else 'QStringLiteral("x")')
            call = f"{op.api}(std::move(client)).{op.name}({', '.join(args)})"
            lines += [f'    {{"{op.api}.{op.name}", {cpp_string(op.path)},',
                      f"     [](std::shared_ptr<foundation::HttpClient> client, QString secret) -> QCoro::Task<> {{",
                      f"       co_await {call};", "     }},"]
        lines += ["};", "", "}  // namespace halvoren::api::testing", ""]
        self.files["api/secret_path_operations.h"] = "\n".join(lines)

    def emit_registry(self) -> None:
        tables = [f"modelReaders_{family}_{i + 1}"
                  for family in self.schema.families for i in range(len(self.chunks(family)))]
        lines = [self.banner(None), '#include "halvoren_api/src/deserialize/model_reader.h"', "",
                 "namespace halvoren::api {", ""]
        lines += [f"std::span<const ModelReader> {t}();" for t in tables]
        lines += ["", "std::vector<std::span<const ModelReader>> modelReaderTables() {", "  return {"]
        lines += [f"      {t}()," for t in tables]
        lines += ["  };", "}", "", "}  // namespace halvoren::api", ""]
        self.files["deserialize/model_registry_table.cpp"] = "\n".join(lines)
        self.emit_model_names()

    def emit_model_names(self) -> None:
        """A header for tests: every model and envelope of every schema file with its C++ type, its descriptor
        and its smallest valid object, in schema order, so that a test can ask the registry for each name and
        write the value back without a list typed by hand."""
        lines = [self.banner(None), "#pragma once", ""]
        lines += [f'#include "{self.prefix}/{self.family_header(f)}"' for f in sorted(self.schema.families)]
        lines += ["", "#include <any>", "#include <typeinfo>", "", "namespace halvoren::api::testing {", "",
                  "struct SchemaModelName {", "  const char* name;", "  const std::type_info& type;",
                  "  const TypeInfo& schema;",
                  "  const void* (*held)(const std::any& value);  // the model a registry result holds, or null",
                  "  // The smallest object the model reads (required keys only, defaults as read), in the form",
                  "  // the model writes it back.",
                  "  const char* minimal;", "};", "",
                  "template <typename Model>",
                  "const void* heldModel(const std::any& value) {",
                  "  return std::any_cast<Model>(&value);", "}", "",
                  "inline const SchemaModelName kSchemaModelNames[] = {"]
        for name in self.schema.models:
            text = json.dumps(minimal_object(self.schema, name), ensure_ascii=False, separators=(",", ":"))
            lines.append(f'    {{"{name}", typeid({name}), schema::{name}, &heldModel<{name}>, {cpp_string(text)}}},')
        lines += ["};", "", "}  // namespace halvoren::api::testing", ""]
        self.files["deserialize/schema_model_names.h"] = "\n".join(lines)


# The value of each kind in the smallest object a model reads; it is also what the model writes back.
MINIMAL_VALUES = {"String": "", "int": 0, "double": 0.5, "Number": 2, "bool": False, "DateTime": "2024-05-01T10:00:00.000Z",
                  "Json": None, "Object": {}, "ModelNull": {}}


def minimal_value(schema: Schema, t: TypeRef) -> object:
    if t.name in MINIMAL_VALUES:
        return MINIMAL_VALUES[t.name]
    if t.name in ("List", "Set"):
        return []
    if t.name == "Map":
        return {}
    if t.name in schema.enums:
        return schema.enums[t.name].items[0][1]
    return minimal_object(schema, t.name)


def minimal_object(schema: Schema, name: str) -> dict:
    """The model's required keys with the smallest value of their kind (null where the key may hold null) and
    its defaulted keys with their default, in declaration order; optional keys are left out."""
    out = {}
    for m in schema.models[name].members:
        if m.presence == "required":
            out[m.key] = minimal_value(schema, m.type)
        elif m.presence == "required-nullable":
            out[m.key] = None
        elif m.presence in ("default", "required-default", "read-default"):
            out[m.key] = float(m.default) if m.type.name == "double" else m.default
    return out


def write_if_changed(path: str, text: str) -> None:
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("schemas", nargs="+")
    parser.add_argument("--out", help="output folder (generated/<prefix>)")
    parser.add_argument("--include-prefix", default="halvoren_api", help="include path of --out")
    parser.add_argument("--root", help="paths in messages and banners are relative to this folder")
    parser.add_argument("--registry", action="store_true", help="also emit the type registry's table and name list")
    parser.add_argument("--apis", action="store_true", help="also emit the API classes of the operations")
    parser.add_argument("--list-outputs", action="store_true", help="print the files a run writes")
    parser.add_argument("--check", action="store_true", help="validate the schema only")
    parser.add_argument("--stamp", help="file touched after a successful run")
    args = parser.parse_args(argv)
    try:
        schema = read_schema(args.schemas, args.root)
        check_schema(schema)
    except SchemaError as e:
        print(f"api_generator: error: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"api_generator: error: {e}", file=sys.stderr)
        return 1
    if args.check:
        return 0
    try:
        files = Writer(schema, args.out or ".", args.include_prefix, args.registry, args.apis).emit()
    except SchemaError as e:
        print(f"api_generator: error: {e}", file=sys.stderr)
        return 1
    if args.list_outputs:
        for name in files:
            print(os.path.join(args.out, name) if args.out else name)
        return 0
    if not args.out:
        parser.error("--out is required")
    for name, text in files.items():
        write_if_changed(os.path.join(args.out, name), text)
    if args.stamp:
        os.makedirs(os.path.dirname(args.stamp) or ".", exist_ok=True)
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(files)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
