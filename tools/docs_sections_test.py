"""docs/SECTIONS.md names only paths that exist: a folder or file moved without its line in the map fails here."""

import glob
import os
import re
import tomllib
import unittest

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# A code span that names a place in the tree: it starts with a top folder and holds no blank.
PATH_RE = re.compile(r"`((?:app|tests|tools|halvoren_api|foundation|runner|bench|docs)/[^`\s]*)`")
# Placeholders such as <feature> stand for any name.
PLACEHOLDER_RE = re.compile(r"<[a-z_]+>")


def missing_paths(root, text):
    """The paths of `text` that match nothing under `root` (a placeholder or a * matches any name)."""
    missing = []
    for path in PATH_RE.findall(text):
        pattern = PLACEHOLDER_RE.sub("*", path).rstrip("/")
        if not glob.glob(os.path.join(root, pattern)):
            missing.append(path)
    return missing


TABLES = "app/core/storage/db/tables/tables.toml"
DAOS = "app/core/storage/db/daos"
# A code span of one word: a table's name.
WORD_RE = re.compile(r"`([a-z_]+)`")


def unnamed_data_places(root, text):
    """The tables of tables.toml and the folders of the data access that `text` does not name."""
    with open(os.path.join(root, TABLES), "rb") as f:
        tables = [table["sql"] for table in tomllib.load(f).get("table", [])]
    folders = sorted(name for name in os.listdir(os.path.join(root, DAOS))
                     if os.path.isdir(os.path.join(root, DAOS, name)))
    words = set(WORD_RE.findall(text))
    paths = PATH_RE.findall(text)
    missing = [f"table {table}" for table in tables if table not in words]
    missing += [f"folder {DAOS}/{folder}/" for folder in folders
                if not any(path.startswith(f"{DAOS}/{folder}/") for path in paths)]
    return missing


class SectionsMapTest(unittest.TestCase):
    def test_every_path_of_the_map_exists(self):
        with open(os.path.join(REPOSITORY, "docs", "SECTIONS.md"), encoding="utf-8") as f:
            text = f.read()
        self.assertGreater(len(PATH_RE.findall(text)), 50, "the map names the sections' folders in code spans")
        self.assertEqual(missing_paths(REPOSITORY, text), [], "docs/SECTIONS.md names paths that are gone")

    def test_every_table_and_data_access_folder_has_its_section(self):
        with open(os.path.join(REPOSITORY, "docs", "SECTIONS.md"), encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(unnamed_data_places(REPOSITORY, text), [],
                         "docs/SECTIONS.md does not say whose these tables or data access folders are")

    def test_a_table_or_folder_left_out_is_named(self):
        with open(os.path.join(REPOSITORY, "docs", "SECTIONS.md"), encoding="utf-8") as f:
            text = f.read()
        without = text.replace("`chat_folders`", "chat folders").replace("`app/core/storage/db/daos/kv/`", "kv")
        self.assertEqual(unnamed_data_places(REPOSITORY, without),
                         ["table chat_folders", f"folder {DAOS}/kv/"])

    def test_a_path_that_is_gone_is_named(self):
        text = "`app/features/` and `app/features/<feature>/` and `app/features/no_such_section/` and `app/main/*_wiring.cpp`"
        self.assertEqual(missing_paths(REPOSITORY, text), ["app/features/no_such_section/"])


if __name__ == "__main__":
    unittest.main()
