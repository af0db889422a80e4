import pathlib
import tempfile
import unittest

import seam_finder


def definition(recipe: str, kind: str = "foundation::Provider<T>", name: str = "xProvider") -> str:
    return f'const {kind} {name} =\n    {kind}::autoDispose(QStringLiteral("{name}"), {recipe});\n'


class SeamFinderTest(unittest.TestCase):
    def found(self, text: str) -> list[tuple[str, str]]:
        return [(s.name, s.default) for s in seam_finder.seams_of_text(text, "a.cpp")]

    def test_empty_defaults_of_every_form_are_seams(self):
        cases = [
            ("[](foundation::Ref&) {}", "{no-op}"),
            ("[](foundation::Ref&) { return std::optional<int>(); }", "std::optional<int>()"),
            ("[](foundation::Ref&) -> std::optional<qint64> { return std::nullopt; }", "std::nullopt"),
            ("[](foundation::Ref&) { return QSet<qint64>(); }", "QSet<qint64>()"),
            ("[](foundation::Ref&) { return 0; }", "0"),
            ("[](foundation::Ref&) { return false; }", "false"),
            ("[](foundation::Ref&) { return nullptr; }", "nullptr"),
            ("[](foundation::Ref&) { return SettingsListFacts{}; }", "SettingsListFacts{}"),
            ("[](foundation::Ref&) { return ChatsWorkspaceSwitcher([](QWidget*) {}); }",
             "ChatsWorkspaceSwitcher([](QWidget*) {})"),
            ("[](foundation::Ref&) { return std::make_shared<NoopShareIntentSource>(); }",
             "std::make_shared<NoopShareIntentSource>()"),
            ("[](foundation::Ref&) { return std::make_shared<foundation::InertQrScanner>(); }",
             "std::make_shared<foundation::InertQrScanner>()"),
            ("[](foundation::Ref& ref) -> std::shared_ptr<X> { return {}; }", "{}"),
        ]
        for recipe, default in cases:
            with self.subTest(recipe=recipe):
                self.assertEqual(self.found(definition(recipe)), [("xProvider", default)])

    def test_defaults_that_make_or_read_something_are_no_seams(self):
        for recipe in [
            "[](foundation::Ref&) { return std::make_shared<ChatReadWatermarks>(); }",
            "[](foundation::Ref&) { return QDir::tempPath(); }",
            "[](foundation::Ref&) { return makeSessionResetRegistry(); }",
            "[](foundation::Ref& ref) { return ref.watch(otherProvider); }",
            "[](foundation::Ref& ref) {\n  if (x) return 0;\n  return 1;\n}",
            "[](foundation::Ref&) { return 1; }",
        ]:
            with self.subTest(recipe=recipe):
                self.assertEqual(self.found(definition(recipe)), [])

    def test_families_and_named_functions_count_and_other_kinds_do_not(self):
        family = definition("[](foundation::Ref&, const qint64&) { return false; }",
                            kind="foundation::ProviderFamily<bool, qint64>")
        self.assertEqual(self.found(family), [("xProvider", "false")])
        named = "int watchNothing(foundation::Ref& ref) { return 0; }\n" + definition("&watchNothing")
        self.assertEqual(self.found(named), [("xProvider", "0")])
        # A notifier's state and a future are not defaults a container fills.
        self.assertEqual(self.found(definition("[](foundation::Ref&) { return 0; }",
                                               kind="foundation::FutureProvider<int>")), [])
        literal = 'const foundation::Provider<int> yProvider =\n    foundation::Provider<int>::keepAlive(u"yProvider"_s, [](foundation::Ref&) { return 0; });\n'
        self.assertEqual(self.found(literal), [("yProvider", "0")])

    def test_sources_of_tests_are_not_read_and_lines_are_kept(self):
        with tempfile.TemporaryDirectory() as root:
            folder = pathlib.Path(root, "app", "x")
            folder.mkdir(parents=True)
            (folder / "a.cpp").write_text("\n\n" + definition("[](foundation::Ref&) { return 0; }"))
            (folder / "a_test.cpp").write_text(definition("[](foundation::Ref&) { return 0; }", name="tProvider"))
            seams = seam_finder.find_seams(pathlib.Path(root))
            self.assertEqual([(s.name, s.path, s.line) for s in seams], [("xProvider", "app/x/a.cpp", 4)])
            self.assertEqual(seam_finder.emit(seams).splitlines()[1], '{"xProvider", "app/x/a.cpp:4", "0"},')


if __name__ == "__main__":
    unittest.main()
