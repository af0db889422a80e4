// Where the editor and the preset screens open: the route builders (a draft only from a draft extra, ids
// that are not numbers build nothing) and the tasks pane table, whose create and edit rows now build the
// editor while its other rows stay as they were.
#include "app/features/tasks/presentation/editor/task_editor_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/tasks/domain/task_editor_draft.h"
#include "app/features/tasks/presentation/editor/task_editor_preview_data.h"
#include "app/features/tasks/presentation/editor/task_editor_screen.h"
#include "app/features/tasks/presentation/presets/task_preset_form_screen.h"
#include "app/features/tasks/presentation/presets/task_presets_screen.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_screens.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class TaskEditorScreensTest : public ::testing::Test {
 protected:
  TaskEditorScreensTest() {
    setApplicationTheme(HalvorenTheme::light());
    registerTaskEditorScreens(registry_);
  }
  ~TaskEditorScreensTest() override {
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  std::unique_ptr<QWidget> build(const QString& pattern, QHash<QString, QString> params,
                                 std::any extra = {}) {
    const AppScreenBuilder* builder = registry_.builder(pattern);
    EXPECT_NE(builder, nullptr) << pattern.toStdString();
    if (!builder) return nullptr;
    foundation::RouteState state;
    state.pathParameters = std::move(params);
    state.extra = std::move(extra);
    return std::unique_ptr<QWidget>((*builder)(*container_, state));
  }

  AppScreenRegistry registry_;
  TaskEditorPreviewData data_ =
      TaskEditorPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::unique_ptr<foundation::ProviderContainer> container_ =
      std::make_unique<foundation::ProviderContainer>(data_.overrides());
};

TEST_F(TaskEditorScreensTest, TheCreateLocationTakesOnlyADraftAsItsDraft) {
  auto draft = std::make_shared<const TaskEditorDraft>(TaskEditorDraft{.title = u"Chairs"_s});
  auto withDraft = build(u"/tasks/create"_s, {}, std::any(draft));
  auto* editor = qobject_cast<TaskEditorScreen*>(withDraft.get());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isEditMode());
  EXPECT_EQ(editor->titleText().text(), u"Chairs"_s);
  auto withText = build(u"/tasks/create"_s, {}, std::any(u"Chairs"_s));
  ASSERT_NE(qobject_cast<TaskEditorScreen*>(withText.get()), nullptr);
  EXPECT_EQ(qobject_cast<TaskEditorScreen*>(withText.get())->titleText().text(), QString());
  EXPECT_TRUE(registry_.extraIs(kTaskEditorDraftExtraType, std::any(draft)));
}

TEST_F(TaskEditorScreensTest, IdsThatAreNotNumbersBuildNothing) {
  struct Case {
    QString pattern;
    QString param;
    QString value;
    bool built;
  };
  const std::vector<Case> cases = {
      {u"/tasks/:taskId/edit"_s, u"taskId"_s, u"42"_s, true},
      {u"/tasks/:taskId/edit"_s, u"taskId"_s, u"x"_s, false},
      {u"/tasks/:taskId/edit"_s, u"taskId"_s, u"-3"_s, false},
      {u"/tasks/presets/:presetId/edit"_s, u"presetId"_s, u"7"_s, true},
      {u"/tasks/presets/:presetId/edit"_s, u"presetId"_s, u"7a"_s, false},
  };
  for (const Case& c : cases) {
    auto screen = build(c.pattern, {{c.param, c.value}});
    EXPECT_EQ(screen != nullptr, c.built) << c.pattern.toStdString() << " " << c.value.toStdString();
  }
  EXPECT_NE(qobject_cast<TaskPresetsScreen*>(build(u"/tasks/presets"_s, {}).get()), nullptr);
  EXPECT_NE(qobject_cast<TaskPresetFormScreen*>(build(u"/tasks/presets/create"_s, {}).get()), nullptr);
}

TEST_F(TaskEditorScreensTest, ThePaneTableBuildsTheEditorForCreateAndEditAndKeepsTheCard) {
  const PaneRouteList routes = withTaskEditorPaneRoutes(tasksPaneRoutes(*container_), *container_);
  ASSERT_NE(routes, nullptr);
  auto draft = std::make_shared<const TaskEditorDraft>(TaskEditorDraft{.title = u"Chairs"_s});
  std::unique_ptr<QWidget> create(buildPaneRoute(*routes, u"/tasks/create"_s, std::any(draft)));
  ASSERT_NE(qobject_cast<TaskEditorScreen*>(create.get()), nullptr);
  EXPECT_EQ(qobject_cast<TaskEditorScreen*>(create.get())->titleText().text(), u"Chairs"_s);
  std::unique_ptr<QWidget> edit(buildPaneRoute(*routes, u"/tasks/42/edit"_s, {}));
  ASSERT_NE(qobject_cast<TaskEditorScreen*>(edit.get()), nullptr);
  EXPECT_TRUE(qobject_cast<TaskEditorScreen*>(edit.get())->isEditMode());
  std::unique_ptr<QWidget> card(buildPaneRoute(*routes, u"/tasks/42"_s, {}));
  EXPECT_NE(qobject_cast<TaskCardScreen*>(card.get()), nullptr);
  std::unique_ptr<QWidget> calendar(buildPaneRoute(*routes, u"/tasks/calendar"_s, {}));
  EXPECT_NE(calendar, nullptr) << "the calendar's own row is kept";
  EXPECT_EQ(buildPaneRoute(*routes, u"/tasks/presets"_s, {}), nullptr)
      << "the presets open on the main navigator";
}

}  // namespace
}  // namespace halvoren
