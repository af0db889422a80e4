// The preset form over sample data and a scripted server: what a save sends (typed checklist text
// included), the due offset options, the assignee choice, an unchanged edit, an offline refusal and a
// preset that is gone.
#include "app/features/tasks/presentation/presets/task_preset_form_screen.h"

#include "app/features/tasks/presentation/presets/task_presets_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

class TaskPresetFormScreenTest : public testing::TaskPresetScreensTest {
 protected:
  TaskPresetFormScreen* open(std::optional<qint64> presetId) {
    return show([presetId](foundation::ProviderContainer& c, QWidget* parent) {
      return new TaskPresetFormScreen(c, presetId, parent);
    });
  }
  void addPreset(TaskPreset preset) { data_.card.presets.append(std::move(preset)); }
};

TEST_F(TaskPresetFormScreenTest, ANewPresetKeepsTypedChecklistTextAsItsLastItem) {
  answer(u"POST /api/v1/tasks/templates"_s, templateJson(12, "Coffee"));
  TaskPresetFormScreen* form = open(std::nullopt);
  EXPECT_FALSE(form->canSave());
  type(u"task-preset-form-title"_s, u"  Coffee rota "_s);
  type(u"task-preset-form-checklist-input"_s, u"Beans"_s, /*enter=*/true);
  type(u"task-preset-form-checklist-input"_s, u"   "_s, /*enter=*/true);
  EXPECT_EQ(form->checklist(), (QList<QString>{u"Beans"_s})) << "spaces add nothing";
  EXPECT_EQ(form->checklistInput().text(), u"   "_s) << "and stay in the field";
  form->checklistInput().setText(u" Milk "_s);
  click(u"task-preset-form-priority-high"_s);
  click(u"task-preset-form-save"_s);
  ASSERT_EQ(requests(), (QStringList{u"POST /api/v1/tasks/templates"_s}));
  const Json body = bodyOf(0);
  EXPECT_EQ(body["title"], "Coffee rota");
  EXPECT_EQ(body["checklist"], Json::parse(R"(["Beans","Milk"])"));
  EXPECT_EQ(body["priority"], "HIGH");
  EXPECT_TRUE(toasts().contains(u"Preset saved"_s));
}

TEST_F(TaskPresetFormScreenTest, AnOddOffsetIsLabelledInDaysAndOfferedLastInTheDueSheet) {
  TaskPreset odd;
  odd.id = 11;
  odd.title = u"Odd"_s;
  odd.dueOffsetMinutes = 2880;
  addPreset(odd);
  TaskPresetFormScreen* form = open(11);
  ASSERT_EQ(form->state(), TaskPresetFormScreen::State::form);
  EXPECT_EQ(form->dueOffsetLabel(), u"In 2 d"_s);
  EXPECT_EQ(form->dueOffsetOptions(), (QList<std::optional<qint64>>{std::nullopt, 1440, 4320, 10080, 2880}));
  click(u"task-preset-form-due"_s);
  EXPECT_NE(find(u"task-preset-form-due-2880-check"_s), nullptr);
  click(u"task-preset-form-due-none"_s);
  EXPECT_EQ(form->dueOffset(), std::nullopt);
  EXPECT_EQ(form->dueOffsetLabel(), u"No due date"_s);
}

TEST_F(TaskPresetFormScreenTest, WhoeverStartsItClearsTheFixedAssignee) {
  TaskPreset fixed;
  fixed.id = 11;
  fixed.title = u"Fixed"_s;
  fixed.fixedAssigneeId = 17;
  fixed.projectId = 77;
  addPreset(fixed);
  TaskPresetFormScreen* form = open(11);
  EXPECT_EQ(form->assigneeLabel(), u"Anna Petrova"_s);
  EXPECT_EQ(form->projectLabel(), u"Project unavailable"_s);
  click(u"task-preset-form-assignee"_s);
  click(u"pick--1"_s);
  EXPECT_EQ(form->fixedAssignee(), std::nullopt);
  EXPECT_EQ(form->assigneeLabel(), u"Whoever starts it"_s);
}

TEST_F(TaskPresetFormScreenTest, AnUnchangedPresetSendsNothingAndStillSaysUpdated) {
  TaskPresetFormScreen* form = open(7);
  ASSERT_EQ(form->state(), TaskPresetFormScreen::State::form);
  EXPECT_EQ(form->titleText().text(), u"Sunday set-up"_s);
  EXPECT_EQ(form->checklist().size(), 3);
  click(u"task-preset-form-save"_s);
  EXPECT_TRUE(requests().isEmpty()) << requests().join(u"; "_s).toStdString();
  EXPECT_TRUE(toasts().contains(u"Preset updated"_s));
}

TEST_F(TaskPresetFormScreenTest, ARefusalWhileOfflineSaysSoAndKeepsTheForm) {
  data_.card.online = false;
  TaskPresetFormScreen* form = open(7);
  type(u"task-preset-form-title"_s, u" 2"_s);
  click(u"task-preset-form-save"_s);
  EXPECT_EQ(requests(), (QStringList{u"PATCH /api/v1/tasks/templates/7"_s}));
  EXPECT_TRUE(toasts().contains(u"Presets are managed online — check your connection"_s))
      << toasts().join(u"; "_s).toStdString();
  EXPECT_FALSE(form->isSaving());
  EXPECT_EQ(form->titleText().text(), u"Sunday set-up 2"_s);
  EXPECT_TRUE(form->canSave()) << "the user can try again";
}

TEST_F(TaskPresetFormScreenTest, APresetThatIsGoneShowsTheLoadFailure) {
  TaskPresetFormScreen* form = open(99);
  EXPECT_EQ(form->state(), TaskPresetFormScreen::State::failed);
  EXPECT_NE(find(u"task-preset-form-load-failed"_s), nullptr);
}

}  // namespace
}  // namespace halvoren
