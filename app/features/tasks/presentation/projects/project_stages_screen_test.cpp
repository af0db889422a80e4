// The stages editor over sample data: dragging a row by its handle sends every stage id in the new order
// (nothing when it is put back), the default stage has no delete button, names are sent trimmed and blank
// ones not at all, the colour picker rings the stage's own colour, and refusals become one toast.
#include "app/features/tasks/presentation/projects/project_stages_screen.h"
#include "app/features/tasks/presentation/projects/project_screens_testing.h"
#include "app/features/tasks/presentation/projects/stage_dot.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/features/tasks/presentation/projects/stage_sheets.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ProjectStagesScreenTest : public testing::ProjectScreensTest {
 protected:
  void openStages() {
    open(data_,
         [this](foundation::ProviderContainer& c) { return new ProjectStagesScreen(c, data_.projectId); });
  }
  QWidget* row(int index) const {
    return find(u"stage-row-"_s + QString::number(data_.board.columns[index].stage.id));
  }
  QWidget* handle(int index) const {
    return find(u"stage-handle-"_s + QString::number(data_.board.columns[index].stage.id));
  }
  // A point in the list just above the top of row `index` (or below the last row).
  QPoint gapPoint(int index) const {
    if (index >= 4) {
      const QWidget* last = row(3);
      return last->mapToGlobal(QPoint(last->width() / 2, last->height() + 2));
    }
    const QWidget* r = row(index);
    return r->mapToGlobal(QPoint(r->width() / 2, 4));
  }
  void typeName(const QString& text) {
    auto* body = find<StageNamePromptBody>(QString());
    if (!body) {
      for (auto* b : window_->findChildren<StageNamePromptBody*>()) body = b;
    }
    ASSERT_NE(body, nullptr);
    body->text()->setText(text);
    click(u"stage-name-ok"_s);
  }
};

TEST_F(ProjectStagesScreenTest, DraggingARowByItsHandleSendsTheStageIdsInTheNewOrder) {
  // Stages 10, 20, 30, 40.
  struct Case {
    int from, gap;
    QStringList sent;
  };
  const std::vector<Case> cases = {
      {0, 3, {u"reorder 7 20,30,10,40"_s}},  // the first below the third
      {3, 0, {u"reorder 7 40,10,20,30"_s}},  // the fourth to the top
      {1, 4, {u"reorder 7 10,30,40,20"_s}},  // below the last
      {1, 1, {}},                            // put back where it was
      {1, 2, {}},                            // just below itself: the same place
  };
  for (const Case& c : cases) {
    writes_->calls.clear();
    openStages();
    auto* screen = static_cast<ProjectStagesScreen*>(screen_);
    std::optional<int> shownGap;
    drag(handle(c.from), gapPoint(c.gap), [&] { shownGap = screen->dropGap(); });
    EXPECT_EQ(shownGap, c.gap) << c.from << "->" << c.gap;
    EXPECT_EQ(writes_->calls, c.sent) << c.from << "->" << c.gap;
    EXPECT_EQ(screen->dropGap(), std::nullopt);
  }
}

TEST_F(ProjectStagesScreenTest, OnlyStagesThatAreNotTheDefaultCanBeDeleted) {
  openStages();
  EXPECT_EQ(find(u"stage-delete-20"_s), nullptr);  // the default stage
  EXPECT_NE(find(u"stage-default-badge"_s), nullptr);
  click(u"stage-delete-30"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"delete 7 30"_s});
}

TEST_F(ProjectStagesScreenTest, NamesAreSentTrimmedAndBlankOnesNotAtAll) {
  openStages();
  click(u"stage-rename-10"_s);
  typeName(u"  Backlog  "_s);
  click(u"stage-rename-10"_s);
  typeName(u"   "_s);
  click(u"stage-add-button"_s);
  typeName(u" Ready "_s);
  click(u"stage-rename-30"_s);
  typeName(u"Review"_s);  // the same name is sent all the same
  EXPECT_EQ(writes_->calls,
            (QStringList{u"rename 7 10 Backlog"_s, u"add-stage 7 Ready"_s, u"rename 7 30 Review"_s}));
}

TEST_F(ProjectStagesScreenTest, ThePickerRingsOnlyTheStagesExactColour) {
  struct Case {
    std::optional<QString> stored;
    std::optional<QString> ringed;
  };
  const std::vector<Case> cases = {
      {u"teal"_s, u"teal"_s},       {u"mint"_s, std::nullopt},    {u"Teal"_s, std::nullopt},
      {u"#22C55E"_s, std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    data_.board.columns[0].stage.color = c.stored;
    writes_->calls.clear();
    openStages();
    click(u"stage-recolor-10"_s);
    QStringList ringed;
    for (auto* swatch : window_->findChildren<StageDot*>()) {
      if (swatch->objectName().startsWith(u"stage-color-"_s) && swatch->isSelected())
        ringed << swatch->objectName().mid(12);
    }
    EXPECT_EQ(ringed, c.ringed ? QStringList{*c.ringed} : QStringList{})
        << c.stored.value_or(u"none"_s).toStdString();
    // A reader hears the ringed swatch as the chosen colour of the picker, every other one as not chosen.
    auto* picker = window_->findChild<QWidget*>(u"stage-color-picker"_s);
    ASSERT_NE(picker, nullptr);
    QStringList chosen;
    const QStringList read = testing::toggleReadings(picker);
    for (const QString& line : read)
      if (line.endsWith(u"(radio button, on)"_s)) chosen.append(line);
    EXPECT_EQ(read.size(), picker->findChildren<StageDot*>().size()) << read.join(u" | "_s).toStdString();
    EXPECT_EQ(chosen, c.ringed ? QStringList{*c.ringed + u" (radio button, on)"_s} : QStringList{});
    click(u"stage-color-purple"_s);
    EXPECT_EQ(writes_->calls, QStringList{u"recolor 7 10 purple"_s});
  }
}

TEST_F(ProjectStagesScreenTest, ARefusalShowsItsMessageOrTheScreensOwnText) {
  struct Case {
    std::exception_ptr failure;
    QString toast;
  };
  const std::vector<Case> cases = {
      {std::make_exception_ptr(TasksException(TasksErrorReason::unknown, u"Stage is not empty"_s)),
       u"Stage is not empty"_s},
      {std::make_exception_ptr(TasksException(TasksErrorReason::unknown, std::nullopt)),
       u"Couldn't update the stage"_s},
      {std::make_exception_ptr(std::runtime_error("boom")), u"Couldn't update the stage"_s},
  };
  for (const Case& c : cases) {
    openStages();
    writes_->failWith = c.failure;
    click(u"stage-delete-10"_s);
    EXPECT_EQ(toasts(), QStringList{c.toast});
  }
}

}  // namespace
}  // namespace halvoren
