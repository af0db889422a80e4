// The task editor over sample data: which writes a save queues in create and edit mode (and which it does
// not), what the pickers change, when the options show, and a save that failed half way.
#include "app/features/tasks/presentation/editor/task_editor_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/tasks/presentation/editor/task_editor_options.h"
#include "app/features/tasks/presentation/editor/task_editor_preview_data.h"
#include "app/features/tasks/presentation/editor/task_editor_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class TaskEditorScreenTest : public ::testing::Test {
 protected:
  TaskEditorScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskEditorScreenTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  TaskEditorScreen* open(std::optional<qint64> taskId, std::optional<TaskEditorDraft> draft = std::nullopt) {
    auto overrides = data_.overrides(writes_);
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 1400);
    screen_ = new TaskEditorScreen(*container_, taskId, std::move(draft), window_.get());
    screen_->setGeometry(window_->rect());
    window_->show();
    foundation::testing::settleUi();
    return screen_;
  }
  QWidget* find(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    foundation::testing::settleUi();
  }
  void type(const QString& key, const QString& text, bool enter = false) {
    auto* field = qobject_cast<HalvorenTextField*>(find(key));
    ASSERT_NE(field, nullptr) << key.toStdString();
    QTest::keyClicks(field->input()->editor(), text);
    if (enter) QTest::keyClick(field->input()->editor(), Qt::Key_Return);
    foundation::testing::settleUi();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  TaskEditorPreviewData data_ =
      TaskEditorPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<testing::RecordingTaskEditorWrites> writes_ =
      std::make_shared<testing::RecordingTaskEditorWrites>();
  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  TaskEditorScreen* screen_ = nullptr;
};

TEST_F(TaskEditorScreenTest, AnEditThatChangesNothingQueuesNothingAndStillSaysSaved) {
  TaskEditorScreen* editor = open(42);
  ASSERT_TRUE(editor->isSeeded());
  EXPECT_EQ(editor->titleText().text(), u"Prepare the hall for the Christmas concert"_s);
  EXPECT_EQ(editor->assigneeLabel(), u"David Lee"_s);
  EXPECT_EQ(editor->projectLabel(), u"Christmas"_s);
  EXPECT_NE(editor->dueLabel(), u"No due date"_s) << "the stored due date shows before anything is picked";
  click(u"task-editor-save"_s);
  EXPECT_TRUE(writes_->calls.isEmpty()) << writes_->calls.join(u"; "_s).toStdString();
  EXPECT_TRUE(toasts().contains(u"Changes saved"_s));
}

TEST_F(TaskEditorScreenTest, AnEditQueuesThePatchOfChangedKeysWithExplicitClears) {
  TaskEditorScreen* editor = open(42);
  type(u"task-editor-title"_s, u" now"_s);
  editor->setDue(std::nullopt);
  click(u"task-editor-project"_s);
  click(u"task-editor-project-none"_s);
  EXPECT_EQ(editor->dueLabel(), u"No due date"_s);
  EXPECT_EQ(editor->projectLabel(), u"No project"_s);
  click(u"task-editor-save"_s);
  EXPECT_EQ(
      writes_->calls,
      (QStringList{
          uR"(update s:42 {"title":"Prepare the hall for the Christmas concert now","dueAt":null,"projectId":null})"_s}));
}

TEST_F(TaskEditorScreenTest,
       ChangingOnlyTheWatchersReplacesBothListsAndPickingTheSameAssigneeDelegatesNothing) {
  open(42);
  click(u"task-editor-assignee"_s);
  click(u"pick-42"_s);
  click(u"task-editor-show-all"_s);
  click(u"task-editor-observers"_s);
  EXPECT_EQ(find(u"pick-17"_s), nullptr) << "a helper is not offered as a watcher";
  EXPECT_EQ(find(u"pick-42"_s), nullptr) << "nor is the assignee";
  click(u"pick-55"_s);
  click(u"task-people-picker-done"_s);
  click(u"task-editor-save"_s);
  EXPECT_EQ(writes_->calls, (QStringList{u"participants s:42 17|23,55"_s}));
}

