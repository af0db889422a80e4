"""A test file's name is used once in the tree: ctest lists a suite by the name its file gives it, so two files of
one name make `ctest -R` run two unrelated suites and leave a reader guessing which one failed."""

import collections
import os
import subprocess
import unittest

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST_SUFFIXES = ("_test.cpp", "_test.py")


def repeated_test_names(paths):
    """name -> the paths that share it, for each test file name given more than once."""
    by_name = collections.defaultdict(list)
    for path in paths:
        if path.endswith(TEST_SUFFIXES):
            by_name[os.path.basename(path)].append(path)
    return {name: sorted(places) for name, places in sorted(by_name.items()) if len(places) > 1}


def tracked_files(root):
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"], cwd=root,
                            capture_output=True, text=True, check=True)
    return [line for line in listed.stdout.splitlines() if os.path.exists(os.path.join(root, line))]


class TestFileNamesTest(unittest.TestCase):
    def test_no_test_file_name_is_used_twice(self):
        repeated = repeated_test_names(tracked_files(REPOSITORY))
        self.assertEqual(repeated, {}, "give each of these test files a name of its own, after what it proves")

    def test_a_name_used_twice_is_named_with_both_places(self):
        paths = ["app/core/ui/a/address_test.cpp", "app/features/b/address_test.cpp", "app/features/b/address.cpp",
                 "tools/x_test.py", "tests/e2e/x_test.cpp"]
        self.assertEqual(repeated_test_names(paths),
                         {"address_test.cpp": ["app/core/ui/a/address_test.cpp", "app/features/b/address_test.cpp"]})


if __name__ == "__main__":
    unittest.main()
