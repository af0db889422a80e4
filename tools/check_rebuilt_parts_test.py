"""Tests of check_rebuilt_parts.py on small trees written for each case, and on the repository itself."""

import os
import unittest

import check_rebuilt_parts
from tree_check_testing import assert_listed_exceptions, run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOP = '#include "app/a/a.h"\n#include <QtWidgets/QScrollArea>\nnamespace halvoren {\n'


class CheckRebuiltPartsTest(unittest.TestCase):
    def run_check(self, files):
        return run_on_tree(check_rebuilt_parts.main, files)

    def test_a_part_built_again_by_hand_is_refused(self):
        cases = {
            "the old part's names cleared":
                ("void A::render() {\n  old_->hide();\n  old_->setObjectName(QString());\n  old_->deleteLater();\n}\n",
                 "app/a/a.cpp:6: A::render clears the names of a part it replaces", "RebuiltPart"),
            "a scroll area's page taken":
                ("void A::render() {\n  if (QWidget* old = area_->takeWidget()) old->deleteLater();\n"
                 "  area_->setWidget(page());\n}\n",
                 "app/a/a.cpp:5: A::render takes a scroll area's page", "replaceScrollPage"),
            "a member area's page set again after the constructor":
                ("A::A(QWidget* parent) : QWidget(parent), area_(new QScrollArea(this)) {\n"
                 "  area_->setWidget(page());\n}\n"
                 "void A::changeEvent(QEvent* event) {\n  area_->setWidget(page());\n}\n",
                 "app/a/a.cpp:8: A::changeEvent sets a scroll area's page again", "replaceScrollPage"),
            "the keyboard's control looked up by name":
                ("void A::rebuild() {\n  const QString key = focusKeyWithin(QApplication::focusWidget(), body_);\n"
                 "  body_ = build();\n  if (QWidget* same = focusTargetNamed(body_, key)) same->setFocus();\n}\n",
                 "app/a/a.cpp:5: A::rebuild notes or finds the keyboard's control by name", "giveKeyboard"),
            "widgets deleted, then the keyboard given by hand":
                ("void A::refill() {\n  qDeleteAll(body_->findChildren<QWidget*>());\n  fill();\n"
                 "  first_->setFocus(Qt::OtherFocusReason);\n}\n",
                 "app/a/a.cpp:7: A::refill deletes widgets and gives the keyboard by hand", "drop()"),
            "the keyboard taken away at a press by hand":
                ("void A::mousePressEvent(QMouseEvent* event) {\n"
                 "  if (QWidget* focused = focusWidget()) focused->clearFocus();\n"
                 "  QWidget::mousePressEvent(event);\n}\n",
                 "app/a/a.cpp:5: A::mousePressEvent takes the keyboard away at a press by hand",
                 "dropKeyboardOnPressBeside"),
            "the Tab chain linked by hand":
                ("void A::rebuild() {\n  QWidget* previous = search_;\n"
                 "  for (QWidget* item : items_) {\n    QWidget::setTabOrder(previous, item);\n    previous = item;\n"
                 "  }\n}\n",
                 "app/a/a.cpp:7: A::rebuild links controls in the window's Tab chain by hand", "takeTabChainPlace"),
            "inside a class written in the .cpp, a lambda of a member":
                ("namespace {\nclass Slot : public QWidget {\n public:\n  Slot() : QWidget(nullptr) {}\n"
                 "  void swap(QWidget* next) {\n    connect(this, &Slot::done, [this] { old_->setObjectName({}); });\n"
                 "  }\n};\n}\n",
                 "app/a/a.cpp:9: Slot::swap clears the names", "RebuiltPart"),
        }
        for what, (code, message, kit) in cases.items():
            with self.subTest(what):
                status, out = self.run_check({"app/a/a.cpp": TOP + code + "}\n"})
                self.assertEqual(status, 1, out)
                self.assertIn(message, out)
                self.assertIn(kit, out)

    def run_listed(self, files):
        """The check over `files` with B::render of app/b/b.cpp listed as built by hand."""
        listed = {("app/b/b.cpp", "B::render"): "listed"}
        return run_on_tree(lambda argv: check_rebuilt_parts.run_check(
            argv, check_rebuilt_parts.__doc__, lambda root: check_rebuilt_parts.check(root, listed),
            lambda count, faults: f"{count} sources, {faults} faults"), files)

    def test_first_builds_the_kit_tests_and_the_listed_pass(self):
        tree = {
            # A first build in the constructor, a page built by a helper, a destructor that takes its page.
            "app/a/a.cpp": TOP + "A::A(QWidget* parent) : QWidget(parent), area_{new QScrollArea(this)} {\n"
                                 "  area_->setWidget(page());\n  setObjectName(\"a\");\n}\n"
                                 "A::~A() { delete area_->takeWidget(); }\n"
                                 "QScrollArea* makeArea(QWidget* page) {\n  auto* area = new QScrollArea;\n"
                                 "  area->setWidget(page);\n  return area;\n}\n"
                                 "void A::render() {\n  RebuiltPart rebuilt({body_});\n  body_ = build();\n"
                                 "  rebuilt.place(body_);\n  rebuilt.handBack(body_);\n  rebuilt.drop();\n}\n}\n",
            "app/core/ui/common/rebuilt_part.cpp": TOP + "void RebuiltPart::add(QWidget* part) {\n"
                                                         "  part->setObjectName(QString());\n}\n}\n",
            "app/a/a_test.cpp": TOP + "void refill() {\n  old->setObjectName(QString());\n}\n}\n",
            "app/b/b.cpp": TOP + "void B::render() {\n  old_->setObjectName(QString());\n}\n}\n",
        }
        status, out = self.run_listed(tree)
        self.assertEqual(status, 0, out)
        self.assertIn("2 sources, 0 faults", out)

    def test_a_listed_function_that_no_longer_builds_by_hand_is_a_fault(self):
        status, out = self.run_listed(
            {"app/b/b.cpp": TOP + "void B::render() {\n  replaceScrollPage(area_, page());\n}\n}\n"})
        self.assertEqual(status, 1, out)
        self.assertIn("app/b/b.cpp:1: B::render no longer builds a part by hand: take it out of BY_HAND", out)

    def test_the_repository_passes(self):
        faults, count = check_rebuilt_parts.check(REPOSITORY)
        self.assertEqual(faults, [])
        self.assertGreater(count, 1000)

    def test_the_functions_left_by_hand_are_a_held_number(self):
        assert_listed_exceptions(self, "BY_HAND", check_rebuilt_parts.BY_HAND, 2)


if __name__ == "__main__":
    unittest.main()