TEST_F(TaskEditorScreenTest, ANewTaskTakesThePeopleThePickersGaveInTheOrderTheyWereChosen) {
  TaskEditorScreen* editor = open(std::nullopt, TaskEditorDraft{.title = u"Chairs"_s});
  click(u"task-editor-assignee"_s);
  click(u"pick-23"_s);
  EXPECT_EQ(editor->assigneeLabel(), u"Boris Ivanov"_s);
  click(u"task-editor-show-all"_s);
  click(u"task-editor-helpers"_s);
  EXPECT_EQ(find(u"pick-23"_s), nullptr) << "the assignee is not offered as a helper";
  click(u"pick-55"_s);
  click(u"pick-17"_s);
  click(u"pick-31"_s);
  click(u"pick-31"_s);
  click(u"task-people-picker-done"_s);
  click(u"task-editor-observers"_s);
  EXPECT_EQ(find(u"pick-55"_s), nullptr) << "a helper is not offered as a watcher";
  click(u"pick-64"_s);
  // Closing a picker without "OK" keeps what was there.
  for (auto* route : window_->findChildren<ModalRoute*>()) route->close();
  foundation::testing::settleUi();
  click(u"task-editor-save"_s);
  ASSERT_EQ(writes_->creations.size(), 1);
  const TaskCreation& created = writes_->creations.first();
  EXPECT_EQ(created.assigneeId, 23);
  EXPECT_EQ(created.coExecutorIds, (QList<qint64>{55, 17}));
  EXPECT_EQ(created.observerIds, QList<qint64>{}) << "the watcher picker was never confirmed";
}

TEST_F(TaskEditorScreenTest, ACreateQueuesTheTaskThenEachItemIncludingTheUnsentInputThenTheTags) {
  TaskEditorDraft draft{.title = u"Sunday set-up"_s, .checklist = {u"Chairs"_s}, .tagIds = {2}};
  TaskEditorScreen* editor = open(std::nullopt, draft);
  EXPECT_TRUE(editor->optionsShown()) << "a draft with tags opens with the options";
  EXPECT_EQ(find(u"task-editor-show-all"_s), nullptr);
  type(u"task-editor-checklist-input"_s, u"Sound check"_s, /*enter=*/true);
  type(u"task-editor-checklist-input"_s, u"  Coffee "_s);
  ASSERT_NE(find(u"task-editor-checklist-1"_s), nullptr);
  EXPECT_EQ(find(u"task-editor-checklist-2"_s), nullptr) << "the typed text is not an item yet";
  click(u"task-editor-save"_s);
  EXPECT_EQ(writes_->calls,
            (QStringList{u"create Sunday set-up"_s, u"add l:new Chairs"_s, u"add l:new Sound check"_s,
                         u"add l:new Coffee"_s, u"tags l:new 2"_s}));
  ASSERT_EQ(writes_->creations.size(), 1);
  EXPECT_EQ(writes_->creations[0].priority, std::nullopt);
  EXPECT_TRUE(toasts().contains(u"Task created"_s));
}

TEST_F(TaskEditorScreenTest, RemovingAnItemRenumbersTheOthers) {
  open(std::nullopt, TaskEditorDraft{.title = u"x"_s, .checklist = {u"a"_s, u"b"_s, u"c"_s}});
  click(u"task-editor-checklist-remove-0"_s);
  ASSERT_NE(find(u"task-editor-checklist-1"_s), nullptr);
  EXPECT_EQ(find(u"task-editor-checklist-2"_s), nullptr);
  click(u"task-editor-save"_s);
  EXPECT_EQ(writes_->calls, (QStringList{u"create x"_s, u"add l:new b"_s, u"add l:new c"_s}));
}

TEST_F(TaskEditorScreenTest, SavingAgainAfterAFailedItemDoesNotQueueTheTaskTwice) {
  writes_->failAddAt = 2;
  TaskEditorScreen* editor =
      open(std::nullopt, TaskEditorDraft{.title = u"x"_s, .checklist = {u"a"_s, u"b"_s}});
  EXPECT_THROW(foundation::testing::runAsync([editor] { return editor->save(); }), std::runtime_error);
  EXPECT_FALSE(editor->isSaving());
  EXPECT_TRUE(toasts().isEmpty()) << "a failure shows no success";
  EXPECT_EQ(writes_->calls, (QStringList{u"create x"_s, u"add l:new a"_s}));
  click(u"task-editor-save"_s);
  EXPECT_EQ(writes_->calls, (QStringList{u"create x"_s, u"add l:new a"_s, u"add l:new b"_s}));
  EXPECT_TRUE(toasts().contains(u"Task created"_s));
}

