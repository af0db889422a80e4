// The quick create sheet and its preset strip over sample data: what a preset fills in and what a create
// queues, in which order; subtasks and their project; the strip's pills; a create that queued nothing; and
// the draft an expanded sheet hands to the full editor.
#include "app/features/tasks/presentation/task_create_sheet.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_preset_strip.h"
#include "app/features/tasks/presentation/task_screens_test_support.h"

#include "foundation/router/router.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class TaskCreateSheetTest : public ::testing::Test {
 protected:
  TaskCreateSheetTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskCreateSheetTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void open(TaskCreateSheetArgs args = {}) {
    auto overrides = data_.overrides(writes_);
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/tasks"_s, u"/tasks/create"_s, u"/tasks/presets"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/tasks"_s});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 800);
    window_->show();
    foundation::ProviderContainer* container = container_.get();
    openHalvorenSheet(
        window_.get(),
        [container, args](QWidget* sheet) { return new TaskCreateSheet(*container, args, sheet); },
        u"New task"_s);
    foundation::testing::settleUi();
  }
  TaskCreateSheet* sheet() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window_->findChild<TaskCreateSheet*>(u"task-quick-add"_s);
  }
  void click(const QString& key) {
    foundation::testing::clickKey(*window_, key);
    foundation::testing::settleUi();
  }
  void typeTitle(const QString& text) {
    auto* field = window_->findChild<HalvorenTextField*>(u"task-quick-add-title"_s);
    QTest::keyClicks(field->input()->editor(), text);
    foundation::testing::settleUi();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  TaskCardPreviewData data_ = TaskCardPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<testing::RecordingTaskWrites> writes_ = std::make_shared<testing::RecordingTaskWrites>();
  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(TaskCreateSheetTest, ExpandingHandsWhatTheSheetHoldsToTheFullEditor) {
  struct Case {
    const char* name;
    bool subtask;
    bool preset;
    TaskEditorDraft expected;
  };
  TaskEditorDraft fromPreset;
  fromPreset.title = u"Sunday set-up"_s;
  fromPreset.assigneeId = 17;
  fromPreset.assigneeName = u"Anna Petrova"_s;
  fromPreset.dueAt = foundation::DateTime::local(2026, 12, 17, 18);
  fromPreset.dueLabel = u"Thu, Dec 17"_s;
  fromPreset.projectId = 5;
  fromPreset.projectName = u"Christmas"_s;
  fromPreset.checklist = {u"Chairs"_s, u"Sound check"_s, u"Coffee"_s};
  fromPreset.tagIds = {1, 2};
  fromPreset.description = u"From the shared note"_s;
  fromPreset.scopeType = u"GROUP"_s;
  fromPreset.scopeId = 7;
  TaskEditorDraft plainSubtask;
  plainSubtask.title = u"Buy candles"_s;
  plainSubtask.description = u"From the shared note"_s;
  plainSubtask.scopeType = u"GROUP"_s;
  plainSubtask.scopeId = 7;
  const std::vector<Case> cases = {
      {"preset, assignee and scope", false, true, fromPreset},
      {"a subtask expands into a top-level task without project", true, false, plainSubtask},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCreateSheetArgs args;
    args.initialProjectId = 5;
    args.initialProjectName = u"Christmas"_s;
    args.initialScopeType = u"GROUP"_s;
    args.initialScopeId = 7;
    args.initialDescription = u"From the shared note"_s;
    if (c.subtask) {
      args.initialParentTaskId = 42;
      args.initialParentLocalKey = u"s:42"_s;
    }
    open(args);
    if (c.preset) {
      click(u"task-preset-pill-7"_s);
      sheet()->setAssignee(TaskCreateSheet::Person{17, u"Anna Petrova"_s});
    } else {
      typeTitle(u"  Buy candles  "_s);
    }
    click(u"task-quick-add-expand"_s);
    EXPECT_EQ(sheet(), nullptr) << "the sheet closes";
    EXPECT_TRUE(writes_->calls.isEmpty()) << "expanding creates nothing";
    EXPECT_EQ(router_->location(), u"/tasks/create"_s);
    const auto* draft =
        std::any_cast<std::shared_ptr<const TaskEditorDraft>>(&router_->pages().last().state.extra);
    ASSERT_TRUE(draft && *draft);
    EXPECT_EQ(**draft, c.expected);
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }
}

TEST_F(TaskCreateSheetTest, APresetCreatesTheTaskThenItsChecklistThenItsTags) {
  struct Case {
    QString pill;
    QStringList calls;
  };
  const std::vector<Case> cases = {
      {u"task-preset-pill-7"_s,
       {u"create Sunday set-up"_s, u"add l:new Chairs"_s, u"add l:new Sound check"_s, u"add l:new Coffee"_s,
        u"tags l:new 1,2"_s}},
      {u"task-preset-pill-9"_s, {u"create Visit a newcomer"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pill.toStdString());
    writes_->calls.clear();
    open();
    click(c.pill);
    EXPECT_TRUE(sheet()->strip()->isPillSelected(c.pill));
    click(u"task-quick-add-create"_s);
    EXPECT_EQ(writes_->calls, c.calls);
    EXPECT_EQ(sheet(), nullptr) << "the sheet closes after a create";
    EXPECT_TRUE(toasts().contains(u"Task created"_s));
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }
}

TEST_F(TaskCreateSheetTest, APresetFillsTheChipsAndATapOnItAgainRestoresTheOpeningValues) {
  const auto calendarDay = foundation::DateTime::local(2026, 12, 20, 18);
  TaskCreateSheetArgs args;
  args.initialTitle = u"x"_s;
  args.initialDueAt = calendarDay;
  args.initialDueLabel = u"December 20"_s;
  args.initialProjectId = 5;
  args.initialProjectName = u"Christmas"_s;
  open(args);
  TaskCreateSheet* s = sheet();
  EXPECT_EQ(s->titleText().value(), (TextEditingValue{u"x"_s, 1}));

  click(u"task-preset-pill-9"_s);  // no due offset, no project
  EXPECT_EQ(s->titleText().text(), u"Visit a newcomer"_s);
  EXPECT_EQ(s->dueAt(), std::nullopt);
  EXPECT_EQ(s->dueChipText(), u"Due"_s);
  EXPECT_EQ(s->projectChipText(), u"Christmas"_s);

  click(u"task-preset-pill-7"_s);  // one day ahead
  EXPECT_EQ(s->dueAt(), foundation::DateTime::local(2026, 12, 17, 18));
  EXPECT_EQ(s->dueChipText(), u"Thu, Dec 17"_s);

  click(u"task-preset-pill-7"_s);
  EXPECT_EQ(s->selectedPresetId(), std::nullopt);
  EXPECT_EQ(s->titleText().text(), u"x"_s);
  EXPECT_EQ(s->dueAt(), calendarDay);
  EXPECT_EQ(s->dueChipText(), u"December 20"_s);

  TaskPreset later;
  later.id = 3;
  later.title = u"Later"_s;
  later.dueOffsetMinutes = 90;
  later.fixedAssigneeId = 17;
  s->applyPreset(later);
  EXPECT_EQ(s->dueAt(), clock_->now() + std::chrono::minutes(90));
  EXPECT_EQ(s->assigneeChipText(), u"Anna Petrova"_s);
  // A member the directory does not know is shown by id.
  later.fixedAssigneeId = 99;
  s->applyPreset(later);
  EXPECT_EQ(s->assigneeChipText(), u"#99"_s);
}

TEST_F(TaskCreateSheetTest, ASubtaskIsCreatedWithoutTheChosenProject) {
  std::optional<TaskQuickAddDraft> handed;
  std::optional<QString> handedKey;
  TaskCreateSheetArgs args;
  args.initialParentTaskId = 42;
  args.initialParentLocalKey = u"s:42"_s;
  args.initialProjectId = 5;
  args.initialProjectName = u"Christmas"_s;
  args.onCreated = [&](std::optional<QString> key, TaskQuickAddDraft draft) {
    handedKey = key;
    handed = draft;
  };
  open(args);
  typeTitle(u"  Buy candles  "_s);
  click(u"task-quick-add-create"_s);
  ASSERT_EQ(writes_->creations.size(), 1);
  const TaskCreation& created = writes_->creations.first();
  EXPECT_EQ(created.title, u"Buy candles"_s);
  EXPECT_EQ(created.projectId, std::nullopt);
  EXPECT_EQ(created.parentTaskId, 42);
  EXPECT_EQ(created.parentLocalKey, u"s:42"_s);
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->projectId, 5);
  EXPECT_EQ(handed->title, u"Buy candles"_s);
  EXPECT_EQ(handedKey, u"l:new"_s);
}

// The project sheet is a choice a reader hears with the task's project checked; "No project" clears it.
TEST_F(TaskCreateSheetTest, TheProjectSheetReadsItsProjectsAsAChoice) {
  TaskCreateSheetArgs args;
  args.initialProjectId = 5;
  args.initialProjectName = u"Christmas"_s;
  open(args);
  click(u"task-quick-add-project-chip"_s);
  const QStringList heard = testing::readChoices(window_.get()).filter(u"task-quick-add-project-"_s);
  ASSERT_FALSE(heard.isEmpty()) << "the projects are no choice";
  EXPECT_EQ(heard.first(), u"task-quick-add-project-none"_s);
  EXPECT_EQ(heard.filter(u"(checked)"_s), QStringList{u"task-quick-add-project-5 (checked)"_s});
  click(u"task-quick-add-project-none"_s);
  EXPECT_NE(sheet()->projectChipText(), u"Christmas"_s);
}

// The quick sheet opens with the keyboard in its title, where the member starts typing, not on Close.
TEST_F(TaskCreateSheetTest, TheKeyboardStartsInTheTitle) {
  open();
  auto* field = window_->findChild<HalvorenTextField*>(u"task-quick-add-title"_s);
  ASSERT_NE(field, nullptr);
  QWidget* focused = window_->focusWidget();
  EXPECT_EQ(focused, field->input()->editor())
      << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing");
}

TEST_F(TaskCreateSheetTest, ABlankTitleCreatesNothing) {
  open();
  typeTitle(u"   "_s);
  auto* create = window_->findChild<PrimaryButton*>(u"task-quick-add-create"_s);
  EXPECT_FALSE(create->isEnabled());
  auto* field = window_->findChild<HalvorenTextField*>(u"task-quick-add-title"_s);
  QTest::keyClick(field->input()->editor(), Qt::Key_Return);
  foundation::testing::settleUi();
  EXPECT_TRUE(writes_->calls.isEmpty());
  EXPECT_NE(sheet(), nullptr);
}

TEST_F(TaskCreateSheetTest, ACreateThatQueuedNothingOrFailedKeepsTheSheet) {
  struct Case {
    const char* name;
    bool fail;
    QStringList toasts;
  };
  for (const Case& c :
       {Case{"not signed in", false, {u"The task wasn't created: you're not signed in to a workspace."_s}},
        Case{"refused", true, {}}}) {
    SCOPED_TRACE(c.name);
    writes_ = std::make_shared<testing::RecordingTaskWrites>();
    writes_->createdKey.reset();
    writes_->failCreate = c.fail;
    open();
    click(u"task-preset-pill-7"_s);
    click(u"task-quick-add-create"_s);
    EXPECT_EQ(writes_->calls, QStringList{u"create Sunday set-up"_s})
        << "no checklist or tags without a task";
    ASSERT_NE(sheet(), nullptr);
    EXPECT_FALSE(sheet()->isSubmitting());
    EXPECT_EQ(sheet()->titleText().text(), u"Sunday set-up"_s);
    EXPECT_EQ(toasts(), c.toasts);
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }
}

TEST(TaskPresetStripTest, ShowsPresetsOrSuggestionsAndTheManagePill) {
  TaskPreset seven, nine;
  seven.id = 7;
  nine.id = 9;
  const QList<QString> suggestions = {u"Call…"_s, u"Prepare for Sunday"_s, u"Buy…"_s};
  struct Case {
    const char* name;
    QList<TaskPreset> presets;
    std::optional<qint64> selected;
    QList<QString> suggestions;
    bool manage;
    QStringList keys;
    QStringList selectedKeys;
  };
  const std::vector<Case> cases = {
      {"suggestions",
       {},
       {},
       suggestions,
       true,
       {u"task-preset-suggestion-0"_s, u"task-preset-suggestion-1"_s, u"task-preset-suggestion-2"_s,
        u"task-preset-manage"_s},
       {}},
      {"nothing to show", {}, {}, {}, true, {}, {}},
      {"presets",
       {seven, nine},
       9,
       suggestions,
       false,
       {u"task-preset-pill-7"_s, u"task-preset-pill-9"_s},
       {u"task-preset-pill-9"_s}},
      {"no such preset",
       {seven, nine},
       5,
       {},
       true,
       {u"task-preset-pill-7"_s, u"task-preset-pill-9"_s, u"task-preset-manage"_s},
       {}},
  };
  setApplicationTheme(HalvorenTheme::light());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskPresetStrip strip;
    TaskPresetStripContent content{
        .presets = c.presets, .selectedPresetId = c.selected, .suggestions = c.suggestions};
    if (c.manage) content.onManage = [] {};
    strip.setContent(content);
    EXPECT_EQ(strip.pillKeys(), c.keys);
    EXPECT_EQ(!strip.isHidden(), !c.keys.isEmpty());
    QStringList selected;
    for (const QString& key : c.keys) {
      if (strip.isPillSelected(key)) selected << key;
    }
    EXPECT_EQ(selected, c.selectedKeys);
  }
  clearApplicationTheme();
}

