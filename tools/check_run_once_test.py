"""Tests of check_run_once.py on small trees written for each case, and on the repository itself."""

import os
import unittest

import check_run_once
from tree_check_testing import run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER_TOP = '#pragma once\n#include "foundation/di/run_once.h"\nnamespace halvoren {\nclass AppScreenRegistry;\n'


class CheckRunOnceTest(unittest.TestCase):
    def run_check(self, files):
        return run_on_tree(check_run_once.main, files)

    def test_a_registration_without_the_mark_is_refused(self):
        cases = {
            "a header's declaration":
                ({"app/a/a_screens.h": HEADER_TOP + "void registerAScreens(AppScreenRegistry& registry);\n}\n"},
                 "app/a/a_screens.h:5: registerAScreens registers screens"),
            "the second of two, the first marked":
                ({"app/a/a_screens.h": HEADER_TOP + "HALVOREN_RUN_ONCE void registerAScreens(AppScreenRegistry& r);\n"
                                                    "void registerBScreens(AppScreenRegistry& r);\n}\n"},
                 "app/a/a_screens.h:6: registerBScreens"),
            "a declaration over several lines":
                ({"app/main/a_wiring.h": HEADER_TOP + "void registerAScreens(\n    AppScreenRegistry& registry,\n"
                                                      "    int flags);\n}\n"},
                 "app/main/a_wiring.h:5: registerAScreens"),
            "a member after an access label":
                ({"app/a/a.h": HEADER_TOP + "class A {\n public:\n  void addScreens(AppScreenRegistry& r) const;\n};\n}\n"},
                 "app/a/a.h:7: addScreens"),
            "a helper of one .cpp":
                ({"app/a/a_screens.cpp": "namespace {\nvoid addDetail(AppScreenRegistry& registry) {\n}\n}\n"},
                 "app/a/a_screens.cpp:2: addDetail"),
            "a mark only in a comment":
                ({"app/a/a_screens.h": HEADER_TOP + "// HALVOREN_RUN_ONCE\nvoid registerAScreens(AppScreenRegistry& r);\n}\n"},
                 "app/a/a_screens.h:6: registerAScreens"),
        }
        for what, (tree, message) in cases.items():
            with self.subTest(what):
                code, out = self.run_check(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)
                self.assertIn("HALVOREN_RUN_ONCE", out)

    def test_marked_registrations_and_what_registers_nothing_pass(self):
        tree = {
            "app/a/a_screens.h": HEADER_TOP + "HALVOREN_RUN_ONCE void registerAScreens(AppScreenRegistry& registry);\n"
                                              "HALVOREN_RUN_ONCE_WHOLE void registerBScreens(class AppScreenRegistry& r);\n"
                                              "void showA(const QString& where);\n}\n",
            # The definition of a declared registration needs no mark of its own.
            "app/a/a_screens.cpp": '#include "app/a/a_screens.h"\nvoid registerAScreens(AppScreenRegistry& registry) {\n'
                                   "  registry.add(u\"/a\"_s, build);\n  registerBScreens(registry);\n}\n"
                                   "namespace {\nHALVOREN_RUN_ONCE void addDetail(AppScreenRegistry& registry) {}\n}\n",
            # A test's registrations never run in the client.
            "app/a/a_screens_test.cpp": "void registerFakes(AppScreenRegistry& registry) {}\n",
        }
        code, out = self.run_check(tree)
        self.assertEqual(code, 0, out)
        self.assertIn("3 screen registrations, 0 without", out)

    def test_the_repository_passes(self):
        faults, count = check_run_once.check(REPOSITORY)
        self.assertEqual(faults, [])
        self.assertGreater(count, 80)


if __name__ == "__main__":
    unittest.main()