TEST_F(TaskEditorScreenTest, SavingAnEditAgainAfterAFailedCallQueuesOnlyWhatIsMissing) {
  writes_->failDelegateOnce = true;
  TaskEditorScreen* editor = open(42);
  type(u"task-editor-title"_s, u"!"_s);
  click(u"task-editor-assignee"_s);
  click(u"pick-17"_s);
  EXPECT_EQ(editor->assigneeLabel(), u"Anna Petrova"_s);
  EXPECT_THROW(foundation::testing::runAsync([editor] { return editor->save(); }), std::runtime_error);
  const QString update = uR"(update s:42 {"title":"Prepare the hall for the Christmas concert!"})"_s;
  EXPECT_EQ(writes_->calls, (QStringList{update}));
  click(u"task-editor-save"_s);
  EXPECT_EQ(writes_->calls, (QStringList{update, u"delegate s:42 17"_s}));
  EXPECT_TRUE(toasts().contains(u"Changes saved"_s));
}

TEST_F(TaskEditorScreenTest, ACreateThatQueuedNothingSaysSoInsteadOfCreated) {
  writes_->createdKey.reset();
  TaskEditorScreen* editor = open(std::nullopt, TaskEditorDraft{.title = u"x"_s, .checklist = {u"a"_s}});
  click(u"task-editor-save"_s);
  EXPECT_EQ(writes_->calls, (QStringList{u"create x"_s}));
  EXPECT_FALSE(toasts().contains(u"Task created"_s));
  EXPECT_EQ(toasts().size(), 1);
  EXPECT_EQ(editor->titleText().text(), u"x"_s) << "the values stay";
}

TEST_F(TaskEditorScreenTest, AStoredTitleThatWrapsGetsItsSecondLine) {
  TaskEditorScreen* editor = open(42);
  QWidget* title = find(u"task-editor-title"_s);
  ASSERT_NE(title, nullptr);
  const int wrapped = title->height();
  editor->titleText().setText(u"Chairs"_s);
  foundation::testing::settleUi();
  EXPECT_GT(wrapped, title->height()) << "the stored title, two lines at this width, is taller than one line";
}

TEST_F(TaskEditorScreenTest, ABlankTitleCannotBeSaved) {
  TaskEditorScreen* editor = open(std::nullopt);
  EXPECT_EQ(editor->assigneeLabel(), u"Unassigned"_s);
  EXPECT_EQ(editor->dueLabel(), u"No due date"_s);
  EXPECT_EQ(editor->projectLabel(), u"No project"_s);
  type(u"task-editor-title"_s, u"   "_s);
  EXPECT_FALSE(editor->canSave());
  click(u"task-editor-save"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());
}

TEST_F(TaskEditorScreenTest, ATaskThatIsNotStoredKeepsTheSpinner) {
  data_.forms.card.detail.reset();
  TaskEditorScreen* editor = open(42);
  EXPECT_FALSE(editor->isSeeded());
  EXPECT_FALSE(editor->canSave());
  EXPECT_NE(find(u"task-editor-loading"_s), nullptr);
  EXPECT_EQ(editor->parentRoute(), u"/tasks/42"_s);
}

TEST_F(TaskEditorScreenTest, TheProjectSheetListsNamesInCodeUnitOrderAndMarksTheCurrentOne) {
  data_.forms.card.projectNames = {{5, u"Christmas"_s}, {6, u"advent"_s}, {7, u"Easter"_s}};
  open(42);
  click(u"task-editor-project"_s);
  QList<QWidget*> rows;
  for (const QString& key : {u"task-editor-project-none"_s, u"task-editor-project-5"_s,
                             u"task-editor-project-7"_s, u"task-editor-project-6"_s}) {
    rows << find(key);
    ASSERT_NE(rows.last(), nullptr) << key.toStdString();
  }
  for (int i = 1; i < rows.size(); ++i)
    EXPECT_LT(rows[i - 1]->mapToGlobal(QPoint()).y(), rows[i]->mapToGlobal(QPoint()).y());
  EXPECT_NE(find(u"task-editor-project-5-check"_s), nullptr);
  EXPECT_EQ(find(u"task-editor-project-none-check"_s), nullptr);
}

}  // namespace
}  // namespace halvoren
