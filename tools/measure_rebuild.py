#!/usr/bin/env python3
"""How much of the tree a change to one header recompiles.

For every header given (a path under the source tree, or under <build>/generated for a generated one) it prints
two figures against the hand-written compile units (the .cpp files of the tree; moc, autogen, precompiled-header
and generated sources are not counted):

  files  the hand-written .cpp files that include the header, directly or through other headers (read from the
         sources' #include lines, so it does not depend on how the build batches them); a header inside a
         precompiled header counts for every file compiled with it;
  jobs   the compile steps of hand-written sources ninja reruns after the header is touched (with unity builds
         one step compiles a batch of .cpp files): the steps that compile one of those files. With --ninja it
         is read from ninja's dependency log instead (what `touch header; ninja -n` lists; nothing is touched),
         which checks the first figure.

  tools/measure_rebuild.py <build dir> [header ...]    without headers: the usual sample
  tools/measure_rebuild.py <build dir> --top 30         the 30 headers included by the most .cpp files
  tools/measure_rebuild.py <build dir> --why <header>   the headers through which .cpp files reach <header>
  tools/measure_rebuild.py <build dir> --worst 10       the table headers and feature domain headers that
                                                        recompile the most jobs (the ones to keep near 10 %)

The build dir must be configured, its generated headers made (--ninja: every object built once). Python 3.11 standard library only.
"""

