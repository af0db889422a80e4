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
            # A value made of a capture-less no-op, or of a callable that gives nothing.
            ("[](foundation::Ref&) { return ArchiveListRefresh([] {}); }", "ArchiveListRefresh([] {})"),
            ("[](foundation::Ref&) { return ChatListLoadedRows([] { return std::optional<ChatRows>(); }); }",
             "ChatListLoadedRows([] { return std::optional<ChatRows>(); })"),
            # An empty container or registry made const, which nothing can fill afterwards.
            ("[](foundation::Ref&) { return std::make_shared<const std::vector<PaneRoute>>(); }",
             "std::make_shared<const std::vector<PaneRoute>>()"),
            ("[](foundation::Ref&) { return std::make_shared<const HomePaneRegistry>(); }",
             "std::make_shared<const HomePaneRegistry>()"),
            # A builder whose callable builds nothing.
            ("[](foundation::Ref&) -> Builder {\n  return [](foundation::ProviderContainer&, std::function<void()>, "
             "QWidget*) -> QWidget* {\n    return nullptr;\n  };\n}",
             "[](foundation::ProviderContainer&, std::function<void()>, QWidget*) -> QWidget* { return nullptr; }"),
            # A store that keeps what it is given in memory only, in place of the database's.
            ("[](foundation::Ref&) -> std::shared_ptr<SongPrefsStore> { return std::make_shared<InMemorySongPrefsStore>(); }",
             "std::make_shared<InMemorySongPrefsStore>()"),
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
            # A registry made to be filled by its users, and a callable that does something.
            "[](foundation::Ref&) { return std::make_shared<ScrollToTopRegistry>(); }",
            "[](foundation::Ref&) { return std::make_shared<std::vector<PaneRoute>>(); }",
            "[](foundation::Ref&) { return ArchiveListRefresh([] { reload(); }); }",
            "[](foundation::Ref&) -> Builder { return [](QWidget* p) -> QWidget* { return new QLabel(p); }; }",
            # A plain provider that throws is overridden by the screen that provides it, in its own scope.
            "[](foundation::Ref&) -> Filters { throw foundation::ProviderNotImplementedError(u\"x\"_s, u\"y\"_s); }",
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

    def test_a_future_whose_default_only_throws_is_a_seam(self):
        future = "foundation::FutureProvider<Membership>"
        named = ("QCoro::Task<Membership> notWired(foundation::Ref) {\n  throw Unavailable(QStringLiteral(\"none\"));\n"
                 "  co_return Membership{};\n}\n" + definition("notWired", kind=future))
        self.assertEqual(self.found(named), [("xProvider", "{throws}")])
        lambda_recipe = definition("[](foundation::Ref) -> QCoro::Task<Membership> { throw Unavailable(); }", kind=future)
        self.assertEqual(self.found(lambda_recipe), [("xProvider", "{throws}")])
        reads = ("QCoro::Task<Membership> load(foundation::Ref ref) {\n  if (!ref.read(a)) throw Unavailable();\n"
                 "  co_return co_await fetch();\n}\n" + definition("load", kind=future))
        self.assertEqual(self.found(reads), [])

    def test_providers_made_by_a_helper_handed_their_name_are_judged_by_its_recipe(self):
        helper = ("foundation::Provider<Slot> emptySlot(const QString& name) {\n"
                  "  return foundation::Provider<Slot>::keepAlive(\n"
                  "      name, [](foundation::Ref&) -> Slot {\n"
                  "        return [](foundation::ProviderContainer&, QWidget*) -> QWidget* { return nullptr; };\n"
                  "      });\n}\n")
        text = (helper + 'const foundation::Provider<Slot> aProvider = emptySlot(u"aProvider"_s);\n'
                'const foundation::Provider<Slot> bProvider =\n    emptySlot(QStringLiteral("bProvider"));\n')
        found = seam_finder.seams_of_text(text, "a.cpp")
        self.assertEqual([(s.name, s.line) for s in found], [("aProvider", 7), ("bProvider", 9)])
        making = helper.replace("return nullptr;", "return new QLabel;").replace("emptySlot", "labelSlot")
        self.assertEqual(self.found(making + 'const foundation::Provider<Slot> aProvider = labelSlot(u"aProvider"_s);\n'),
                         [])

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
