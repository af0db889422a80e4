"""Tests of check_test_labels.py on small trees written for each case, and on the repository itself."""

import os
import unittest

import check_test_labels as labels
from tree_check_testing import run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LABEL = "// ctest-label: realtime (sockets)\n"


class CheckTestLabelsTest(unittest.TestCase):
    def run_check(self, files):
        return run_on_tree(labels.main, files)

    def test_each_real_wait_needs_the_label(self):
        waits = {
            "spinUntil": "spinUntil([&] { return done; }, 5s);",
            "qWait": "QTest::qWait(100);",
            "qWaitFor": "QTest::qWaitFor([&] { return done; });",
            "a signal spy's wait": "QSignalSpy spy(&o, &O::done);\n  spy.wait();",
            "an event loop": "QEventLoop loop;\n  loop.exec();",
            "a socket's wait": "socket.waitForConnected(1000);",
            "a sleep": "std::this_thread::sleep_for(10ms);",
            "processEvents with a wait": "QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);",
        }
        for what, call in waits.items():
            with self.subTest(what):
                source = "TEST(A, B) {\n  " + call + "\n}\n"
                code, out = self.run_check({"app/a/a_test.cpp": source})
                self.assertEqual(code, 1, out)
                self.assertIn("app/a/a_test.cpp:", out)
                code, out = self.run_check({"app/a/a_test.cpp": LABEL + source})
                self.assertEqual(code, 0, out)

    def test_what_does_not_wait_in_real_time_needs_no_label(self):
        sources = {
            "virtual time": "runAsync(clock, [&] { return f(); });\nclock.advance(1s);\nsettleUi();\n",
            "a coroutine run on the loop until it ends": "runAsync([&]() -> QCoro::Task<> { co_return; });\n",
            "event loop flags": "QCoreApplication::processEvents(QEventLoop::AllEvents);\n",
            "a mention in a comment": "// no spinUntil here, nor QTest::qWait(10)\n/* socket.waitForConnected(1) */\n",
            "a mention in a string": 'const char* s = "spinUntil(x)";\nauto r = R"(QTest::qWait(1))";\n',
            "a digit separator before a wait in a comment": "int n = 10'000;  // spinUntil(\n",
        }
        for what, body in sources.items():
            with self.subTest(what):
                code, out = self.run_check({"app/a/a_test.cpp": body})
                self.assertEqual(code, 0, out)

    def test_a_helper_that_waits_counts_for_whoever_includes_it(self):
        tree = {
            "app/db/db_test_support.h": "inline void settle() { spinUntil([] { return idle(); }, 10s); }\n",
            "app/a/a_test_support.h": '#include "app/db/db_test_support.h"\n',
            "app/a/a_test.cpp": '#include "app/a/a_test_support.h"\nTEST(A, B) {}\n',
            "app/b/b_test.cpp": '#include "app/b/plain.h"\nTEST(B, C) {}\n',
            "app/b/plain.h": "inline void f() { spinUntil([] { return true; }, 1s); }\n",
        }
        code, out = self.run_check(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("app/a/a_test.cpp:1: includes app/a/a_test_support.h", out)
        self.assertIn("app/db/db_test_support.h:1 (spinUntil)", out)
        self.assertNotIn("b_test.cpp", out, "only test helpers count, not product headers")

    def test_a_binary_of_its_own_is_labelled_in_its_cmake_lists(self):
        code, out = self.run_check({
            "tests/kill/CMakeLists.txt": "halvoren_tests(kill_test SOURCES kill_test.cpp)\n"
                                         'set_tests_properties(kill_test PROPERTIES LABELS "realtime")\n',
            "tests/kill/kill_test.cpp": "TEST(K, L) { spinUntil([] { return false; }, 1s); }\n",
        })
        self.assertEqual(code, 0, out)

    def test_the_repository_passes(self):
        faults, checked = labels.check(REPOSITORY)
        self.assertEqual(faults, [])
        self.assertGreater(checked, 100)


if __name__ == "__main__":
    unittest.main()
