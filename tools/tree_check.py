"""What the checks of the tree share: the walk over its files, reading one, the code of a C++ text without its
comments and literals, and the command line that runs a check over a repository root.

    from tree_check import cpp_sources, read, run_check

    def check(root):                       # (faults, how many things were checked)
        faults = [f"{path}:1: ..." for path in cpp_sources(root, ("app",)) if ...]
        return faults, count

    def main(argv=None):
        return run_check(argv, __doc__, check, lambda count, faults: f"my check: {count} files, {faults} faults")

Standard library only; the tests of a check run its main() on a small tree (tree_check_testing.py).
"""

import argparse
import os
import re

SKIPPED_PARTS = {".git", "node_modules", "__pycache__"}
CPP_SUFFIXES = (".h", ".cpp")


def walk(root, folders):
    """The repository-relative paths of the files under `folders` of `root`, build folders left out."""
    for folder in folders:
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED_PARTS and not d.startswith("build"))
            for name in sorted(files):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def cpp_sources(root, folders):
    """The C++ headers and sources that walk() finds under `folders`."""
    return (path for path in walk(root, folders) if path.endswith(CPP_SUFFIXES))


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def strip_comments_and_literals(text):
    """The code of a C++ text: comments, string and character literals blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]{0,16})\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i + m.end())
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):  # not a digit separator
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1 if j < n and text[j] == c else j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def faults_outside_list(found, listed, gone):
    """The faults of `found`, (path, function, line, message) each, but those of a function in `listed` (a set
    of (path, function) pairs kept on purpose); then one for each listed function that no longer does it,
    worded by `gone(path, function)`: a list that only shrinks."""
    faults = []
    seen = set()
    for path, name, line, message in found:
        if (path, name) in listed:
            seen.add((path, name))
            continue
        faults.append(f"{path}:{line}: {name or 'a function'} {message}")
    for path, name in sorted(set(listed) - seen):
        faults.append(f"{path}:1: {gone(path, name)}")
    return faults


def run_check(argv, doc, check, summary):
    """Runs `check(root)`, which gives (faults, count), over `--root` (the repository holding tools/ unless
    given): prints each fault, then the line `summary(count, number of faults)`; 1 when there is any fault."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args(argv)
    faults, count = check(os.path.abspath(args.root))
    for fault in faults:
        print(fault)
    print(summary(count, len(faults)))
    return 1 if faults else 0
