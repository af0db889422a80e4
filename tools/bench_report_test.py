"""Tests of bench_report: references matched to their runs, figures over their reference, and the exit status."""

import contextlib
import glob
import io
import json
import os
import re
import tempfile
import unittest

import bench_report


def entry(name, ns, **counters):
    return {"name": name, "run_name": name, "run_type": "iteration", "iterations": 1, "real_time": ns,
            "cpu_time": ns, "time_unit": "ns", **counters}


def failed(name, message):
    """An entry of a benchmark that ended in SkipWithError, as Google Benchmark 1.7 writes it."""
    return {**entry(name, 0), "error_occurred": True, "error_message": message}


class Fixture:
    def __init__(self, results, refs):
        self.dir = tempfile.TemporaryDirectory()
        self.results = os.path.join(self.dir.name, "results")
        self.refs = os.path.join(self.dir.name, "refs")
        os.mkdir(self.results)
        os.mkdir(self.refs)
        for file_name, benchmarks in results.items():
            with open(os.path.join(self.results, file_name), "w", encoding="utf-8") as f:
                json.dump({"benchmarks": benchmarks}, f)
        for binary, table in refs.items():
            with open(os.path.join(self.refs, binary + ".json"), "w", encoding="utf-8") as f:
                json.dump(table, f)

    def run(self, filtered=False):
        out = io.StringIO()
        report = bench_report.report_all(self.results, self.refs, filtered=filtered, out=out)
        self.dir.cleanup()
        return report, out.getvalue()


# The shapes of the committed references, with runs named as Google Benchmark names them.
RUNS = [
    entry("BM_MapTileStoreScaling/iterations:1", 5e6, per_insert_ratio=0.9),
    entry("BM_MapTileStoreStall20000/iterations:1", 5e6, longest_stall_ms=2.99),
    entry("BM_TaskPeopleMirrorChange/5000/iterations:1/manual_time", 40_000),
    entry("BM_TaskPeopleMirrorChangeParsingAll/5000/iterations:1/manual_time", 900_000),
    entry("BM_DateTimeParse", 400),
    entry("BM_Other/iterations:5/manual_time", 1000),
]


class MatchingTest(unittest.TestCase):
    def test_a_reference_matches_its_run_whatever_run_options_follow_its_name(self):
        cases = [
            ("BM_MapTileStoreScaling", {"counter": "per_insert_ratio", "at_most": 1.3}),
            ("BM_MapTileStoreStall20000", {"counter": "longest_stall_ms", "at_most": 16}),
            ("BM_TaskPeopleMirrorChange/5000",
             {"relative_to": "BM_TaskPeopleMirrorChangeParsingAll/5000", "ratio": 0.1}),
            ("BM_TaskPeopleMirrorChange/5000/iterations:1/manual_time",
             {"relative_to": "BM_TaskPeopleMirrorChangeParsingAll/5000/iterations:1/manual_time", "ratio": 0.1}),
            ("BM_DateTimeParse", 1000),
        ]
        for name, ref in cases:
            with self.subTest(name=name):
                report, out = Fixture({"bench_x.json": RUNS}, {"bench_x": {name: ref}}).run()
                self.assertEqual((report.within, report.over, report.unmatched), (1, 0, 0), out)
                self.assertFalse(report.failed)

    def test_a_reference_that_cannot_be_checked_is_an_error(self):
        cases = [
            ("no run of that name", "BM_Missing", 1000),
            ("a prefix of another name is not a match", "BM_MapTileStore", 1000),
            ("the run reports no such counter", "BM_MapTileStoreScaling", {"counter": "per_ratio", "at_most": 1}),
            ("relative to a run that is missing", "BM_DateTimeParse", {"relative_to": "BM_Gone", "ratio": 2}),
        ]
        for why, name, ref in cases:
            with self.subTest(why):
                report, out = Fixture({"bench_x.json": RUNS}, {"bench_x": {name: ref}}).run()
                self.assertEqual(report.unmatched, 1, out)
                self.assertTrue(report.failed)
                self.assertIn("UNMATCHED", out)

    def test_a_name_that_matches_two_runs_is_an_error(self):
        runs = [entry("BM_X/iterations:1", 10), entry("BM_X/iterations:3", 10)]
        report, out = Fixture({"bench_x.json": runs}, {"bench_x": {"BM_X": 100}}).run()
        self.assertEqual(report.unmatched, 1)
        self.assertIn("matches BM_X/iterations:1, BM_X/iterations:3", out)

    def test_references_of_a_binary_that_did_not_run_are_errors_unless_the_run_was_filtered(self):
        fixture = lambda: Fixture({"bench_x.json": RUNS}, {"bench_x": {"BM_DateTimeParse": 1000},
                                                            "bench_y": {"BM_Y": 1000}})
        report, _ = fixture().run()
        self.assertEqual((report.within, report.unmatched), (1, 1))
        report, out = fixture().run(filtered=True)
        self.assertEqual((report.within, report.unmatched, report.skipped), (1, 0, 1))
        self.assertFalse(report.failed)
        self.assertTrue(out.rstrip().endswith("1 within, 0 over, 0 unmatched (1 not run)"))

    def test_a_binary_whose_filter_matched_nothing_left_an_empty_output_and_ran_nothing(self):
        fixture = Fixture({"bench_x.json": RUNS}, {"bench_x": {"BM_DateTimeParse": 1000},
                                                   "bench_y": {"BM_Y": 1000}})
        open(os.path.join(fixture.results, "bench_y.1.json"), "w", encoding="utf-8").close()
        report, out = fixture.run(filtered=True)
        self.assertEqual((report.within, report.unmatched, report.skipped), (1, 0, 1), out)


