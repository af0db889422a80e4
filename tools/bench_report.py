"""Reads the benchmarks' JSON output against bench/references and prints one line per reference.

scripts/bench runs every benchmark binary (possibly several times) and hands this script the folder of their
outputs; the script prints each figure beside its reference, then one summary line, and exits 1 when a figure is
over its reference, a reference cannot be checked, a benchmark ended in an error or a binary has no reference
file.

Every binary has a reference file (bench/references/<binary>.json): one that ran without one is an error, so a
new benchmark cannot pass for want of a target. A reference file maps a benchmark name to one reference or a
list of them:
  number                                   at most that many nanoseconds of real time
  {"relative_to": name, "ratio": r}        at most r times another benchmark of the same run
  {"counter": c, "at_most": n}             the benchmark's counter c at most n
A name matches a run of that name whatever run options Google Benchmark appended to it
("BM_X" matches "BM_X/iterations:3", "BM_X/5000" matches "BM_X/5000/iterations:1/manual_time"). A reference
that matches no run, matches several, or names a counter that its run does not report is an error, unless the
run was filtered (--benchmark_filter), where references of benchmarks that did not run are skipped. A benchmark
that ran and ended in an error (SkipWithError) is an error with its message, filtered or not, whether or not a
reference names it: it did run, and what it measures is unknown.

    python3 tools/bench_report.py RESULTS_DIR REFERENCES_DIR [--filtered]

RESULTS_DIR holds <binary>.json, or <binary>.<n>.json for repeated runs: then each figure is the median of
its runs.
"""

import json
import os
import re
import statistics
import sys

_SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# The segments Google Benchmark appends to a benchmark's name for how it was run, not what it measures.
_RUN_OPTION = re.compile(r"^(iterations:\d+|manual_time|real_time|process_time|min_time:[\d.]+s?|threads:\d+)$")


def run_key(name):
    """The name without the run options that Google Benchmark appends."""
    return "/".join(part for part in name.split("/") if not _RUN_OPTION.match(part))


class Run:
    """One benchmark's figures: real time in ns and its counters, medians over repeated runs."""

    def __init__(self, name):
        self.name = name
        self.times = []
        self.counters = {}
        self.errors = []  # the messages of the runs that ended in an error
        self.error_reported = False

    def add(self, entry):
        if entry.get("error_occurred"):
            self.errors.append(entry.get("error_message") or "no message")
            return
        self.times.append(entry["real_time"] * _SCALE[entry.get("time_unit", "ns")])
        for key, value in entry.items():
            if key in ("real_time", "cpu_time", "iterations", "repetitions", "repetition_index", "threads",
                       "family_index", "per_family_instance_index"):
                continue
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                self.counters.setdefault(key, []).append(float(value))

    @property
    def ns(self):
        return statistics.median(self.times)

    def counter(self, name):
        values = self.counters.get(name)
        return statistics.median(values) if values else None


def read_runs(results_dir):
    """{binary: {name: Run}} from the outputs in results_dir (several outputs of a binary are merged)."""
    runs = {}
    for file_name in sorted(os.listdir(results_dir)):
        if not file_name.endswith(".json"):
            continue
        binary = file_name[:-len(".json")].split(".")[0]
        with open(os.path.join(results_dir, file_name), encoding="utf-8") as f:
            text = f.read()
        # A binary whose filter matched none of its benchmarks leaves its output empty: it ran nothing.
        if not text.strip():
            continue
        data = json.loads(text)
        by_name = runs.setdefault(binary, {})
        for entry in data.get("benchmarks", []):
            by_name.setdefault(entry["name"], Run(entry["name"])).add(entry)
    return runs


def find_run(runs, name):
    """(run, error): the one run that `name` names, exactly or up to run options."""
    if name in runs:
        return runs[name], None
    key = run_key(name)
    found = [run for run_name, run in runs.items() if run_key(run_name) == key]
    if len(found) == 1:
        return found[0], None
    if not found:
        return None, "no run"
    return None, "matches " + ", ".join(sorted(run.name for run in found))


