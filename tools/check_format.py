#!/usr/bin/env python3
"""Fails when one of the project's own C++ sources differs from what clang-format makes of it.

Usage: check_format.py <source root> [clang-format executable]
Checks every *.cpp and *.h under the project's source folders (generated code lives in the build folder and is
not looked at) and prints each file that needs formatting; `clang-format -i <file>` fixes one.
"""
import concurrent.futures
import os
import subprocess
import sys

SOURCE_FOLDERS = ("foundation", "halvoren_api", "app", "runner", "tests", "tools", "bench")
SKIPPED_PARTS = {"build", ".git"}


def sources(root):
    for folder in SOURCE_FOLDERS:
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs[:] = [d for d in subdirs if d not in SKIPPED_PARTS and not d.startswith("build")]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(directory, name)


def unformatted(clang_format, path):
    result = subprocess.run([clang_format, "--dry-run", "-Werror", "--style=file", path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return path if result.returncode != 0 else None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    clang_format = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
    files = sorted(sources(root))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        bad = [p for p in pool.map(lambda p: unformatted(clang_format, p), files) if p]
    for path in bad:
        print(f"{os.path.relpath(path, root)}: not formatted (clang-format -i {os.path.relpath(path, root)})")
    print(f"format check: {len(files) - len(bad)} of {len(files)} files formatted")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
