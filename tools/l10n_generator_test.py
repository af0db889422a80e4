"""Tests of l10n_generator.py: what it accepts, what it rejects and the tables it writes."""

import os
import tempfile
import textwrap
import unittest

import l10n_generator as gen


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def source(self, text, name="feature.toml"):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        return path

    def rejects(self, text, *fragments):
        with self.assertRaises(gen.SourceError) as caught:
            gen.load([self.source(text)])
        for fragment in fragments:
            self.assertIn(fragment, str(caught.exception))

    def test_a_missing_language_is_rejected_by_name(self):
        self.rejects("""
            [greeting]
            en = "Hello"
            """, "feature.toml: greeting", "missing the Russian form (ru)")
        self.rejects("""
            [greeting]
            ru = "Привет"
            """, "missing the English form (en)")

    def test_an_unknown_argument_kind_is_rejected(self):
        self.rejects("""
            [seats]
            args = { count = "number" }
            en = "{count} seats"
            ru = "{count} мест"
            """, "seats", "unknown argument kind 'number' for 'count'", "int, compact, text")

    def test_templates_may_only_name_declared_arguments(self):
        self.rejects("""
            [header]
            args = { name = "name" }
            en = "From {nmae}"
            ru = "От {name}"
            """, "header.en", "unknown argument {nmae}")
        self.rejects("""
            [braces]
            en = "a } b"
            ru = "а"
            """, "unmatched '}'")

    def test_plural_and_select_shapes_are_checked(self):
        self.rejects("""
            [songs]
            args = { count = "int" }
            plural = "count"
            en = { one = "{count} song" }
            ru = { one = "{count} песня", other = "{count} песни" }
            """, "songs.en", "'other' form is missing")
        self.rejects("""
            [songs]
            args = { count = "int" }
            plural = "count"
            en = { one = "{count} song", other = "{count} songs", several = "x" }
            ru = { one = "{count} песня", other = "{count} песни" }
            """, "unknown plural forms ['several']")
        self.rejects("""
            [songs]
            args = { count = "text" }
            plural = "count"
            en = { one = "{count} song", other = "{count} songs" }
            ru = { one = "{count} песня", other = "{count} песни" }
            """, "must be of kind int or compact")
        self.rejects("""
            [color]
            args = { color = "text" }
            select = "color"
            en = { red = "Red", other = "Colour" }
            ru = { blue = "Синий", other = "Цвет" }
            """, "select cases differ", "blue", "red")

    def test_keys_must_be_unique_across_files_and_usable_as_members(self):
        first = self.source('[title]\nen = "A"\nru = "А"\n', "a.toml")
        second = self.source('[title]\nen = "B"\nru = "Б"\n', "b.toml")
        with self.assertRaises(gen.SourceError) as caught:
            gen.load([first, second])
        self.assertIn("b.toml: title is already defined in a.toml", str(caught.exception))
        self.rejects('[delete]\nen = "Delete"\nru = "Удалить"\n', "delete", "identifier")
        self.rejects('[localeName]\nen = "x"\nru = "х"\n', "not reserved")

    def test_the_tables_put_plural_forms_in_slot_order_and_markers_for_arguments(self):
        messages = gen.load([self.source("""
            [a]
            en = "Say \\"hi\\" {{now}}"
            ru = "Скажи"

            [weeks]
            args = { count = "int", unit = "text" }
            plural = "count"
            en = { one = "Every {unit}", other = "Every {count} {unit}s" }
            ru = { "=1" = "Каждую", few = "Каждые {count}", other = "Каждые {count} {unit}" }

            [color]
            args = { color = "text" }
            select = "color"
            en = { red = "Red", other = "" }
            ru = { red = "Красный", other = "" }
            """)])
        self.assertEqual([m.key for m in messages], ["a", "color", "weeks"])
        ru = gen.language_source(messages, "ru")
        self.assertIn('/* weeks */ nullptr, u"Каждую", nullptr, nullptr, u"Каждые \\020", nullptr, '
                      'u"Каждые \\020 \\021",', ru)
        self.assertIn('/* color */ u"", u"red", u"Красный",', ru)
        self.assertIn("{0, 1},  // a", ru)
        self.assertIn("{1, 3},  // color", ru)
        self.assertIn("{4, 7},  // weeks", ru)
        en = gen.language_source(messages, "en")
        self.assertIn('/* a */ u"Say \\"hi\\" {now}",', en)
        members = gen.members(messages)
        self.assertIn("QString AppLocalizations::weeks(qint64 count, const QString& unit) const "
                      "{ return plural(2, count, {QString::number(count), unit}); }", members)
        self.assertIn("QString AppLocalizations::a() const { return text(0); }", members)
        self.assertTrue(gen.header(messages).startswith(gen.BANNER))

    def test_main_writes_the_outputs_and_reports_errors_without_writing(self):
        out = os.path.join(self.dir.name, "out")
        good = self.source('[title]\nen = "A"\nru = "А"\n', "good.toml")
        self.assertEqual(gen.main(["l10n_generator.py", "--out", out, good]), 0)
        for name in gen.OUTPUTS:
            with open(os.path.join(out, gen.OUT_DIR, name), encoding="utf-8") as f:
                self.assertTrue(f.readline().startswith("// Generated by tools/l10n_generator.py"))
        bad = self.source('[other]\nen = "B"\n', "bad.toml")
        other_out = os.path.join(self.dir.name, "other")
        self.assertEqual(gen.main(["l10n_generator.py", "--out", other_out, good, bad]), 1)
        self.assertFalse(os.path.exists(other_out))

    def test_each_source_file_gets_an_accessor_of_its_own_keys(self):
        share = self.source("""
            [shareSheetFailed]
            en = "Failed"
            ru = "Ошибка"
            [shareFilesNote]
            args = { count = "int", name = "name" }
            plural = "count"
            en = { one = "{count} file of {name}", other = "{count} files of {name}" }
            ru = { one = "{count} файл {name}", other = "{count} файла {name}" }
            """, "share.toml")
        chat = self.source('[chatTitle]\nen = "Chat"\nru = "Чат"\n', "chat_folders.toml")
        empty = self.source("", "empty.toml")
        outputs = gen.render(gen.load([share, chat, empty]), ["share", "chat_folders", "empty"])
        header = outputs["share_strings.h"]
        self.assertIn("class ShareStrings {", header)
        self.assertIn("  QString shareSheetFailed() const;", header)
        self.assertIn("  QString shareFilesNote(qint64 count, const QString& name) const;", header)
        self.assertNotIn("chatTitle", header)
        self.assertNotIn("app_localizations.h", header)
        self.assertIn("QString ShareStrings::shareFilesNote(qint64 count, const QString& name) const "
                      "{ return catalogue_->shareFilesNote(count, name); }", outputs["share_strings.cpp"])
        self.assertIn("class ChatFoldersStrings {", outputs["chat_folders_strings.h"])
        self.assertIn("class EmptyStrings {", outputs["empty_strings.h"])
        self.assertIn("EmptyStrings EmptyStrings::of(", outputs["empty_strings.cpp"])
        # A key added to one file leaves the other file's accessor as it was.
        more = self.source('[chatTitle]\nen = "Chat"\nru = "Чат"\n[chatMore]\nen = "M"\nru = "М"\n',
                           "chat_folders.toml")
        again = gen.render(gen.load([share, more, empty]), ["share", "chat_folders", "empty"])
        self.assertEqual(again["share_strings.h"], header)
        self.assertNotEqual(again["chat_folders_strings.h"], outputs["chat_folders_strings.h"])

    def test_what_someone_else_wrote_is_set_apart_by_the_accessor(self):
        messages = gen.load([self.source("""
            [added]
            args = { actor = "name", target = "name" }
            en = "{actor} added {target}"
            ru = "{actor} добавил(а) {target}"

            [leaders]
            args = { names = "names" }
            en = "Leaders: {names}"
            ru = "Лидеры: {names}"
            """)])
        members = gen.members(messages)
        self.assertIn("QString AppLocalizations::added(const QString& actor, const QString& target) const "
                      "{ return format(0, {receivedRun(actor), receivedRun(target)}); }", members)
        self.assertIn("QString AppLocalizations::leaders(const QStringList& names) const "
                      "{ return format(1, {receivedRuns(names, u\", \")}); }", members)
        self.assertIn('#include "app/l10n/received_text.h"', members)
        self.assertIn("  QString leaders(const QStringList& names) const;", gen.header(messages))
        self.assertIn("#include <QtCore/QStringList>", gen.section_header("feature", messages))

    def test_a_name_declared_as_the_clients_own_text_is_refused(self):
        self.rejects("""
            [typing]
            args = { name = "text" }
            en = "{name} is typing"
            ru = "{name} печатает"
            """, "feature.toml: typing", "the argument 'name' is what someone else wrote",
                     'declare it name = "name"')
        self.rejects("""
            [leaders]
            args = { names = "text" }
            en = "Leaders: {names}"
            ru = "Лидеры: {names}"
            """, 'declare it names = "names"')
        # What the server hands over as someone typed it is received too: a refusal's reason.
        self.rejects("""
            [declined]
            args = { reason = "text" }
            en = "Reason: {reason}"
            ru = "Причина: {reason}"
            """, "the argument 'reason' is what someone else wrote", 'declare it reason = "name"')

    def test_a_text_that_turns_or_breaks_what_stands_beside_it_is_refused(self):
        cases = {
            "an override before a name": ("\\u202E{name}", "U+202E"),
            "an isolate that opens and never closes": ("\\u2067{name}: done", "U+2067"),
            "a mark after a name": ("{name}\\u200F: 4276", "U+200F"),
            "a line separator before a name": ("Halvoren\\u2028{name}", "U+2028"),
            "a paragraph separator": ("ok\\u2029{name}", "U+2029"),
        }
        for what, (text, code) in cases.items():
            with self.subTest(what):
                self.rejects(f"""
                    [line]
                    args = {{ name = "name" }}
                    en = "{text}"
                    ru = "{{name}}"
                    """, "feature.toml: line.en", f"{code} in the text changes the order")

    def test_a_source_file_name_must_make_a_class_name(self):
        path = self.source('[title]\nen = "A"\nru = "А"\n', "Bad-Name.toml")
        with self.assertRaises(gen.SourceError) as caught:
            gen.load([path])
        self.assertIn("Bad-Name.toml", str(caught.exception))

    def test_the_project_sources_are_accepted(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "l10n", "strings")
        paths = [os.path.join(root, name) for name in sorted(os.listdir(root)) if name.endswith(".toml")]
        messages = gen.load(paths)
        self.assertIn("shareSheetFailed", [m.key for m in messages])
        # The keys let through with a name as plain text still have one: the list only shrinks.
        raw = {m.key for m in messages
               if any(kind == "text" and name in gen.RECEIVED_ARG_NAMES for name, kind in m.args)}
        self.assertEqual(sorted(gen.RAW_RECEIVED_KEYS - raw), [],
                         "no longer take a name as plain text: remove them from RAW_RECEIVED_KEYS")


if __name__ == "__main__":
    unittest.main()