import argparse
import glob
import os
import re
import subprocess
import sys
from collections import defaultdict, deque

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ("app", "foundation", "halvoren_api", "runner", "tests", "bench", "tools")
SAMPLE = [
    "generated/app/core/storage/db/tables/app_tasks.h",
    "generated/app/core/storage/db/tables/app_chat_messages.h",
    "generated/app/core/storage/db/tables/app_chats.h",
    "generated/app/core/storage/db/tables/app_kv.h",
    "generated/app/core/storage/db/tables/app_workspace_members.h",
    "generated/app/core/storage/db/tables/media_cache_objects.h",
    "generated/app/core/storage/db/app_database_tables.h",
    "app/core/storage/db/app_database.h",
    "foundation/async/clock.h",
    "app/features/chat/domain/chat_message.h",
    "app/features/tasks/domain/task.h",
    "app/features/membership/domain/membership_status.h",
    "app/core/people/contact.h",
    "app/features/home/domain/module_id.h",
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
COMPILE_EDGE = re.compile(r"^build ([^:]+?): CXX_COMPILER__\S+ (\S+)(.*)$", re.M)
PCH = re.compile(r"(\S+/cmake_pch\.hxx)\.gch")
UNITY_MEMBER = re.compile(r'^#include "([^"]+)"', re.M)


class Tree:
    def __init__(self, build: str):
        self.build = os.path.abspath(build)
        self.search = [ROOT, os.path.join(self.build, "generated")]
        for d in ("halvoren_api/generated", "halvoren_api"):
            p = os.path.join(self.build, d)
            if os.path.isdir(p):
                self.search.append(p)
        self.includes = {}
        self.deps = None
        self.objects = {}  # object path (relative to the build dir) -> the hand-written .cpp files it compiles
        self.pch_of = {}  # object -> the precompiled header it is compiled with (its cmake_pch.hxx)
        self._read_ninja()
        self.units = sorted({s for members in self.objects.values() for s in members})

    def hand_written(self, path: str) -> bool:
        return path.startswith(ROOT + os.sep) and not path.startswith(self.build + os.sep) and path.endswith(".cpp")

    def _read_ninja(self):
        with open(os.path.join(self.build, "build.ninja"), encoding="utf-8") as f:
            text = f.read()
        for obj, src, rest in COMPILE_EDGE.findall(text):
            src = os.path.normpath(os.path.join(self.build, src))
            if "/Unity/unity_" in src:
                with open(src, encoding="utf-8") as u:
                    members = [os.path.normpath(m) for m in UNITY_MEMBER.findall(u.read())]
            else:
                members = [src]
            members = [m for m in members if self.hand_written(m)]
            if members:
                self.objects[obj] = members
                pch = PCH.search(rest)
                if pch:
                    self.pch_of[obj] = os.path.normpath(os.path.join(self.build, pch.group(1)))

    def resolve(self, including: str, name: str):
        for base in [os.path.dirname(including)] + self.search:
            p = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(p):
                return p
        return None

    def direct(self, path: str):
        if path not in self.includes:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    names = INCLUDE.findall(f.read())
            except OSError:
                names = []
            self.includes[path] = [r for r in (self.resolve(path, n) for n in names) if r]
        return self.includes[path]

    def reverse(self):
        """header -> the files that include it directly, over everything the units reach."""
        rev = defaultdict(set)
        seen = set()
        todo = deque(self.units + sorted(set(self.pch_of.values())))
        while todo:
            f = todo.popleft()
            if f in seen:
                continue
            seen.add(f)
            for h in self.direct(f):
                rev[h].add(f)
                todo.append(h)
        return rev

    def dependents(self, header: str, rev=None):
        rev = rev if rev is not None else self.reverse()
        out, seen, todo = set(), {header}, deque([header])
        while todo:
            h = todo.popleft()
            for f in rev.get(h, ()):
                if f in seen:
                    continue
                seen.add(f)
                if f.endswith(".cpp"):
                    out.add(f)
                else:
                    todo.append(f)
                if f.endswith("cmake_pch.hxx"):  # every unit compiled with that precompiled header
                    out.update(u for o, p in self.pch_of.items() if p == f for u in self.objects[o])
        return out & set(self.units)

    def locate(self, name: str) -> str:
        for base in (self.build, ROOT):
            p = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(p):
                return p
        sys.exit(f"measure_rebuild: no such header: {name}")

    def ninja_jobs(self, header: str) -> int:
        """The compile steps ninja reruns once `header` is newer: those whose recorded dependencies name it
        (what `touch header; ninja -n` lists, read from ninja's dependency log rather than by a dry run,
        which stops at CMake's glob check)."""
        if self.deps is None:
            out = subprocess.run(["ninja", "-C", self.build, "-t", "deps"], capture_output=True, text=True,
                                 check=True).stdout
            self.deps = defaultdict(set)
            obj = None
            for line in out.splitlines():
                if line and not line[0].isspace():
                    obj = line.split(":", 1)[0]
                    if "(STALE)" in line or (obj not in self.objects and not obj.endswith(".gch")):
                        obj = None
                elif obj and line.strip():
                    dep = os.path.normpath(os.path.join(self.build, line.strip()))
                    self.deps[dep].add(obj)
            # Objects outside the default build (probes that are meant not to compile) are never made.
            missing = {o for o in set(self.objects) - {o for objs in self.deps.values() for o in objs}
                       if os.path.exists(os.path.join(self.build, o))}
            if missing:
                sys.exit(f"measure_rebuild: {self.build} is not built ({len(missing)} objects without dependencies)")
        objs = {o for o in self.deps.get(header, ()) if o in self.objects}
        for gch in (o for o in self.deps.get(header, ()) if o.endswith(".gch")):
            hxx = os.path.normpath(os.path.join(self.build, gch[: -len(".gch")]))
            objs.update(o for o, p in self.pch_of.items() if p == hxx)
        return len(objs)


def short(tree: Tree, path: str) -> str:
    for base in (tree.build, ROOT):
        if path.startswith(base + os.sep):
            return os.path.relpath(path, base)
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("headers", nargs="*")
    ap.add_argument("--top", type=int, help="list the headers included by the most .cpp files")
    ap.add_argument("--why", help="the direct includers of a header with how many .cpp files each brings")
    ap.add_argument("--worst", type=int, help="list the table and feature domain headers that recompile the most jobs")
    ap.add_argument("--ninja", action="store_true", help="count the jobs from ninja's dependency log")
    args = ap.parse_args()
    tree = Tree(args.build)
    rev = tree.reverse()
    units, jobs = len(tree.units), len(tree.objects)

    if args.top:
        headers = [h for h in rev if not h.endswith(".cpp")]
        counted = sorted(((len(tree.dependents(h, rev)), h) for h in headers), reverse=True)[: args.top]
        for n, h in counted:
            print(f"{n:5d} {100.0 * n / units:5.1f} %  {short(tree, h)}")
        return 0
    if args.why:
        target = tree.locate(args.why)
        reach = {f: ({f} if f.endswith(".cpp") else tree.dependents(f, rev)) for f in rev.get(target, ())}
        for f in sorted(reach, key=lambda f: -len(reach[f])):
            print(f"{len(reach[f]):5d}  {short(tree, f)}")
        return 0

    if args.worst:
        headers = sorted(glob.glob(os.path.join(tree.build, "generated/app/core/storage/db/tables/*.h"))
                         + glob.glob(os.path.join(ROOT, "app/features/*/domain/*.h"))
                         + glob.glob(os.path.join(ROOT, "app/features/*/domain/*/*.h")))
        rows = []
        for h in headers:
            files = tree.dependents(h, rev)
            j = sum(1 for m in tree.objects.values() if files & set(m))
            rows.append((j, len(files), short(tree, h)))
        print(f"hand-written units: {units} .cpp files in {jobs} compile jobs; {len(rows)} table and domain headers")
        for j, n, h in sorted(rows, reverse=True)[: args.worst]:
            print(f"{h:<60} {n:5d} {100.0 * n / units:5.1f} % {j:5d} {100.0 * j / jobs:5.1f} %")
        return 0

    print(f"hand-written units: {units} .cpp files in {jobs} compile jobs")
    print(f"{'header':<60} {'files':>12} {'jobs':>12}")
    for name in args.headers or SAMPLE:
        h = tree.locate(name)
        n = len(tree.dependents(h, rev))
        line = f"{short(tree, h):<60} {n:5d} {100.0 * n / units:5.1f} %"
        files = tree.dependents(h, rev)
        j = tree.ninja_jobs(h) if args.ninja else sum(1 for m in tree.objects.values() if files & set(m))
        line += f" {j:5d} {100.0 * j / jobs:5.1f} %"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
