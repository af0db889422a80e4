"""Tests of db_tables_generator.py on a two-table file: what the database header costs its includers, and
which outputs a regeneration rewrites."""

import os
import tempfile
import unittest

import db_tables_generator as gen

TABLES = """
schema_version = 3

[[table]]
sql = "app_notes"
class = "AppNotes"
row = "NoteEntity"
companion = "AppNotesCompanion"
accessor = "appNotes"
key = ["id"]
columns = [{ name = "id", type = "integer", auto = true }, { name = "body", type = "text" }]

[[table]]
sql = "app_tags"
class = "AppTags"
row = "TagEntity"
companion = "AppTagsCompanion"
accessor = "appTags"
key = ["name"]
columns = [{ name = "name", type = "text" }]
"""


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.toml = os.path.join(self.dir.name, "tables.toml")
        self.out = os.path.join(self.dir.name, "out")
        self.generate(TABLES)

    def generate(self, text):
        with open(self.toml, "w") as f:
            f.write(text)
        self.assertEqual(gen.main(["db_tables_generator.py", self.toml, self.out]), 0)

    def read(self, rel):
        with open(os.path.join(self.out, rel)) as f:
            return f.read()

    def stamps(self):
        files = gen.outputs(gen.load(self.toml)[0])
        for rel in files:  # an old stamp, so that a rewrite shows however coarse the clock
            os.utime(os.path.join(self.out, rel), ns=(10**9, 10**9))
        return files

    def test_database_header_declares_the_tables_and_its_source_includes_them(self):
        header = self.read(f"{gen.DB_DIR}/app_database_tables.h")
        source = self.read(f"{gen.DB_DIR}/app_database_tables.cpp")
        for table in ("app_notes", "app_tags"):
            include = f'#include "{gen.TABLES_DIR}/{table}.h"'
            self.assertNotIn(include, header)
            self.assertIn(include, source)
        self.assertIn("class AppNotes;\nclass AppTags;\n", header)
        self.assertIn("const AppNotes& appNotes() const;", header)

    def test_regeneration_rewrites_only_what_changed(self):
        cases = [
            ("nothing changed", TABLES, set()),
            ("a column added to one table", TABLES.replace(
                '{ name = "name", type = "text" }]', '{ name = "name", type = "text" }, { name = "color", type = "text", null = true }]'),
             {f"{gen.TABLES_DIR}/app_tags.h", f"{gen.TABLES_DIR}/app_tags.cpp"}),
            ("only the version", TABLES.replace("schema_version = 3", "schema_version = 4"),
             {f"{gen.DB_DIR}/app_database_tables.h"}),
        ]
        for name, text, rewritten in cases:
            with self.subTest(name):
                self.generate(TABLES)
                files = self.stamps()
                self.generate(text)
                changed = {rel for rel in files if os.stat(os.path.join(self.out, rel)).st_mtime_ns != 10**9}
                self.assertEqual(changed, rewritten)


if __name__ == "__main__":
    unittest.main()
