"""What the tests of the tree checks share: a check's main() run on a small tree written for one case."""

import contextlib
import io
import os
import tempfile


def run_on_tree(main, files):
    """(exit status, printed text) of `main(["--root", root])` over a tree of `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = main(["--root", root])
        return code, out.getvalue()


def assert_listed_exceptions(test, name, listing, expected):
    """Fails unless the exception list `name` of a check holds `expected` entries, so that the next entry is a
    decision: it comes with its reason and this number in the same commit, never by the way."""
    test.assertEqual(len(listing), expected,
                     f"{name} holds {len(listing)} entries, not {expected}: a new entry is a decision — change "
                     f"the number in the same commit with the entry's reason")