class ErrorTest(unittest.TestCase):
    KEYRING = "the warm profile could not be written"

    def test_a_benchmark_that_ended_in_an_error_fails_the_run_with_its_message_filtered_or_not(self):
        runs = RUNS + [failed("BM_StartupSignedInChats/iterations:1/manual_time", self.KEYRING)]
        cases = [
            ("a reference of its time", {"BM_StartupSignedInChats": 1000}),
            ("a reference of its counter", {"BM_StartupSignedInChats": {"counter": "rss_mb", "at_most": 9}}),
            ("a reference relative to it",
             {"BM_DateTimeParse": {"relative_to": "BM_StartupSignedInChats", "ratio": 2}}),
            ("no reference names it", {"BM_DateTimeParse": 1000}),
        ]
        for why, refs in cases:
            for filtered in (False, True):
                with self.subTest(why, filtered=filtered):
                    report, out = Fixture({"bench_x.json": runs}, {"bench_x": refs}).run(filtered=filtered)
                    self.assertTrue(report.failed, out)
                    self.assertEqual((report.errored, report.skipped), (1, 0), out)
                    self.assertIn("ERROR: BM_StartupSignedInChats/iterations:1/manual_time: " + self.KEYRING, out)
                    self.assertIn(", 1 errors", out.strip().splitlines()[-1])

    def test_a_benchmark_that_ended_in_an_error_in_one_of_its_repeated_runs_fails(self):
        results = {
            "bench_x.1.json": [entry("BM_A/iterations:1", 100)],
            "bench_x.2.json": [failed("BM_A/iterations:1", "no first frame")],
            "bench_x.3.json": [entry("BM_A/iterations:1", 100)],
        }
        report, out = Fixture(results, {"bench_x": {"BM_A": 250}}).run()
        self.assertEqual((report.within, report.errored), (0, 1), out)
        self.assertIn("no first frame", out)

    def test_a_binary_that_ran_without_a_reference_file_fails_filtered_or_not(self):
        for filtered in (False, True):
            with self.subTest(filtered=filtered):
                report, out = Fixture({"bench_x.json": RUNS, "bench_y.json": [entry("BM_Y/iterations:1", 5)]},
                                      {"bench_x": {"BM_DateTimeParse": 1000}}).run(filtered=filtered)
                self.assertTrue(report.failed, out)
                self.assertEqual((report.within, report.errored), (1, 1), out)
                self.assertRegex(out, r"bench_y .*ERROR: no reference file .*bench_y\.json")


    def test_every_benchmark_binary_of_the_tree_has_its_reference_file(self):
        bench_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench")
        binaries = set()
        for cmake in glob.glob(os.path.join(bench_dir, "*.cmake")):
            with open(cmake, encoding="utf-8") as f:
                text = f.read()
            binaries.update(re.findall(r"(?:halvoren_bench|add_executable)\(\s*(bench_\w+)", text))
        self.assertIn("bench_api", binaries)
        references = {os.path.basename(p)[:-len(".json")]
                      for p in glob.glob(os.path.join(bench_dir, "references", "*.json"))}
        self.assertEqual(sorted(binaries - references), [], "binaries without a reference file")
        self.assertEqual(sorted(references - binaries), [], "reference files of no binary")


class VerdictTest(unittest.TestCase):
    def test_a_tightened_reference_fails_and_the_summary_line_comes_last(self):
        refs = {
            "BM_MapTileStoreScaling": {"counter": "per_insert_ratio", "at_most": 0.5},  # 0.9 measured
            "BM_TaskPeopleMirrorChange/5000":
                {"relative_to": "BM_TaskPeopleMirrorChangeParsingAll/5000", "ratio": 0.01},  # 40 µs > 9 µs
            "BM_DateTimeParse": 1000,
            "BM_Other": [1500, {"relative_to": "BM_DateTimeParse", "ratio": 2}],  # within, then over
        }
        report, out = Fixture({"bench_x.json": RUNS}, {"bench_x": refs}).run()
        self.assertEqual((report.within, report.over, report.unmatched), (2, 3, 0), out)
        self.assertTrue(report.failed)
        self.assertEqual(out.strip().splitlines()[-1], "2 within, 3 over, 0 unmatched")
        self.assertEqual(out.count("OVER"), 3)

    def test_repeated_runs_are_judged_by_their_median(self):
        results = {
            "bench_x.1.json": [entry("BM_A/iterations:1", 100, stall_ms=30.0)],
            "bench_x.2.json": [entry("BM_A/iterations:1", 900, stall_ms=5.0)],
            "bench_x.3.json": [entry("BM_A/iterations:1", 200, stall_ms=6.0)],
        }
        refs = {"BM_A": [250, {"counter": "stall_ms", "at_most": 16}]}
        report, out = Fixture(results, {"bench_x": refs}).run()
        self.assertEqual((report.within, report.over), (2, 0), out)

    def test_the_exit_status_follows_the_verdict(self):
        for ref, status in ((1000, 0), (100, 1)):
            with self.subTest(ref=ref):
                fixture = Fixture({"bench_x.json": RUNS}, {"bench_x": {"BM_DateTimeParse": ref}})
                with contextlib.redirect_stdout(io.StringIO()):
                    code = bench_report.main(["bench_report.py", fixture.results, fixture.refs])
                fixture.dir.cleanup()
                self.assertEqual(code, status)


if __name__ == "__main__":
    unittest.main()