class Report:
    def __init__(self, out):
        self.out = out
        self.within = 0
        self.over = 0
        self.unmatched = 0
        self.errored = 0
        self.skipped = 0

    def header(self):
        print(f"{'benchmark':<60} {'measured':>14} {'reference':>14} {'ratio':>7}", file=self.out)

    def figure(self, label, measured, reference, unit):
        ratio = measured / reference
        if ratio <= 1.0:
            self.within += 1
            verdict = ""
        else:
            self.over += 1
            verdict = "  OVER"
        if unit == "ns":
            print(f"{label:<60} {measured:>11,.0f} ns {reference:>11,.0f} ns {ratio:7.2f}{verdict}", file=self.out)
        else:
            print(f"{label:<60} {measured:>14,.2f} {reference:>14,.2f} {ratio:7.2f}{verdict}", file=self.out)

    def error(self, label, why):
        self.unmatched += 1
        print(f"{label:<60} {'-':>14} {'-':>14} {'-':>7}  UNMATCHED: {why}", file=self.out)

    def run_error(self, label, run):
        """A benchmark that ended in an error: its message, once per reference that names it."""
        self.errored += 1
        run.error_reported = True
        why = "; ".join(dict.fromkeys(run.errors))
        print(f"{label:<60} {'-':>14} {'-':>14} {'-':>7}  ERROR: {run.name}: {why}", file=self.out)

    def missing_references(self, binary, refs_path):
        self.errored += 1
        print(f"{binary:<60} {'-':>14} {'-':>14} {'-':>7}  ERROR: no reference file {refs_path}", file=self.out)

    def skip(self, label):
        self.skipped += 1

    def summary(self):
        line = f"{self.within} within, {self.over} over, {self.unmatched} unmatched"
        if self.errored:
            line += f", {self.errored} errors"
        if self.skipped:
            line += f" ({self.skipped} not run)"
        print(line, file=self.out)

    @property
    def failed(self):
        return self.over > 0 or self.unmatched > 0 or self.errored > 0


def check_binary(report, binary, runs, refs, filtered):
    for name, value in refs.items():
        if name.startswith("_"):
            continue
        for ref in value if isinstance(value, list) else [value]:
            run, why = find_run(runs, name)
            if isinstance(ref, dict) and "counter" in ref:
                label = f"{binary}: {name} {ref['counter']}"
                if run is None:
                    report.skip(label) if filtered and why == "no run" else report.error(label, why)
                    continue
                if run.errors:
                    report.run_error(label, run)
                    continue
                measured = run.counter(ref["counter"])
                if measured is None:
                    report.error(label, f"the run reports no counter {ref['counter']}")
                    continue
                report.figure(label, measured, float(ref["at_most"]), unit="")
                continue
            label = f"{binary}: {name}"
            if run is None:
                report.skip(label) if filtered and why == "no run" else report.error(label, why)
                continue
            if run.errors:
                report.run_error(label, run)
                continue
            if isinstance(ref, dict):
                base, base_why = find_run(runs, ref["relative_to"])
                if base is None:
                    if filtered and base_why == "no run":
                        report.skip(label)
                    else:
                        report.error(label, f"relative_to {ref['relative_to']}: {base_why}")
                    continue
                if base.errors:
                    report.run_error(f"{label} relative_to", base)
                    continue
                reference_ns = base.ns * float(ref["ratio"])
            else:
                reference_ns = float(ref)
            report.figure(label, run.ns, reference_ns, unit="ns")
    # A run that ended in an error counts whether or not a reference names it.
    for run in runs.values():
        if run.errors and not run.error_reported:
            report.run_error(f"{binary}: {run.name}", run)


def report_all(results_dir, refs_dir, filtered=False, out=sys.stdout):
    """Prints the table and the summary; returns the Report."""
    runs = read_runs(results_dir)
    report = Report(out)
    report.header()
    binaries = set(runs)
    for file_name in os.listdir(refs_dir):
        if file_name.endswith(".json"):
            binaries.add(file_name[:-len(".json")])
    for binary in sorted(binaries):
        refs_path = os.path.join(refs_dir, binary + ".json")
        if not os.path.exists(refs_path):
            # Only a binary that ran comes here: one that has references lists them itself.
            report.missing_references(binary, refs_path)
            check_binary(report, binary, runs[binary], {}, filtered)
            continue
        with open(refs_path, encoding="utf-8") as f:
            refs = json.load(f)
        if binary not in runs:
            # A binary that did not run: filtered out, or not built on this machine.
            for name in refs:
                if not name.startswith("_"):
                    label = f"{binary}: {name}"
                    report.skip(label) if filtered else report.error(label, "the binary did not run")
            continue
        check_binary(report, binary, runs[binary], refs, filtered)
    report.summary()
    return report


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    report = report_all(args[0], args[1], filtered="--filtered" in argv)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
