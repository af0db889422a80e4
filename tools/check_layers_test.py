"""Tests of check_layers.py on small trees written for each case, and on the repository itself."""

import contextlib
import io
import os
import re
import tempfile
import textwrap
import unittest

import check_layers as layers
from tree_check_testing import assert_listed_exceptions

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A small tree with one module per layer, every arrow allowed: each case adds the one file that breaks a rule.
BASE_TREE = {
    "foundation/async/CMakeLists.txt": "halvoren_module(foundation_async DEPS Qt6::Core)\n",
    "foundation/async/clock.h": "#pragma once\n",
    "foundation/testing/CMakeLists.txt":
        "add_library(foundation_testing STATIC run_async.cpp)\n"
        "target_link_libraries(foundation_testing PUBLIC foundation_async GTest::gtest)\n",
    "foundation/testing/run_async.h": '#include "foundation/async/clock.h"\n',
    "app/core/theme/CMakeLists.txt": "halvoren_module(app_core_theme DEPS foundation_async)\n",
    "app/core/theme/palette.h": '#include "foundation/async/clock.h"\n',
    "app/core/ui/CMakeLists.txt": "halvoren_module(app_core_ui DEPS app_core_theme)  # the kit\n",
    "app/core/ui/button.h": '#include "app/core/theme/palette.h"\n#include "foundation/async/clock.h"\n',
    "app/core/storage/CMakeLists.txt": "halvoren_module(app_core_storage DEPS foundation_async)\n",
    "app/core/storage/cache.h": "#pragma once\n",
    "app/l10n/CMakeLists.txt": "halvoren_module(app_l10n DEPS foundation_async)\n",
    "app/features/chat/domain/CMakeLists.txt": "halvoren_module(app_features_chat_domain DEPS app_core_theme)\n",
    "app/features/chat/domain/message.h": "#pragma once\n",
    "app/features/chat/presentation/CMakeLists.txt":
        "halvoren_module(app_features_chat_presentation\n"
        "  DEPS app_features_chat_domain app_core_ui app_l10n\n"
        "  TEST_DEPS app_core_storage)\n",
    "app/features/chat/presentation/chat_screen.h":
        '#include "app/features/chat/domain/message.h"\n#include "app/core/ui/button.h"\n'
        '#include "app/l10n/app_localizations.h"\n',
    "app/features/chat/application/CMakeLists.txt":
        "halvoren_module(app_features_chat_application DEPS app_features_chat_domain)\n",
    "app/features/chat/application/chat_providers.h": "#pragma once\n",
    "app/features/chat/application/chat_store.h":
        '#include "app/features/chat/domain/message.h"\n'
        "extern const foundation::Provider<std::shared_ptr<ChatStore>> chatStoreProvider;\n",
    "app/features/tasks/presentation/CMakeLists.txt":
        "halvoren_module(app_features_tasks\n"
        "  DEPS app_features_chat_domain app_features_chat_application app_features_chat_presentation)\n",
    "app/features/tasks/presentation/LAYER": "# one module: the screens and what they need\npresentation\n",
    "app/features/tasks/presentation/task_list.cpp":
        '#include "app/features/chat/domain/message.h"\n'
        '#include "app/features/chat/application/chat_providers.h"\n'
        '#include "app/features/chat/application/chat_store.h"\n',
    "app/main/CMakeLists.txt": "halvoren_module(app_main DEPS app_features_tasks)\n",
    "app/main/app_main.cpp": '#include "app/features/chat/presentation/chat_screen.h"\n',
    "tests/support/backend.cpp": '#include "app/main/app_main.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name
        for path, text in BASE_TREE.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))

    def faults(self):
        return [str(fault) for fault in layers.check(self.root)]

    def assertOneFault(self, expected_prefix, *fragments):
        faults = self.faults()
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith(expected_prefix), faults[0])
        for fragment in fragments:
            self.assertIn(fragment, faults[0])

    def test_the_small_tree_passes(self):
        self.assertEqual(self.faults(), [])

    def test_the_repository_passes(self):
        self.assertEqual([str(f) for f in layers.check(REPOSITORY)], [])

    def test_an_upward_include_fails_with_its_file_and_line(self):
        self.write("foundation/async/timer.h", '#pragma once\n\n#include "app/core/theme/palette.h"\n')
        self.assertOneFault("foundation/async/timer.h:3: layer:", "foundation", "app/core")
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(layers.main(["--root", self.root]), 1)

    def test_an_upward_include_in_either_form_is_refused(self):
        cases = [
            # (file, include line, fault expected)
            ("foundation/async/timer.h", "#include <app/core/theme/palette.h>", True),
            ("app/core/theme/look.h", '#include "../../features/chat/domain/message.h"', True),
            ("app/core/theme/look.h", '#include "./../../main/app_main.h"', True),
            ("app/features/chat/domain/text.h", '#include "../../../core/theme/palette.h"', False),
            ("app/core/theme/look.h", "#include <QtCore/QString>", False),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include):
                self.setUp()
                self.write(path, f"#pragma once\n{include}\n")
                faults = [f for f in self.faults() if f.startswith(f"{path}:2: layer:")]
                self.assertEqual(bool(faults), expected,
                                 f"{include} in {path} {'was not refused' if expected else 'was refused'}: "
                                 f"{self.faults()}")

    def test_an_upward_dependency_declared_in_cmake_is_refused(self):
        cases = [
            # (CMakeLists.txt, its text, the rule expected or None)
            ("app/core/storage/CMakeLists.txt",
             "halvoren_module(app_core_storage DEPS foundation_async app_features_chat_domain)\n", "layer"),
            ("app/features/chat/domain/CMakeLists.txt",
             "halvoren_module(app_features_chat_domain DEPS app_core_theme app_features_chat_application)\n",
             "feature-layer"),
            ("app/features/chat/application/CMakeLists.txt",
             "halvoren_module(app_features_chat_application DEPS app_features_chat_domain app_core_storage)\n",
             None),
        ]
        for path, text, rule in cases:
            with self.subTest(path=path):
                self.setUp()
                self.write(path, text)
                faults = [f for f in self.faults() if f.startswith(f"{path}:1:")]
                if rule is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(f.startswith(f"{path}:1: {rule}:") and "in its DEPS" in f
                                        for f in faults),
                                    f"{path} declares a module of a higher layer, not refused: {self.faults()}")

    def test_every_upward_step_is_refused_and_downward_ones_pass(self):
        cases = [
            # (file, include, fault expected)
            ("app/core/theme/look.h", "app/features/chat/domain/message.h", True),
            ("app/features/chat/domain/text.h", "app/main/app_main.h", True),
            ("app/l10n/texts.h", "app/features/chat/domain/message.h", True),
            ("app/l10n/texts.h", "app/core/storage/cache.h", True),  # the catalogue is handed its language
            ("app/core/ui/label.h", "app/l10n/app_localizations.h", False),
            ("app/main/screens.h", "runner/posix/main.h", True),
            ("app/splash/backdrop.h", "app/features/chat/domain/message.h", True),
            ("app/features/chat/domain/text.h", "app/splash/backdrop.h", False),
            ("app/market/landing.h", "app/features/chat/domain/message.h", False),
            ("tests/support/fixture.h", "runner/posix/main.h", False),
            ("tools/gallery/gallery.cpp", "app/main/app_main.h", False),
        ]
        for path, target, expected in cases:
            with self.subTest(path=path, target=target):
                self.write(path, f'#include "{target}"\n')
                layer_faults = [f for f in self.faults() if f.startswith(f"{path}:1: layer:")]
                self.assertEqual(bool(layer_faults), expected, layer_faults)
                os.remove(os.path.join(self.root, path))

    def test_a_feature_reaches_another_only_through_its_public_headers(self):
        self.write("app/features/tasks/presentation/task_row.cpp",
                   '#include "app/features/chat/presentation/chat_screen.h"\n')
        self.assertOneFault("app/features/tasks/presentation/task_row.cpp:1: feature:", "chat", "chat_screen.h")

    def test_the_public_face_of_a_feature_is_its_domain_and_its_application_providers(self):
        cases = [
            # (header of chat, its text, a fault when tasks includes it)
            ("app/features/chat/domain/reaction.h", "#pragma once\n", False),
            ("app/features/chat/application/chat_reducer.h", "struct ChatReducer {};\n", True),
            ("app/features/chat/application/chat_reducer.h",
             "extern const foundation::NotifierFamily<ChatReducer, qint64> chatReducerProvider;\n", False),
            ("app/features/chat/application/chat_list_providers.h", "#pragma once\n", False),
            ("app/features/chat/presentation/chat_screen_providers.h",
             "extern const foundation::Provider<int> chatScreenProvider;\n", True),
        ]
        for header, text, expected in cases:
            with self.subTest(header=header, text=text):
                self.write(header, text)
                self.write("app/features/tasks/presentation/task_chat.cpp", f'#include "{header}"\n')
                feature_faults = [f for f in self.faults() if ": feature:" in f]
                self.assertEqual(bool(feature_faults), expected, feature_faults)
                os.remove(os.path.join(self.root, header))

    def test_inside_the_features_no_module_includes_a_higher_layer(self):
        self.write("app/features/chat/application/outbox/CMakeLists.txt",
                   "halvoren_module(app_features_chat_outbox DEPS app_features_chat_application)\n")
        self.write("app/features/chat/application/outbox/LAYER", "application\n")
        self.write("app/features/chat/application/outbox/outbox.h", "#pragma once\n")
        cases = [
            # (file, include, fault expected)
            ("app/features/chat/domain/message_text.h", "app/features/chat/presentation/chat_screen.h", True),
            ("app/features/chat/domain/message_test.cpp", "app/features/chat/presentation/chat_screen.h", True),
            ("app/features/chat/domain/message_text.h", "app/features/chat/application/chat_providers.h", True),
            ("app/features/chat/application/outbox/outbox.cpp", "app/features/chat/presentation/chat_screen.h", True),
            ("app/features/chat/domain/message_text.h", "app/features/tasks/presentation/task_list.h", True),
            ("app/features/chat/application/outbox/outbox.cpp", "app/features/chat/application/chat_providers.h", False),
            ("app/features/chat/presentation/chat_screen.cpp", "app/features/chat/application/outbox/outbox.h", False),
            ("app/features/tasks/presentation/task_list.cpp", "app/features/chat/domain/message.h", False),
        ]
        for path, target, expected in cases:
            with self.subTest(path=path, target=target):
                self.write(path, f'#include "{target}"\n')
                layer_faults = [f for f in self.faults() if f.startswith(f"{path}:1: feature-layer:")]
                self.assertEqual(bool(layer_faults), expected, layer_faults)
                os.remove(os.path.join(self.root, path))
        self.write("app/features/chat/domain/message_text.h",
                   '#include "app/features/chat/presentation/chat_screen.h"\n')
        self.assertOneFault("app/features/chat/domain/message_text.h:1: feature-layer:",
                            "app_features_chat_domain (domain)", "app_features_chat_presentation",
                            "higher layer presentation")

    def test_a_feature_module_names_its_layer_once_and_rightly(self):
        cmake = "halvoren_module(app_features_chat_voice DEPS app_features_chat_domain)\n"
        self.write("app/features/chat/application/voice/CMakeLists.txt", cmake)
        self.assertOneFault("app/features/chat/application/voice/CMakeLists.txt:1: feature-layer:", "app_features_chat_voice",
                            "has no layer", "app/features/chat/application/voice/LAYER")
        self.write("app/features/chat/application/voice/LAYER", "# the recorder and the player\nwidgets\n")
        self.assertOneFault("app/features/chat/application/voice/LAYER:2: feature-layer:", '"widgets"')
        self.write("app/features/chat/application/voice/LAYER", "application  # the recorder and the player\n")
        self.assertEqual(self.faults(), [])
        self.write("app/features/chat/domain/LAYER", "data\n")
        self.assertOneFault("app/features/chat/domain/LAYER:1: feature-layer:", "data", "domain/")

    def test_every_feature_module_lies_in_a_layer_folder_of_its_feature(self):
        cmake = "halvoren_module(app_features_chat_voice DEPS app_features_chat_domain)\n"
        self.write("app/features/chat/voice/CMakeLists.txt", cmake)
        self.write("app/features/chat/voice/LAYER", "application\n")
        self.assertOneFault("app/features/chat/voice/CMakeLists.txt:1: feature-shape:", "app_features_chat_voice",
                            "outside the layer folders", "app/features/chat/application/")
        os.remove(os.path.join(self.root, "app/features/chat/voice/CMakeLists.txt"))
        os.remove(os.path.join(self.root, "app/features/chat/voice/LAYER"))
        self.write("app/features/chat/presentation/voice/CMakeLists.txt", cmake)
        self.write("app/features/chat/presentation/voice/LAYER", "application\n")
        self.assertOneFault("app/features/chat/presentation/voice/LAYER:1: feature-shape:", "layer application",
                            "app/features/chat/presentation/")
        self.write("app/features/chat/presentation/voice/LAYER", "presentation\n")
        self.assertEqual(self.faults(), [])

    def test_a_features_tests_include_the_feature_freely(self):
        self.write("app/features/chat/presentation/chat_screen_test.cpp",
                   '#include "app/features/chat/presentation/chat_screen.h"\n'
                   '#include "app/features/chat/domain/message.h"\n')
        self.assertEqual(self.faults(), [])

    def test_an_undeclared_module_fails_and_a_transitive_one_passes(self):
        # app_core_storage is declared nowhere on the way from app_features_chat_domain.
        self.write("app/features/chat/domain/history.h", '#include "app/core/storage/cache.h"\n')
        self.assertOneFault("app/features/chat/domain/history.h:1: module:", "app_features_chat_domain",
                            "app_core_storage", "DEPS")
        os.remove(os.path.join(self.root, "app/features/chat/domain/history.h"))
        # foundation_async comes through app_core_theme.
        self.write("app/features/chat/domain/clock_user.h", '#include "foundation/async/clock.h"\n')
        self.assertEqual(self.faults(), [])

    def test_tests_and_their_helpers_may_use_test_deps(self):
        for name in ("chat_screen_test.cpp", "chat_test_support.h"):
            with self.subTest(name=name):
                path = f"app/features/chat/presentation/{name}"
                self.write(path, '#include "app/core/storage/cache.h"\n#include "foundation/testing/run_async.h"\n')
                self.assertEqual(self.faults(), [])
                os.remove(os.path.join(self.root, path))
        self.write("app/features/chat/presentation/chat_store.cpp", '#include "app/core/storage/cache.h"\n')
        self.assertOneFault("app/features/chat/presentation/chat_store.cpp:1: module:", "DEPS")

    def test_the_tests_of_a_folder_may_use_what_its_test_sources_declare(self):
        # foundation/testing's own tests join a test binary through halvoren_test_sources, not a module.
        self.write("foundation/ports/CMakeLists.txt", "halvoren_module(foundation_ports DEPS foundation_async)\n")
        self.write("foundation/ports/notice.h", "#pragma once\n")
        self.write("foundation/testing/printers_test.cpp", '#include "foundation/ports/notice.h"\n')
        self.assertOneFault("foundation/testing/printers_test.cpp:1: module:", "foundation_testing",
                            "foundation_ports", "TEST_DEPS")
        with open(os.path.join(self.root, "foundation/testing/CMakeLists.txt"), "a", encoding="utf-8") as f:
            f.write("halvoren_test_sources(foundation_testing_test SOURCES printers_test.cpp\n"
                    "  DEPS foundation_testing foundation_ports)\n")
        self.assertEqual(self.faults(), [])

    def test_generated_headers_belong_to_the_folder_that_makes_them(self):
        # app/l10n/app_localizations.h exists only in the build folder; it still belongs to app_l10n.
        self.write("app/features/chat/domain/greeting.h", '#include "app/l10n/app_localizations.h"\n')
        self.assertOneFault("app/features/chat/domain/greeting.h:1: module:", "app_l10n")

    def test_two_modules_that_include_each_other_are_a_loop(self):
        # Two modules of one folder of the core, so that the loop is one of modules and not of folders.
        self.write("app/core/storage/CMakeLists.txt",
                   "halvoren_module(app_core_storage DEPS foundation_async app_core_storage_db)\n")
        self.write("app/core/storage/db/CMakeLists.txt",
                   "halvoren_module(app_core_storage_db DEPS foundation_async app_core_storage)\n")
        self.write("app/core/storage/cache.cpp", '#include "app/core/storage/db/table.h"\n')
        self.write("app/core/storage/db/table.cpp", '\n#include "app/core/storage/cache.h"\n')
        faults = [f for f in self.faults() if "declares" not in f]
        self.assertEqual(sorted(faults), [
            "app/core/storage/cache.cpp:1: cycle: app_core_storage includes app_core_storage_db, and they are in "
            "one loop: app_core_storage, app_core_storage_db",
            "app/core/storage/db/table.cpp:2: cycle: app_core_storage_db includes app_core_storage, and they are "
            "in one loop: app_core_storage, app_core_storage_db",
        ])

    def test_a_loop_declared_in_cmake_fails_even_without_includes(self):
        self.write("app/core/storage/CMakeLists.txt",
                   "# the cache\nhalvoren_module(app_core_storage\n  DEPS foundation_async app_core_theme)\n")
        self.write("app/core/theme/CMakeLists.txt",
                   "halvoren_module(app_core_theme DEPS foundation_async app_core_storage)\n")
        self.assertEqual(sorted(self.faults()), [
            "app/core/storage/CMakeLists.txt:2: cycle: app_core_storage declares app_core_theme in its DEPS, and "
            "they are in one loop: app_core_storage, app_core_theme",
            "app/core/theme/CMakeLists.txt:1: cycle: app_core_theme declares app_core_storage in its DEPS, and "
            "they are in one loop: app_core_storage, app_core_theme",
        ])

    def test_a_test_that_includes_a_user_of_its_module_is_no_loop(self):
        self.write("app/core/theme/CMakeLists.txt",
                   "halvoren_module(app_core_theme DEPS foundation_async TEST_DEPS app_core_ui)\n")
        self.write("app/core/theme/palette_test.cpp", '#include "app/core/ui/button.h"\n')
        self.assertEqual(self.faults(), [])

    def add_feature(self, name, domain_deps="", presentation_deps=""):
        """A feature with a domain module (one header) and a presentation module (one source)."""
        self.write(f"app/features/{name}/domain/CMakeLists.txt",
                   f"halvoren_module(app_features_{name}_domain DEPS app_core_theme {domain_deps})\n")
        self.write(f"app/features/{name}/domain/{name}_record.h", "#pragma once\n")
        self.write(f"app/features/{name}/presentation/CMakeLists.txt",
                   f"halvoren_module(app_features_{name}_presentation\n"
                   f"  DEPS app_features_{name}_domain app_core_ui {presentation_deps})\n")
        self.write(f"app/features/{name}/presentation/{name}_screen.cpp",
                   f'#include "app/features/{name}/domain/{name}_record.h"\n')

    def test_two_features_that_include_each_other_are_a_loop_though_their_modules_are_not(self):
        # The calendar's records use the events' records and the events' screens the calendar's colours: the
        # modules form no loop (events presentation -> calendar domain -> events domain), the features do.
        self.add_feature("events", presentation_deps="app_features_calendar_domain")
        self.add_feature("calendar", domain_deps="app_features_events_domain")
        self.write("app/features/calendar/domain/calendar_event.h",
                   '#pragma once\n#include "app/features/events/domain/events_record.h"\n')
        self.assertEqual(self.faults(), [], "one arrow between two features is no loop")
        self.write("app/features/events/presentation/schedule_marks.cpp",
                   '#include "app/features/events/domain/events_record.h"\n'
                   '#include "app/features/calendar/domain/calendar_record.h"\n')
        self.assertEqual(sorted(self.faults()), [
            'app/features/calendar/domain/calendar_event.h:2: feature-cycle: feature calendar includes '
            '"app/features/events/domain/events_record.h" of feature events, and events includes calendar back '
            '(app/features/events/presentation/schedule_marks.cpp:2); move what both use to app/core or into the '
            'feature that owns it',
            'app/features/events/presentation/schedule_marks.cpp:2: feature-cycle: feature events includes '
            '"app/features/calendar/domain/calendar_record.h" of feature calendar, and calendar includes events '
            'back (app/features/calendar/domain/calendar_event.h:2); move what both use to app/core or into the '
            'feature that owns it',
        ])
        # A test that includes the other feature closes the loop as well: the features are ordered whole.
        os.remove(os.path.join(self.root, "app/features/events/presentation/schedule_marks.cpp"))
        self.write("app/features/events/presentation/events_screen_test.cpp",
                   '#include "app/features/calendar/domain/calendar_record.h"\n')
        self.assertEqual(len([f for f in self.faults() if ": feature-cycle: " in f]), 2, self.faults())

    def test_a_longer_loop_of_features_names_every_arrow_and_the_loop(self):
        self.add_feature("songs", presentation_deps="app_features_forms_domain")
        self.add_feature("forms", presentation_deps="app_features_ideas_domain")
        self.add_feature("ideas", presentation_deps="app_features_songs_domain")
        arrows = [("songs", "forms"), ("forms", "ideas"), ("ideas", "songs")]
        for source, target in arrows[:2]:
            self.write(f"app/features/{source}/presentation/{source}_links.cpp",
                       f'#include "app/features/{target}/domain/{target}_record.h"\n')
        self.assertEqual(self.faults(), [])
        self.write("app/features/ideas/presentation/ideas_links.cpp",
                   '\n#include "app/features/songs/domain/songs_record.h"\n')
        faults = sorted(self.faults())
        self.assertEqual(len(faults), 3, faults)
        for fault, (source, target) in zip(faults, sorted(arrows, key=lambda a: a[0])):
            self.assertTrue(fault.startswith(f"app/features/{source}/presentation/{source}_links.cpp:"), fault)
            self.assertIn(f"feature-cycle: feature {source} includes "
                          f'"app/features/{target}/domain/{target}_record.h" of feature {target}', fault)
            self.assertIn("in one loop of features: forms, ideas, songs", fault)

    def test_widgets_and_the_kit_stay_out_of_domain_data_and_application(self):
        self.write("app/features/chat/data/CMakeLists.txt",
                   "halvoren_module(app_features_chat_data DEPS app_features_chat_domain app_core_ui)\n")
        self.write("app/features/chat/domain/CMakeLists.txt",
                   "halvoren_module(app_features_chat_domain DEPS app_core_theme app_core_ui)\n")
        self.write("app/features/chat/application/CMakeLists.txt",
                   "halvoren_module(app_features_chat_application DEPS app_features_chat_domain app_core_ui)\n")
        self.write("app/features/chat/application/outbox/CMakeLists.txt",
                   "halvoren_module(app_features_chat_outbox DEPS app_features_chat_application)\n")
        self.write("app/features/chat/application/outbox/LAYER", "application\n")
        cases = [
            # (file, include line, fault expected)
            ("app/features/chat/domain/message_kind.h", "#include <QtWidgets/QWidget>", True),
            ("app/features/chat/domain/message_kind.h", '#include "app/core/ui/button.h"', True),
            ("app/features/chat/data/chat_rows.cpp", "#include <QtWidgets/QLabel>", True),
            ("app/features/chat/application/chat_controller.h", '#include "app/core/ui/button.h"', True),
            ("app/features/chat/application/outbox/outbox.cpp", "#  include <QtWidgets/QApplication>", True),
            ("app/features/chat/domain/message_kind.h", "#include <QtGui/QColor>", False),
            ("app/features/chat/domain/message_kind.h", '#include "app/core/theme/palette.h"', False),
            ("app/features/chat/domain/message_kind.h", "// #include <QtWidgets/QWidget>", False),
            ("app/features/chat/presentation/chat_screen.cpp", "#include <QtWidgets/QWidget>", False),
            ("app/features/chat/presentation/chat_screen.cpp", '#include "app/core/ui/button.h"', False),
            ("app/features/chat/application/chat_controller_test.cpp", "#include <QtWidgets/QWidget>", False),
            ("app/core/theme/look.h", "#include <QtWidgets/QWidget>", False),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include):
                self.write(path, include + "\n")
                faults = self.faults()
                widget_faults = [f for f in faults if f.startswith(f"{path}:1: widgets:")]
                self.assertEqual(bool(widget_faults), expected, faults)
                self.assertEqual(len(faults), len(widget_faults), faults)
                os.remove(os.path.join(self.root, path))
        self.write("app/features/chat/domain/message_kind.h", '#pragma once\n#include "app/core/ui/button.h"\n')
        self.assertOneFault("app/features/chat/domain/message_kind.h:2: widgets:",
                            "app_features_chat_domain (domain)", '"app/core/ui/button.h"', "presentation module")
        # A file of the allow-list is let through, and only that file.
        self.addCleanup(setattr, layers, "WIDGETS_ALLOWED", layers.WIDGETS_ALLOWED)
        layers.WIDGETS_ALLOWED = {"app/features/chat/domain/message_kind.h": "why"}
        self.assertEqual(self.faults(), [])
        self.write("app/features/chat/domain/message_tint.h", "#include <QtWidgets/QWidget>\n")
        self.assertOneFault("app/features/chat/domain/message_tint.h:1: widgets:")
        os.remove(os.path.join(self.root, "app/features/chat/domain/message_tint.h"))
        # A line that is no longer needed is refused too, so that the list only shrinks.
        self.write("app/features/chat/domain/message_kind.h", "#include <QtGui/QColor>\n")
        self.assertOneFault("app/features/chat/domain/message_kind.h:1: widgets:", "WIDGETS_ALLOWED")

    def test_only_the_transport_reaches_qts_network_access(self):
        self.write("foundation/http/CMakeLists.txt", "halvoren_module(foundation_http DEPS Qt6::Network)\n")
        self.write("foundation/http/qt_http_transport.cpp", "#include <QtNetwork/QNetworkReply>\n")
        self.write("app/core/storage/tile_fetcher.cpp", "#pragma once\n")
        cases = [
            # (file, include line, fault expected)
            ("app/core/storage/tile_fetcher.cpp", "#include <QtNetwork/QNetworkAccessManager>", True),
            ("app/core/storage/tile_fetcher.cpp", "#include <QNetworkReply>", True),
            ("app/core/storage/tile_fetcher.cpp", "#include <QtNetwork>", True),
            ("app/features/chat/data/chat_files.cpp", "#include <QtNetwork/QNetworkReply>", True),
            ("foundation/http/http_client.cpp", "#include <QtNetwork/QNetworkAccessManager>", True),
            ("app/core/storage/tile_fetcher.cpp", "#include <QtNetwork/QTcpSocket>", False),
            ("app/core/storage/tile_fetcher.cpp", "#include <QtNetwork/QNetworkRequest>", False),
            ("app/core/storage/tile_fetcher.cpp", "// #include <QtNetwork/QNetworkReply>", False),
            ("app/core/storage/tile_fetcher_test.cpp", "#include <QtNetwork/QNetworkReply>", False),
            ("tests/support/host.cpp", "#include <QtNetwork/QNetworkAccessManager>", False),
            ("bench/http_bench.cpp", "#include <QtNetwork/QNetworkReply>", False),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include):
                self.write(path, include + "\n")
                faults = self.faults()
                network_faults = [f for f in faults if f.startswith(f"{path}:1: network:")]
                self.assertEqual(bool(network_faults), expected, faults)
                self.assertEqual(len(faults), len(network_faults), faults)
                os.remove(os.path.join(self.root, path))
        self.write("app/core/storage/tile_fetcher.cpp", "#pragma once\n#include <QtNetwork/QNetworkReply>\n")
        self.assertOneFault("app/core/storage/tile_fetcher.cpp:2: network:", '"QtNetwork/QNetworkReply"',
                            "qt_http_transport.cpp")
        # A file of the allow-list is let through, and only that file; a line no longer needed is refused.
        self.addCleanup(setattr, layers, "NETWORK_ALLOWED", layers.NETWORK_ALLOWED)
        layers.NETWORK_ALLOWED = {"app/core/storage/tile_fetcher.cpp": "why"}
        self.assertEqual(self.faults(), [])
        self.write("app/core/storage/tile_fetcher.cpp", "#pragma once\n")
        self.assertOneFault("app/core/storage/tile_fetcher.cpp:1: network:", "NETWORK_ALLOWED")

    def test_a_module_holds_what_its_layer_names(self):
        self.write("app/features/chat/data/CMakeLists.txt",
                   "halvoren_module(app_features_chat_data DEPS app_features_chat_domain)\n")
        repository = "class ChatRepository {\npublic:\n  void load();\n};\n"
        cases = [
            # (file, text, a content fault expected)
            ("app/features/chat/presentation/chat_repository.h", repository, True),
            ("app/features/chat/presentation/chat_screen.cpp", '#include "halvoren_api/api/chat_api.h"\n', True),
            ("app/features/chat/presentation/chat_draft.cpp",
             '#include "app/core/storage/db/daos/kv/kv_dao.h"\n', True),
            ("app/features/chat/presentation/chat_list_controller.h",
             "class ChatListController : public QObject {\n};\n", True),
            ("app/features/chat/presentation/chat_list_providers.h", "#pragma once\n", True),
            ("app/features/chat/presentation/chat_screen.h",
             "class ChatRepository;\nclass ChatListController;\n", False),
            ("app/features/chat/presentation/chat_screen.h",
             "class ChatScreen : public QWidget {\n};\n", False),
            ("app/features/chat/application/chat_bubble.h",
             "#include <QtCore/QObject>\nclass ChatBubble : public QWidget {\n};\n", True),
            ("app/features/chat/application/chat_bubble.h",
             "class ChatBubble final\n    : public QObject, private QFrame {\n};\n", True),
            ("app/features/chat/application/chat_controller.cpp",
             '#include "app/core/api/api_providers.h"\n', True),
            ("app/features/chat/application/chat_providers.cpp",
             '#include "app/core/api/api_providers.h"\n#include "app/core/storage/db/daos/chat/chats_dao.h"\n',
             False),
            ("app/features/chat/application/chat_providers.h", repository, True),
            ("app/features/chat/application/chat_controller.h",
             "class ChatController : public QObject {\n};\n", False),
            ("app/features/chat/domain/message_store.h", '#include "app/core/storage/db/app_database.h"\n', True),
            ("app/features/chat/domain/message_store.h", "struct MessageDao {\n};\n", True),
            ("app/features/chat/domain/message_wire.h", '#include "halvoren_api/model/chat_models.h"\n', False),
            ("app/features/chat/domain/message_row.h", '#include "app/core/storage/db/tables/app_chats.h"\n', False),
            ("app/features/chat/domain/message_test.cpp", '#include "halvoren_api/api/chat_api.h"\n', False),
            ("app/features/chat/data/chat_repository.h",
             '#include "halvoren_api/api/chat_api.h"\n' + repository, False),
            ("app/features/chat/data/chat_row_view.h", "class ChatRowView : public QListView {\n};\n", True),
            ("app/core/theme/theme_repository.h", repository, False),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                self.write(path, text)
                faults = self.faults()
                content_faults = [f for f in faults if f.startswith(f"{path}:") and ": content: " in f]
                self.assertEqual(bool(content_faults), expected, faults)
                self.assertEqual(len([f for f in faults if ": content: " in f]), len(content_faults), faults)
                os.remove(os.path.join(self.root, path))
        self.write("app/features/chat/presentation/chat_repository.h", "#include <QtCore/QObject>\n" + repository)
        self.assertOneFault("app/features/chat/presentation/chat_repository.h:2: content:",
                            "app_features_chat_presentation (presentation)", "declares ChatRepository",
                            "data module")
        self.write("app/features/chat/application/chat_bubble.h", "\nclass ChatBubble : public QWidget {\n};\n")
        faults = sorted(self.faults())
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(faults[0].startswith("app/features/chat/application/chat_bubble.h:2: content:"), faults)
        self.assertIn("declares the widget ChatBubble", faults[0])
        # A file of the allow-list is let through, and a line no longer needed is refused.
        self.addCleanup(setattr, layers, "CONTENT_ALLOWED", layers.CONTENT_ALLOWED)
        layers.CONTENT_ALLOWED = {"app/features/chat/presentation/chat_repository.h": "why",
                                  "app/features/chat/application/chat_bubble.h": "why"}
        self.assertEqual(self.faults(), [])
        self.write("app/features/chat/application/chat_bubble.h", "class ChatBubble : public QObject {\n};\n")
        self.assertOneFault("app/features/chat/application/chat_bubble.h:1: content:", "CONTENT_ALLOWED")

    def test_a_view_controller_stays_with_its_view(self):
        # The controller's source drives the kit's calendar: it is the view's own, not the application's.
        self.write("app/features/chat/presentation/month_controller.h",
                   "class MonthController : public QObject {\n};\n")
        self.write("app/features/chat/presentation/month_controller.cpp",
                   '#include "app/features/chat/presentation/month_controller.h"\n'
                   '#include "app/core/ui/button.h"\n')
        self.assertEqual(self.faults(), [])
        self.write("app/features/chat/presentation/month_controller.cpp",
                   '#include "app/features/chat/presentation/month_controller.h"\n')
        self.assertOneFault("app/features/chat/presentation/month_controller.h:1: content:",
                            "declares the controller MonthController", "application module")

    def test_a_well_shaped_feature_passes(self):
        files = {
            "app/features/ideas/domain/CMakeLists.txt": "halvoren_module(app_features_ideas_domain)\n",
            "app/features/ideas/domain/idea.h": "#pragma once\nstruct Idea {\n};\n",
            "app/features/ideas/data/CMakeLists.txt":
                "halvoren_module(app_features_ideas_data DEPS app_features_ideas_domain app_core_storage)\n",
            "app/features/ideas/data/idea_repository.h":
                '#include "app/features/ideas/domain/idea.h"\n#include "halvoren_api/api/ideas_api.h"\n'
                "class IdeaRepository {\n};\n",
            "app/features/ideas/data/idea_repository.cpp":
                '#include "app/features/ideas/data/idea_repository.h"\n'
                '#include "app/core/storage/cache.h"\n#include "foundation/http/http_client.h"\n',
            "app/features/ideas/application/CMakeLists.txt":
                "halvoren_module(app_features_ideas_application DEPS app_features_ideas_data)\n",
            "app/features/ideas/application/idea_providers.h":
                '#include "app/features/ideas/data/idea_repository.h"\n'
                "extern const foundation::Provider<std::shared_ptr<IdeaRepository>> ideaRepositoryProvider;\n",
            "app/features/ideas/application/idea_providers.cpp":
                '#include "app/features/ideas/application/idea_providers.h"\n'
                '#include "app/core/api/api_providers.h"\n',
            "app/features/ideas/application/ideas_controller.h":
                '#include "app/features/ideas/application/idea_providers.h"\n'
                "class IdeasController : public QObject {\n};\n",
            "app/features/ideas/presentation/CMakeLists.txt":
                "halvoren_module(app_features_ideas_presentation DEPS app_features_ideas_application app_core_ui)\n",
            "app/features/ideas/presentation/ideas_screen.h":
                '#include "app/features/ideas/application/ideas_controller.h"\n#include "app/core/ui/button.h"\n'
                "#include <QtWidgets/QWidget>\nclass IdeaRepository;\nclass IdeasScreen : public QWidget {\n};\n",
        }
        for path, text in files.items():
            self.write(path, text)
        self.assertEqual(self.faults(), [])

    def test_closed_arrows_inside_the_core_fail(self):
        self.write("app/core/ui/CMakeLists.txt", "halvoren_module(app_core_ui DEPS app_core_theme app_core_storage)\n")
        self.write("app/core/ui/avatar.cpp", '#include "app/core/storage/cache.h"\n')
        self.assertOneFault("app/core/ui/avatar.cpp:1: closed:", "app/core/storage/")

    def test_an_include_up_the_sub_layers_of_the_core_fails(self):
        cases = [
            # (file, include, fault expected)
            ("app/core/storage/cache.cpp", "app/core/ui/button.h", True),
            ("app/core/theme/look.h", "app/core/storage/cache.h", True),
            ("app/core/api/client.cpp", "app/core/auth/current_user.h", True),
            ("app/core/ui/list/row.cpp", "app/core/navigation/app_router.h", True),
            ("app/core/ui/label.cpp", "app/l10n/app_localizations.h", False),
            ("app/core/storage/cache.cpp", "app/core/api/client.h", False),
            ("app/core/storage/cache.cpp", "app/core/auth/current_user.h", False),
            ("app/core/ui/list/row.cpp", "app/core/ui/button.h", False),
            ("app/core/storage/cache_test.cpp", "app/core/ui/button.h", False),
        ]
        for path, target, expected in cases:
            with self.subTest(path=path, target=target):
                self.write(path, f'#include "{target}"\n')
                core_faults = [f for f in self.faults() if f.startswith(f"{path}:1: core-layer:")]
                self.assertEqual(bool(core_faults), expected, core_faults)
                os.remove(os.path.join(self.root, path))
        self.write("app/core/storage/cache.cpp", '#pragma once\n\n#include "app/core/ui/button.h"\n')
        self.assertOneFault("app/core/storage/cache.cpp:3: core-layer:", "app/core/storage (member and store)",
                            '"app/core/ui/button.h" of app/core/ui, of the higher sub-layer kit')

    def test_folders_of_one_sub_layer_of_the_core_form_no_loop(self):
        # The kit's list and the responsive panes, each its own module, in one loop of folders only.
        self.write("app/core/ui/list/CMakeLists.txt",
                   "halvoren_module(app_core_ui_list DEPS app_core_ui app_core_responsive)\n")
        self.write("app/core/responsive/CMakeLists.txt", "halvoren_module(app_core_responsive DEPS app_core_ui)\n")
        self.write("app/core/ui/list/row.cpp", '#include "app/core/responsive/pane.h"\n')
        self.write("app/core/responsive/pane.cpp", '#include "app/core/theme/palette.h"\n')
        self.assertEqual(self.faults(), [])
        self.write("app/core/responsive/pane.cpp", '#include "app/core/theme/palette.h"\n'
                                                   '#include "app/core/ui/button.h"\n')
        self.assertEqual(sorted(self.faults()), [
            'app/core/responsive/pane.cpp:2: core-loop: app/core/responsive includes "app/core/ui/button.h" of '
            'app/core/ui, and app/core/ui includes it back (app/core/ui/list/row.cpp:1); move what both use to '
            'the lower one',
            'app/core/ui/list/row.cpp:1: core-loop: app/core/ui includes "app/core/responsive/pane.h" of '
            'app/core/responsive, and app/core/responsive includes it back (app/core/responsive/pane.cpp:2); move '
            'what both use to the lower one',
        ])

    def test_a_new_folder_of_the_core_needs_its_sub_layer(self):
        self.write("app/core/widgets/CMakeLists.txt", "halvoren_module(app_core_widgets DEPS app_core_theme)\n")
        self.write("app/core/widgets/panel.h", '#include "app/core/theme/palette.h"\n')
        self.assertOneFault("app/core/widgets/CMakeLists.txt:1: core-layer:", "app/core/widgets",
                            "has no sub-layer", "CORE_LAYERS")

    def test_the_maintainers_guide_shows_the_sub_layers_of_the_core(self):
        with open(os.path.join(REPOSITORY, "docs", "MAINTAINING.md"), encoding="utf-8") as f:
            rows = {line.split("|")[1].strip(): line.split("|")[2] for line in f if line.startswith("| ")}
        for name, folders in layers.CORE_LAYERS:
            with self.subTest(sub_layer=name):
                self.assertIn(name, rows, "docs/MAINTAINING.md has no row for this sub-layer of app/core")
                shown = re.findall(r"`([^`]+)`", rows[name])
                self.assertEqual(sorted(f.rstrip("/") for f in shown), sorted(folders))

    def test_the_files_let_past_the_layers_content_rules_are_a_held_number(self):
        for name, expected in (("WIDGETS_ALLOWED", 1), ("CONTENT_ALLOWED", 1), ("NETWORK_ALLOWED", 1)):
            with self.subTest(name):
                assert_listed_exceptions(self, name, getattr(layers, name), expected)

    def test_includes_in_comments_are_not_read(self):
        self.write("foundation/async/timer.h", textwrap.dedent("""\
            // #include "app/main/app_main.h"
            /* an old arrow:
            #include "app/main/app_main.h"
            */
            #include "foundation/async/clock.h"
            """))
        self.assertEqual(self.faults(), [])

    def test_the_report_names_file_line_and_rule(self):
        self.write("foundation/async/timer.h", '#include "app/main/app_main.h"\n')
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = layers.main(["--root", self.root])
        self.assertEqual(status, 1)
        self.assertTrue(out.getvalue().startswith('foundation/async/timer.h:1: layer: foundation includes '
                                                  '"app/main/app_main.h" of the higher layer app/main'),
                        out.getvalue())


if __name__ == "__main__":
    unittest.main()