// A reader hears a preset's pill by its title and whether it is the chosen one; a suggestion and the manage
// pill only act and are read as buttons by the text they show.
TEST(TaskPresetStripTest, APresetsPillSaysWhetherItIsChosenAndTheOthersAreButtons) {
  setApplicationTheme(HalvorenTheme::light());
  TaskPreset visit, call;
  visit.id = 7;
  visit.title = u"Visit a newcomer"_s;
  call.id = 9;
  call.title = u"Call"_s;
  TaskPresetStrip strip;
  strip.resize(600, 60);
  strip.setContent({.presets = {visit, call}, .selectedPresetId = 9, .onManage = [] {}});
  strip.show();
  EXPECT_EQ(testing::toggleReadings(&strip),
            (QStringList{u"Visit a newcomer (check box, off)"_s, u"Call (check box, on)"_s}));
  strip.setContent({.suggestions = {u"Prepare for Sunday"_s}, .onManage = [] {}});
  EXPECT_EQ(testing::toggleReadings(&strip), QStringList()) << "nothing here is on or off";
  for (const char* key : {"task-preset-suggestion-0", "task-preset-manage"}) {
    SCOPED_TRACE(key);
    auto* pill = strip.findChild<QWidget*>(QString::fromLatin1(key));
    ASSERT_NE(pill, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pill);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << "named by the text it draws";
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(strip.findChild<QWidget*>(u"task-preset-suggestion-0"_s))
                ->text(QAccessible::Name),
            u"Prepare for Sunday"_s);
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
