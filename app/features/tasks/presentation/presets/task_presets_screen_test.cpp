// The presets list over sample data and a scripted server: rows and their summaries, what a user without
// the right sees, renaming (to the same name sends nothing; offline says so) and deleting (only once
// confirmed).
#include "app/features/tasks/presentation/presets/task_presets_screen.h"

#include "app/features/tasks/presentation/presets/task_presets_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

class TaskPresetsScreenTest : public testing::TaskPresetScreensTest {
 protected:
  TaskPresetsScreen* open() {
    return show(
        [](foundation::ProviderContainer& c, QWidget* parent) { return new TaskPresetsScreen(c, parent); });
  }
  void rename(const QString& typed) {
    click(u"task-preset-row-7"_s);
    click(u"task-preset-rename-7"_s);
    auto* field = qobject_cast<HalvorenTextField*>(find(u"task-preset-name-field"_s));
    ASSERT_NE(field, nullptr);
    field->controller()->setText(typed);
    settle();
    click(u"task-preset-name-save"_s);
  }
};

TEST_F(TaskPresetsScreenTest, AManagerSeesEveryPresetWithItsSummaryAndItsActions) {
  TaskPresetsScreen* screen = open();
  ASSERT_EQ(screen->state(), TaskPresetsScreen::State::list);
  ASSERT_NE(find(u"task-presets-add"_s), nullptr);
  ASSERT_NE(find(u"task-preset-row-9"_s), nullptr);
  click(u"task-preset-row-7"_s);
  for (const QString& key : {u"task-preset-edit-7"_s, u"task-preset-rename-7"_s, u"task-preset-delete-7"_s})
    EXPECT_NE(find(key), nullptr) << key.toStdString();
  click(u"task-preset-cancel"_s);
  EXPECT_EQ(find(u"task-preset-edit-7"_s), nullptr);
  EXPECT_TRUE(requests().isEmpty());
}

TEST_F(TaskPresetsScreenTest, WithoutTheRightRowsAreInertAndTheEmptyStateHasNoButton) {
  data_.card.canManagePresets = false;
  open();
  EXPECT_EQ(find(u"task-presets-add"_s), nullptr);
  click(u"task-preset-row-7"_s);
  EXPECT_EQ(find(u"task-preset-edit-7"_s), nullptr) << "a tap does nothing";
  window_.reset();
  container_.reset();
  data_.card.presets.clear();
  TaskPresetsScreen* empty = open();
  EXPECT_EQ(empty->state(), TaskPresetsScreen::State::empty);
  EXPECT_EQ(find(u"task-presets-empty-create"_s), nullptr);
  data_.card.canManagePresets = true;
  window_.reset();
  container_.reset();
  open();
  EXPECT_NE(find(u"task-presets-empty-create"_s), nullptr);
}

TEST_F(TaskPresetsScreenTest, RenamingToTheSameNameSendsNothing) {
  open();
  rename(u"  Sunday set-up  "_s);
  EXPECT_TRUE(requests().isEmpty()) << requests().join(u"; "_s).toStdString();
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(TaskPresetsScreenTest, ARenameSendsTheTrimmedNameAndOfflineSaysSoWhateverTheServerSaid) {
  answer(u"PATCH /api/v1/tasks/templates/7"_s, templateJson(7, "Sunday"));
  open();
  rename(u" Sunday "_s);
  ASSERT_EQ(requests(), (QStringList{u"PATCH /api/v1/tasks/templates/7"_s}));
  EXPECT_EQ(bodyOf(0)["title"], "Sunday");
  EXPECT_TRUE(toasts().contains(u"Preset renamed"_s));

  data_.card.online = false;
  window_.reset();
  container_.reset();
  open();
  rename(u"Later"_s);
  EXPECT_TRUE(toasts().contains(u"Presets are managed online — check your connection"_s))
      << toasts().join(u"; "_s).toStdString();
}

TEST_F(TaskPresetsScreenTest, ADeleteHappensOnlyOnceConfirmed) {
  answer(u"DELETE /api/v1/tasks/templates/7"_s, Json());
  open();
  click(u"task-preset-row-7"_s);
  click(u"task-preset-delete-7"_s);
  ASSERT_NE(find(u"halvoren-dialog-secondary"_s), nullptr);
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_TRUE(requests().isEmpty());
  click(u"task-preset-row-7"_s);
  click(u"task-preset-delete-7"_s);
  click(u"halvoren-dialog-primary"_s);
  EXPECT_EQ(requests(), (QStringList{u"DELETE /api/v1/tasks/templates/7"_s}));
  EXPECT_TRUE(toasts().contains(u"Preset deleted"_s)) << toasts().join(u"; "_s).toStdString();
}

}  // namespace
}  // namespace halvoren
