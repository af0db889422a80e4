"""Tests of tools/api_generator.py: schema mistakes are refused with their file and line; output is sound.

Run by ctest (api_generator_test) from the tools folder: python3 -m unittest api_generator_test
"""
import contextlib
import glob
import io
import json
import os
import tempfile
import textwrap
import unittest

import api_generator
import api_schema
from tree_check_testing import assert_listed_exceptions

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

BASE = """\
model ApiMeta
  requestId  String  required
"""


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        return path

    def run_generator(self, *args):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()) as out:
            code = api_generator.main(["--root", self.dir.name, *args])
        return code, err.getvalue(), out.getvalue()

    def test_refuses_schema_mistakes_naming_file_and_line(self):
        cases = [
            ("unknown member type",
             "model A\n  id int required\n  when Instant optional\n",
             "a.api:3: unknown type `Instant`"),
            ("unknown element type",
             "model A\n  ids List<Long> required\n",
             "a.api:2: unknown type `Long`"),
            ("unknown envelope payload",
             BASE + "envelope GetAApiResponse: Missing\n",
             "a.api:3: unknown type `Missing`"),
            ("duplicate class",
             BASE + "model B\n  x int required\n\nenum B: X, Y\n",
             "a.api:6: duplicate class `B` (first declared at a.api:3)"),
            ("unknown body model",
             BASE + "operation AApi.send: POST /api/v1/a\n  auth protected\n  body Nothing\n"
                    "  reply ApiMeta\n",
             "a.api:5: unknown body model `Nothing`"),
            ("unknown reply model",
             BASE + "operation AApi.get: GET /api/v1/a\n  auth public\n  reply Nothing\n",
             "a.api:5: unknown reply model `Nothing`"),
            ("path placeholder without a path line",
             BASE + "operation AApi.get: GET /api/v1/a/{id}\n  auth public\n  reply ApiMeta\n",
             "a.api:3: AApi.get: path placeholders ['id'] and path lines [] differ"),
            ("default of another type",
             "model A\n  visible bool default=\"yes\"\n",
             'a.api:2: default "yes" does not fit type `bool`'),
            ("required default of another type",
             "model A\n  shared bool required-default=1\n",
             "a.api:2: default 1 does not fit type `bool`"),
            ("read default of another type",
             "model A\n  guestCount int read-default=true\n",
             "a.api:2: default true does not fit type `int`"),
            ("a word after the secret flag",
             "model A\n  token String required secret hidden\n",
             "a.api:2: unexpected `hidden` after the presence"),
            ("unknown presence",
             "model A\n  id int mandatory\n",
             "a.api:2: unknown presence `mandatory`"),
            ("member name that C++ reserves",
             "model A\n  delete bool required\n",
             "a.api:2: `delete` cannot be a C++ member name"),
            ("instant query with a literal",
             BASE + "operation AApi.get: GET /api/v1/a\n  auth public\n  query from DateTime fixed \"x\"\n"
                    "  reply ApiMeta\n",
             "a.api:5: query `from`: a DateTime has no literal"),
            ("list of instants in a query",
             BASE + "operation AApi.get: GET /api/v1/a\n  auth public\n  query at List<DateTime> required\n"
                    "  reply ApiMeta\n",
             "a.api:5: query `at` must be a number, text, boolean, enum, DateTime"),
            ("models holding each other",
             "model A\n  b B optional\nmodel B\n  a A optional\n",
             "models hold each other in a cycle: A -> B -> A"),
            ("model holding itself outside a list",
             "model A\n  id int required\n  parent A optional\n",
             "models hold each other in a cycle: A -> A"),
            ("models holding each other through lists",
             "model A\n  b List<B> optional\nmodel B\n  a List<A> optional\n",
             "models hold each other in a cycle: A -> B -> A"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                path = self.write("a.api", text)
                code, err, _ = self.run_generator("--check", path)
                self.assertEqual(code, 1)
                self.assertIn(message, err)

    def test_a_post_says_what_its_second_send_does(self):
        post = BASE + "operation AApi.create: POST /api/v1/a\n  auth protected\n"
        get = BASE + "operation AApi.get: GET /api/v1/a\n  auth protected\n"
        key = "  header Idempotency-Key idempotencyKey\n"
        reply = "  reply ApiMeta\n"
        refused = [
            ("a POST with neither a key nor a repeat line", post + reply,
             "a.api:3: AApi.create is a POST without an Idempotency-Key"),
            ("a key and a repeat line", post + key + "  repeat safe\n" + reply,
             "a.api:6: AApi.create sends an Idempotency-Key, so `repeat safe` does not apply"),
            ("a repeat line on a GET", get + "  repeat safe\n" + reply,
             "a.api:5: AApi.get: `repeat` is said of a POST only"),
            ("an unknown repeat word", post + "  repeat twice\n" + reply,
             "a.api:5: repeat is safe or unguarded, not `twice`"),
            ("a new create marked unguarded", post + "  repeat unguarded\n" + reply,
             "a.api:5: AApi.create: `repeat unguarded` is kept for the creates in UNGUARDED_CREATES"),
        ]
        for what, text, message in refused:
            with self.subTest(what):
                code, err, _ = self.run_generator("--check", self.write("a.api", text))
                self.assertEqual(code, 1, err)
                self.assertIn(message, err)
        accepted = [
            ("a POST with its key", post + key + reply),
            ("a POST safe to repeat", post + "  repeat safe\n" + reply),
            ("a GET", get + reply),
        ]
        for what, text in accepted:
            with self.subTest(what):
                code, err, _ = self.run_generator("--check", self.write("a.api", text))
                self.assertEqual((code, err), (0, ""))

    def test_the_unguarded_creates_are_those_the_package_marks(self):
        schemas = sorted(glob.glob(os.path.join(REPO, "halvoren_api", "schema", "*.api")))
        schema = api_generator.read_schema(schemas, REPO)
        self.assertEqual(api_schema.stale_unguarded(schema), [],
                         "listed in UNGUARDED_CREATES but sending a key now or gone: take them off the list")
        assert_listed_exceptions(self, "UNGUARDED_CREATES", api_schema.UNGUARDED_CREATES, 21)

    def test_duplicate_class_across_files(self):
        first = self.write("one.api", BASE)
        second = self.write("two.api", "# shared\nmodel ApiMeta\n  id int required\n")
        code, err, _ = self.run_generator("--check", first, second)
        self.assertEqual(code, 1)
        self.assertIn("two.api:2: duplicate class `ApiMeta` (first declared at one.api:1)", err)

    def test_package_schema_is_valid(self):
        schemas = sorted(glob.glob(os.path.join(REPO, "halvoren_api", "schema", "*.api")))
        self.assertTrue(schemas)
        code, err, _ = self.run_generator("--check", *schemas)
        self.assertEqual((code, err), (0, ""))

    def test_emits_members_keys_and_presence(self):
        path = self.write("probe.api", BASE + textwrap.dedent("""\
            model Doc
              required  bool        required  member required_
              seenAt    DateTime    required-nullable
              tags      Set<String> optional
              visibility String     default="MEMBERS"
              shared    bool        required-default=true
              meta      ApiMeta     required
            enum Timeout: m15="M15", OFF
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "model", "probe_models.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "model", "probe_models.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertTrue(header.startswith("// Generated by tools/api_generator.py from probe.api."))
        # ApiMeta comes before Doc, which holds it by value.
        self.assertLess(header.index("struct ApiMeta {"), header.index("struct Doc {"))
        for line in ["  bool required_ = false;", "  std::optional<foundation::DateTime> seenAt;",
                     "  std::optional<QList<QString>> tags;", '  QString visibility{QStringLiteral("MEMBERS")};',
                     "  bool shared = true;",
                     "enum class Timeout : int { m15, OFF };"]:
            self.assertIn(line, header)
        self.assertIn('{"required", Presence::Required, &schema::Bool,', source)
        self.assertIn('{"seenAt", Presence::RequiredNullable, &schema::OptionalDateTime,', source)
        self.assertIn('{"shared", Presence::RequiredDefault, &schema::Bool,', source)
        self.assertIn('constexpr const char* kWireTimeout[] = {"M15", "OFF"};', source)

    def test_schema_comments_travel_into_the_generated_headers(self):
        path = self.write("probe.api", """\
            # Probes of the field.
            # Second line of the family.

            # A reading of one probe.
            model Reading
              # when it was taken
              takenAt  DateTime  required
              value    double    optional   # null while the probe warms up
              plain    int       required

            enum Unit: C, F   # the scale the value is in

            model Lonely   # no comment above: a blank line parts it from the one before
              id  int  required

            envelope GetReadingApiResponse: Reading

            # Reads the probe's last value.
            operation ProbeApi.read: GET /api/v1/probe
              auth protected
              reply GetReadingApiResponse
            """)
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--apis", self.write("base.api", BASE),
                                          path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "model", "probe_models.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "api", "probe_api.h"), encoding="utf-8") as f:
            api = f.read()
        self.assertIn("Do not edit.\n//\n// Probes of the field.\n// Second line of the family.\n\n#pragma once", header)
        self.assertIn("// A reading of one probe.\n// probe.api:5\nstruct Reading {", header)
        self.assertIn("  // when it was taken\n  foundation::DateTime takenAt;", header)
        self.assertIn("  // null while the probe warms up\n  std::optional<double> value;", header)
        self.assertIn("struct Reading {\n  // when it was taken", header)
        self.assertIn("  std::optional<double> value;\n  qint64 plain", header)
        self.assertIn("// the scale the value is in\n// probe.api:11\nenum class Unit", header)
        self.assertIn("// no comment above: a blank line parts it from the one before\n// probe.api:13\nstruct Lonely",
                      header)
        self.assertIn("  // Reads the probe's last value.\n  // GET /api/v1/probe (probe.api:19)", api)

    def test_enum_prints_as_its_name_and_member(self):
        path = self.write("probe.api", textwrap.dedent("""\
            enum Kind: BUG, IDEA
            enum Timeout: m15="M15", OFF
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "model", "probe_models.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "model", "probe_models.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertIn("QString toString(Timeout value);", header)
        # The member's C++ name, not its wire text; an enum whose names are its wire texts keeps one table.
        self.assertIn('constexpr const char* kMemberTimeout[] = {"m15", "OFF"};', source)
        self.assertIn('return QStringLiteral("Timeout.") + QString::fromLatin1(probe_models_1::kMemberTimeout[int(value)]);',
                      source)
        self.assertNotIn("kMemberKind", source)
        self.assertIn('return QStringLiteral("Kind.") + QString::fromLatin1(probe_models_1::kWireKind[int(value)]);',
                      source)

    def test_model_may_hold_a_list_of_itself(self):
        path = self.write("tree.api", textwrap.dedent("""\
            model Node
              id     int         required
              parts  List<Node>  optional
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "model", "tree_models.h"), encoding="utf-8") as f:
            self.assertIn("  std::optional<QList<Node>> parts;", f.read())

    def test_instant_query_values_go_through_their_query_form(self):
        path = self.write("probe.api", BASE + textwrap.dedent("""\
            operation ProbeApi.window: DELETE /api/v1/probe
              auth protected
              query scope String required
              query from DateTime required
              query recurrenceId DateTime optional
              reply ApiMeta
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--apis", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "api", "probe_api.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "api", "probe_api.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertIn("window(QString scope, foundation::DateTime from, "
                      "std::optional<foundation::DateTime> recurrenceId = std::nullopt) const;", header)
        self.assertIn('call.query.insert(QStringLiteral("from"), ApiCall::queryInstant(from));', source)
        self.assertIn('if (recurrenceId) call.query.insert(QStringLiteral("recurrenceId"), '
                      'ApiCall::queryInstant(*recurrenceId));', source)

    def test_raw_json_body_is_sent_as_given(self):
        path = self.write("raw.api", BASE + textwrap.dedent("""\
            operation RawApi.patchThing: PATCH /api/v1/things/{thingId}
              auth protected
              path thingId int
              body Object
              reply ApiMeta
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--apis", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "api", "raw_api.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "api", "raw_api.cpp"), encoding="utf-8") as f:
            source = f.read()
        self.assertIn('#include "foundation/json/json.h"', header)
        self.assertIn("patchThing(qint64 thingId, foundation::Json request) const;", header)
        self.assertIn("call.body = [request = std::move(request)] { return request; };", source)

        optional = self.write("raw.api", BASE + "operation RawApi.patchThing: PATCH /api/v1/things\n"
                                         "  auth protected\n  body Object optional\n  reply ApiMeta\n")
        code, err, _ = self.run_generator("--check", optional)
        self.assertEqual(code, 1)
        self.assertIn("raw.api:5: a raw JSON body cannot be optional", err)

    def test_a_token_in_the_path_is_shown_only_as_the_route_and_listed_for_the_tests(self):
        path = self.write("invite.api", BASE + textwrap.dedent("""\
            operation InviteApi.preview: GET /api/v1/public/invites/{inviteToken}
              auth public
              path inviteToken String
              reply ApiMeta

            operation InviteApi.show: GET /api/v1/groups/{groupId}/invites/{slug}
              auth protected
              path groupId int
              path slug String
              reply ApiMeta
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--apis", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "api", "invite_api.cpp"), encoding="utf-8") as f:
            source = f.read()
        with open(os.path.join(out, "api", "secret_path_operations.h"), encoding="utf-8") as f:
            listed = f.read()
        self.assertEqual(source.count(".route = "), 1)
        self.assertIn('.route = QStringLiteral("/api/v1/public/invites/{inviteToken}"),', source)
        self.assertIn('{"InviteApi.preview", "/api/v1/public/invites/{inviteToken}",', listed)
        self.assertIn("co_await InviteApi(std::move(client)).preview(secret);", listed)
        self.assertNotIn("InviteApi.show", listed)

    def test_read_default_is_an_optional_member_whose_table_names_the_value_read(self):
        path = self.write("probe.api", textwrap.dedent("""\
            model Req
              includeSelf  bool    read-default=true
              guestCount   int     read-default=0
              label        String  read-default="Гр\\"A\\""
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "model", "probe_models.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "model", "probe_models.cpp"), encoding="utf-8") as f:
            source = f.read()
        # Built in code the member holds nothing, so an unset value is never written.
        for line in ["  std::optional<bool> includeSelf;", "  std::optional<qint64> guestCount;",
                     "  std::optional<QString> label;"]:
            self.assertIn(line, header)
        self.assertIn('{"includeSelf", Presence::ReadDefault, &schema::OptionalBool, offsetof(Req, includeSelf), "true"},',
                      source)
        self.assertIn('offsetof(Req, guestCount), "0"},', source)
        # The value is JSON text inside a C++ literal: quotes escaped, other letters as UTF-8 bytes.
        self.assertIn('offsetof(Req, label), "\\"\\xd0\\x93', source)

    def test_secret_member_stays_out_of_the_text_form_and_a_number_keeps_its_json_form(self):
        path = self.write("probe.api", textwrap.dedent("""\
            model Key
              token   String  required  secret
              hint    String  read-default="x"  secret
              label   String  optional  member label_ secret
              size    Number  required
              limit   Number  optional
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--registry", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "model", "probe_models.h"), encoding="utf-8") as f:
            header = f.read()
        with open(os.path.join(out, "model", "probe_models.cpp"), encoding="utf-8") as f:
            source = f.read()
        # A number is held as a Json value, so the header includes its definition.
        for line in ['#include "foundation/json/json.h"', "  foundation::Json size = 0;",
                     "  std::optional<foundation::Json> limit;", "  std::optional<QString> label_;"]:
            self.assertIn(line, header)
        # The flag follows the read default, which a member without one leaves null.
        self.assertIn('{"token", Presence::Required, &schema::String, offsetof(Key, token), nullptr, true},', source)
        self.assertIn('offsetof(Key, hint), "\\"x\\"", true},', source)
        self.assertIn('offsetof(Key, label_), nullptr, true},', source)
        self.assertIn('{"size", Presence::Required, &schema::Number, offsetof(Key, size)},', source)
        self.assertIn('{"limit", Presence::Optional, &schema::OptionalNumber, offsetof(Key, limit)},', source)
        # The smallest object holds a whole number, which the model writes back whole.
        with open(os.path.join(out, "deserialize", "schema_model_names.h"), encoding="utf-8") as f:
            names = f.read()
        self.assertIn('{\\"token\\":\\"\\",\\"hint\\":\\"x\\",\\"size\\":2}', names)

    def test_registry_name_list_holds_every_model_and_envelope_of_every_file(self):
        first = self.write("core.api", BASE + "model Page\n  size int required\n")
        second = self.write("things.api", textwrap.dedent("""\
            enum ThingKind: BIG, SMALL
            model Thing
              kind  ThingKind  required
            envelope GetThingApiResponse: Thing
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--registry", first, second)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "deserialize", "schema_model_names.h"), encoding="utf-8") as f:
            header = f.read()
        self.assertIn('#include "x/model/core_models.h"\n#include "x/model/things_models.h"\n', header)
        entries = [line.strip().split(",")[0] for line in header.splitlines() if line.strip().startswith('{"')]
        # Models and envelopes of both files, in schema order; an enum is no registry name.
        self.assertEqual(entries, ['{"ApiMeta"', '{"Page"', '{"Thing"', '{"GetThingApiResponse"'])
        self.assertIn('{"Thing", typeid(Thing), schema::Thing, &heldModel<Thing>, "{\\"kind\\":\\"BIG\\"}"},',
                      header)
        # Without --registry the list is not written.
        _, _, listed = self.run_generator("--out", out, "--list-outputs", first, second)
        self.assertNotIn("schema_model_names.h", listed)

    def test_smallest_object_of_a_model_holds_its_required_and_defaulted_keys_as_written_back(self):
        path = self.write("probe.api", textwrap.dedent("""\
            enum Level: LOW="low", HIGH="high"
            model Inner
              at  DateTime  required
            model Probe
              id        int               required
              note      String            optional
              ratio     double            required
              level     Level             required
              inner     Inner             required
              tags      Set<String>       required
              byName    Map<String, int>  required
              parentId  int               required-nullable
              extra     Json              required
              error     ModelNull         required
              visible   bool              default=true
              shared    bool              required-default=false
              limit     int               read-default=500
              scale     double            read-default=2
              children  List<Probe>       required
            """))
        out = os.path.join(self.dir.name, "out")
        code, err, _ = self.run_generator("--out", out, "--include-prefix", "x", "--registry", path)
        self.assertEqual((code, err), (0, ""))
        with open(os.path.join(out, "deserialize", "schema_model_names.h"), encoding="utf-8") as f:
            header = f.read()
        probe = next(line for line in header.splitlines() if line.strip().startswith('{"Probe"'))
        text = probe[probe.index('&heldModel<Probe>, "') + len('&heldModel<Probe>, "'):-len('"},')]
        # Optional keys are left out; a nullable one is null; defaults are written as read; a double stays a
        # real number and a date-time takes the written form.
        self.assertEqual(json.loads(text.replace('\\"', '"')), {
            "id": 0, "ratio": 0.5, "level": "low", "inner": {"at": "2024-05-01T10:00:00.000Z"}, "tags": [],
            "byName": {}, "parentId": None, "extra": None, "error": {}, "visible": True, "shared": False,
            "limit": 500, "scale": 2.0, "children": []})
        self.assertIn('\\"scale\\":2.0,', text)

    def test_large_family_is_split_and_unchanged_files_are_kept(self):
        models = "".join(f"model M{i}\n  id int required\n" for i in range(api_generator.MODELS_PER_FILE + 5))
        path = self.write("big.api", models)
        out = os.path.join(self.dir.name, "out")
        code, _, listed = self.run_generator("--out", out, "--registry", "--list-outputs", path)
        self.assertEqual(code, 0)
        names = sorted(os.path.relpath(p, out) for p in listed.split())
        self.assertEqual(names, ["deserialize/model_registry_table.cpp", "deserialize/schema_model_names.h",
                                 "model/big_models.cpp", "model/big_models.h", "model/big_models_2.cpp"])
        self.run_generator("--out", out, "--registry", path)
        header = os.path.join(out, "model", "big_models.h")
        os.utime(header, (1, 1))
        self.run_generator("--out", out, "--registry", path)
        self.assertEqual(os.path.getmtime(header), 1)


if __name__ == "__main__":
    unittest.main()
