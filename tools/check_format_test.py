"""Tests of check_format.py on a small tree: one file formatted, one not, one in a build folder."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest
from unittest import mock

import check_format

CLANG_FORMAT = shutil.which("clang-format")
REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


@unittest.skipUnless(CLANG_FORMAT, "clang-format is not installed")
class CheckFormatTest(unittest.TestCase):
    def run_check(self, files):
        with tempfile.TemporaryDirectory() as root:
            shutil.copy(os.path.join(REPOSITORY, ".clang-format"), root)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            out = io.StringIO()
            with mock.patch.object(sys, "argv", ["check_format.py", root, CLANG_FORMAT]), \
                    contextlib.redirect_stdout(out):
                code = check_format.main()
            return code, out.getvalue()

    def test_formatted_tree_passes(self):
        code, out = self.run_check({"app/a.cpp": "int f() { return 1; }\n"})
        self.assertEqual(code, 0, out)

    def test_unformatted_file_is_named(self):
        code, out = self.run_check({
            "app/a.cpp": "int f() { return 1; }\n",
            "foundation/b.h": "int   g(){return 2;}\n",
        })
        self.assertEqual(code, 1)
        self.assertIn("foundation/b.h: not formatted", out)
        self.assertNotIn("app/a.cpp", out)

    def test_build_folders_are_not_looked_at(self):
        code, out = self.run_check({"app/build-debug/gen.cpp": "int   g(){return 2;}\n",
                                    "app/build/gen.h": "int   g(){return 2;}\n"})
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
