"""Tests of check_scroll_pages.py on small trees written for each case, and on the repository itself."""

import os
import unittest

import check_scroll_pages
from tree_check_testing import assert_listed_exceptions, run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOP = '#include "app/a/a.h"\n#include <QtWidgets/QScrollArea>\nnamespace halvoren {\n'


class CheckScrollPagesTest(unittest.TestCase):
    def run_listed(self, files):
        """The check over `files` with B::render of app/b/b.cpp listed as handing its page by hand."""
        listed = {("app/b/b.cpp", "B::render"): "listed"}
        return run_on_tree(lambda argv: check_scroll_pages.run_check(
            argv, check_scroll_pages.__doc__, lambda root: check_scroll_pages.check(root, listed),
            lambda count, faults: f"{count} sources, {faults} faults"), files)

    def test_a_page_handed_over_by_hand_is_refused(self):
        cases = {
            "on an area it made":
                ("QScrollArea* strip(QWidget* row) {\n  auto* area = new QScrollArea;\n"
                 "  area->setWidget(row);\n  return area;\n}\n",
                 "app/a/a.cpp:6: strip hands a scroll area its page with setWidget()"),
            "on the area it is, even with the filling turned off before":
                ("Strip::Strip(QWidget* parent) : QScrollArea(parent) {\n  row_->setAutoFillBackground(false);\n"
                 "  setWidget(row_);\n}\n",
                 "app/a/a.cpp:6: Strip::Strip hands a scroll area its page"),
            "through this, the page built in the call":
                ("void Strip::build() {\n  this->setWidget(\n      makeRow(items_, 8));\n}\n",
                 "app/a/a.cpp:5: Strip::build hands a scroll area its page"),
            "in a header's inline code":
                ("inline void put(QScrollArea& area, QWidget* page) { area.setWidget(page); }\n",
                 "app/a/a.h:4: put hands a scroll area its page"),
        }
        for what, (code, message) in cases.items():
            with self.subTest(what):
                path = "app/a/a.h" if "header" in what else "app/a/a.cpp"
                status, out = self.run_listed({path: TOP + code + "}\n"})
                self.assertEqual(status, 1, out)
                self.assertIn(message, out)
                self.assertIn("setScrollPageWidget", out)

    def test_the_kit_the_tests_other_setwidgets_and_the_listed_pass(self):
        tree = {
            "app/a/a.cpp": TOP + "void A::build() {\n  setScrollPageWidget(area_, page());\n"
                                 "  form_->setWidget(0, QFormLayout::FieldRole, field_);\n"
                                 "  // area_->setWidget(page) would fill the page\n"
                                 "  log(\"setWidget(page)\");\n}\n}\n",
            "app/core/ui/common/scroll_page.cpp": TOP + "void setScrollPageWidget(QScrollArea* area, QWidget* page) "
                                                        "{\n  area->setWidget(page);\n}\n}\n",
            "app/a/a_test.cpp": TOP + "void fill() {\n  area.setWidget(new QWidget);\n}\n}\n",
            "app/b/b.cpp": TOP + "void B::render() {\n  area_->setWidget(page());\n}\n}\n",
        }
        status, out = self.run_listed(tree)
        self.assertEqual(status, 0, out)
        self.assertIn("2 sources, 0 faults", out)

    def test_a_listed_function_that_no_longer_hands_its_page_by_hand_is_a_fault(self):
        status, out = self.run_listed(
            {"app/b/b.cpp": TOP + "void B::render() {\n  replaceScrollPage(area_, page());\n}\n}\n"})
        self.assertEqual(status, 1, out)
        self.assertIn("app/b/b.cpp:1: B::render no longer hands a page over by hand: take it out of BY_HAND", out)

    def test_the_repository_passes(self):
        faults, count = check_scroll_pages.check(REPOSITORY)
        self.assertEqual(faults, [])
        self.assertGreater(count, 1000)

    def test_the_functions_left_by_hand_are_a_held_number(self):
        assert_listed_exceptions(self, "BY_HAND", check_scroll_pages.BY_HAND, 0)


if __name__ == "__main__":
    unittest.main()
