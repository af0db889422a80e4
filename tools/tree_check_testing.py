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
