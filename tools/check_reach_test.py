"""Tests of check_reach.py on small trees written for each case, and on the repository itself."""

import os
import unittest
from unittest import mock

import check_reach
from tree_check_testing import assert_listed_exceptions, run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PIECE = '#pragma once\nnamespace halvoren {\nstruct Piece {};\n}\n'
OWN_SOURCE = '#include "app/a/piece.h"\n'


class CheckReachTest(unittest.TestCase):
    def run_check(self, files, unreached=None):
        with mock.patch.dict(check_reach.UNREACHED, unreached or {}, clear=True):
            return run_on_tree(check_reach.main, files)

    def test_a_header_no_product_file_includes_is_refused(self):
        cases = {
            "included by nothing": {"app/a/piece.h": PIECE},
            "included only by its own source": {"app/a/piece.h": PIECE, "app/a/piece.cpp": OWN_SOURCE},
            "included only by its test and a test helper": {
                "app/a/piece.h": PIECE, "app/a/piece.cpp": OWN_SOURCE, "app/a/piece_test.cpp": OWN_SOURCE,
                "app/a/piece_test_support.h": OWN_SOURCE, "app/a/testing/screen.h": OWN_SOURCE,
                "tests/e2e/a_test.cpp": OWN_SOURCE, "tools/gallery/gallery_a.cpp": OWN_SOURCE},
            "included in comments only": {
                "app/a/piece.h": PIECE,
                "app/b/user.cpp": '// #include "app/a/piece.h"\n/*\n#include "app/a/piece.h"\n*/\n'},
            "a header of foundation": {"foundation/x/piece.h": PIECE, "app/b/user.cpp": '#include "foundation/x/other.h"\n'},
        }
        for what, tree in cases.items():
            with self.subTest(what):
                code, out = self.run_check(tree)
                self.assertEqual(code, 1, out)
                self.assertIn("piece.h:1: no product file includes it", out)
                self.assertIn("UNREACHED of tools/check_reach.py", out)

    def test_a_header_that_product_code_reaches_passes(self):
        cases = {
            "by another source": {"app/a/piece.h": PIECE, "app/b/user.cpp": OWN_SOURCE},
            "by another header": {"app/a/piece.h": PIECE, "app/b/user.h": "#pragma once\n" + OWN_SOURCE,
                                  "app/c/c.cpp": '#include "app/b/user.h"\n'},
            "by the runner": {"app/a/piece.h": PIECE, "runner/posix/main.cpp": OWN_SOURCE},
            "by the code a generator writes": {
                "app/a/piece.h": PIECE,
                "tools/a_generator.py": 'A_DIR = "app/a"\nlines = [f\'#include "{A_DIR}/piece.h"\']\n'},
            "by a generator that names it in full": {
                "app/a/piece.h": PIECE, "tools/b_generator.py": "out = ['#include \"app/a/piece.h\"']\n"},
            "a test helper, which is held to nothing": {
                "app/a/fake_piece.h": PIECE, "app/a/piece_testing.h": PIECE, "app/a/piece_test_fixture.h": PIECE,
                "app/a/list_model_tester.h": PIECE, "app/core/ui/testing/screen.h": PIECE},
        }
        for what, tree in cases.items():
            with self.subTest(what):
                code, out = self.run_check(tree)
                self.assertEqual(code, 0, out)

    def test_the_list_of_unreached_headers_only_shrinks(self):
        code, out = self.run_check({"app/a/piece.h": PIECE}, {"app/a/piece.h": "nothing reads it yet"})
        self.assertEqual(code, 0, out)
        code, out = self.run_check({"app/a/piece.h": PIECE, "app/b/user.cpp": OWN_SOURCE},
                                   {"app/a/piece.h": "nothing reads it yet"})
        self.assertEqual(code, 1, out)
        self.assertIn("app/a/piece.h:1: is included by app/b/user.cpp now: take it off UNREACHED", out)
        code, out = self.run_check({"app/b/user.cpp": ""}, {"app/a/gone.h": "nothing reads it yet"})
        self.assertEqual(code, 1, out)
        self.assertIn("app/a/gone.h:1: is named in UNREACHED", out)

    def test_the_repository_passes(self):
        faults, count = check_reach.check(REPOSITORY)
        self.assertEqual(faults, [])
        self.assertGreater(count, 2000)

    def test_every_unreached_header_has_its_reason(self):
        for header, reason in check_reach.UNREACHED.items():
            with self.subTest(header):
                self.assertTrue(header.endswith(".h") and len(reason.split()) >= 4, reason)

    def test_the_unreached_headers_are_a_held_number(self):
        assert_listed_exceptions(self, "UNREACHED", check_reach.UNREACHED, 8)


if __name__ == "__main__":
    unittest.main()
