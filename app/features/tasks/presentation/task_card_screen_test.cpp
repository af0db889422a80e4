// The task card over sample data: what its menu and status button offer by role, the writes its menu,
// checklist and deletion queue, the subtasks it lists, the discussion row's flows, and which task locations
// build a card.
#include "app/features/tasks/presentation/task_card_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_discussion_section.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_primary_action_view.h"
#include "app/features/tasks/presentation/task_screens.h"
#include "app/features/tasks/presentation/task_screens_test_support.h"
#include "foundation/router/router.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct CardRoles {
  bool doer = false, helper = false, author = false;
};

class TaskCardScreenTest : public ::testing::Test {
 protected:
  TaskCardScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskCardScreenTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void open(const TaskCardPreviewData& data) {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    auto overrides = data.overrides(writes_, [this](QWidget*, qint64 chatId, QString title) {
      openedChats_ << chatId;
      EXPECT_EQ(title, data_.detail ? data_.detail->title : QString());
    });
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    // The app's router, with the card's location on top of nothing: leaving goes to "/tasks".
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/tasks"_s, u"/tasks/:taskId"_s, u"/tasks/:taskId/participants"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/tasks/42"_s});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 900);
    card_ = new TaskCardScreen(*container_, data.taskId, window_.get());
    card_->resize(420, 900);
    window_->show();
    foundation::testing::settleUi();
  }
  void openAs(const QString& status, CardRoles roles, bool needsAcceptance = false) {
    data_.detail->status = status;
    data_.detail->roleDo = roles.doer;
    data_.detail->roleHelp = roles.helper;
    data_.detail->roleDelegated = roles.author;
    data_.detail->needsAcceptance = needsAcceptance;
    open(data_);
  }

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findKey<W>(*window_, key);
  }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    foundation::testing::settleUi();
  }
  // The keys of the rows of the menu sheet on screen.
  QStringList menuRows() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList keys;
    for (auto* row : window_->findChildren<HalvorenFormRow*>()) {
      if (row->objectName().startsWith(u"task-card-menu-"_s) && row->isVisibleTo(window_.get()))
        keys << row->objectName();
    }
    return keys;
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }
  QString lineText(const QString& key) const {
    auto* line = find<TaskCardLine>(key);
    return line ? line->text() : u"<none>"_s;
  }

  TaskCardPreviewData data_ = TaskCardPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<testing::RecordingTaskWrites> writes_ = std::make_shared<testing::RecordingTaskWrites>();
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  QList<qint64> openedChats_;
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  TaskCardScreen* card_ = nullptr;
};

TEST_F(TaskCardScreenTest, MenuAndStatusButtonFollowStatusAndRole) {
  const CardRoles doer{.doer = true}, helper{.helper = true}, author{.author = true}, watcher{};
  struct Case {
    QString status;
    CardRoles roles;
    bool needsAcceptance;
    QStringList menu;
    QString primary;  // empty: no status button
    bool enabled;
    bool offersReturn;
  };
  const QString edit = u"task-card-menu-edit"_s, handOver = u"task-card-menu-hand-over"_s,
                defer = u"task-card-menu-defer"_s, resume = u"task-card-menu-resume"_s,
                reopen = u"task-card-menu-reopen"_s, remove = u"task-card-menu-delete"_s;
  const std::vector<Case> cases = {
      {u"DONE"_s, author, false, {edit, handOver, reopen, remove}, {}, false, false},
      {u"DEFERRED"_s, doer, false, {edit, handOver, resume}, u"Resume"_s, true, false},
      {u"NEW"_s, helper, false, {handOver, defer}, u"Start"_s, true, false},
      {u"IN_PROGRESS"_s, doer, true, {edit, handOver, defer}, u"Send for review"_s, true, false},
      {u"IN_PROGRESS"_s, doer, false, {edit, handOver, defer}, u"Done"_s, true, false},
      {u"PENDING_REVIEW"_s,
       CardRoles{.doer = true, .author = true},
       false,
       {edit, handOver, defer, remove},
       u"Accept"_s,
       true,
       true},
      {u"PENDING_REVIEW"_s,
       helper,
       false,
       {handOver, defer},
       u"Awaiting the author's review"_s,
       false,
       false},
      {u"IN_PROGRESS"_s, watcher, false, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.status + u" menu "_s + c.menu.join(u',')).toStdString());
    openAs(c.status, c.roles, c.needsAcceptance);
    TaskPrimaryActionView* cta = card_->primaryAction();
    EXPECT_EQ(cta->isVisibleTo(window_.get()), !c.primary.isEmpty());
    if (!c.primary.isEmpty()) {
      EXPECT_EQ(cta->primaryButton()->label(), c.primary);
      EXPECT_EQ(cta->primaryButton()->isEnabled(), c.enabled);
      EXPECT_EQ(cta->secondaryButton()->isVisibleTo(window_.get()), c.offersReturn);
    }
    click(u"task-card-menu"_s);
    EXPECT_EQ(menuRows(), c.menu + QStringList{u"task-card-menu-cancel"_s});
    click(u"task-card-menu-cancel"_s);
    EXPECT_TRUE(menuRows().isEmpty());
    EXPECT_TRUE(writes_->calls.isEmpty());
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }
}

// The card's menu is a menu by keyboard as well: opened from its button with Return, it starts on its first
// row, Up and Down walk its rows round (each read as a menu item), and Return runs the row it is on.
TEST_F(TaskCardScreenTest, TheMenuIsWalkedAndChosenByKeyboard) {
  openAs(u"DEFERRED"_s, {.doer = true});
  QApplication::setActiveWindow(window_.get());
  QWidget* button = find(u"task-card-menu"_s);
  ASSERT_NE(button, nullptr);
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_Return);
  foundation::testing::settleUi();
  const auto focused = [] {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  };
  EXPECT_EQ(focused(), u"task-card-menu-edit"_s) << "the menu starts on its first row";
  struct Step {
    Qt::Key key;
    const char* lands;
  };
  const Step steps[] = {{Qt::Key_Down, "task-card-menu-hand-over"}, {Qt::Key_Down, "task-card-menu-resume"},
                        {Qt::Key_Down, "task-card-menu-cancel"},    {Qt::Key_Down, "task-card-menu-edit"},
                        {Qt::Key_Up, "task-card-menu-cancel"},      {Qt::Key_Up, "task-card-menu-resume"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(focused(), QString::fromLatin1(step.lands));
    if (QWidget* row = QApplication::focusWidget()) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->role(), QAccessible::MenuItem);
    }
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  foundation::testing::settleUi();
  EXPECT_EQ(writes_->calls, QStringList{u"status s:42 RESUME"_s});
  EXPECT_TRUE(menuRows().isEmpty());
}

// From Back, Tab goes from control to control of the card, each read by its name: no nameless stop (the
// card's scrolled column) lies between them.
TEST_F(TaskCardScreenTest, TabFromBackMeetsOnlyNamedControls) {
  open(data_);
  QApplication::setActiveWindow(window_.get());
  QWidget* back = find(u"task-card-back"_s);
  ASSERT_NE(back, nullptr);
  back->setFocus(Qt::TabFocusReason);
  QStringList stops;
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    if (focused == back) break;
    stops.append(focused->objectName());
    EXPECT_EQ(testing::badlyReadControl(focused), QString()) << "Tab stop " << i + 1;
  }
  EXPECT_FALSE(stops.contains(u"task-card-body"_s)) << stops.join(u", "_s).toStdString();
}

TEST_F(TaskCardScreenTest, StatusChangesAreQueuedFromTheButtonAndTheMenu) {
  openAs(u"DEFERRED"_s, {.doer = true});
  click(u"task-card-menu"_s);
  click(u"task-card-menu-resume"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"status s:42 RESUME"_s});
  EXPECT_TRUE(menuRows().isEmpty());

  // Return asks what needs fixing and will not send a blank answer; the answer goes trimmed.
  writes_->calls.clear();
  window_.reset();
  container_.reset();
  openAs(u"PENDING_REVIEW"_s, {.author = true});
  click(u"task-card-secondary-cta"_s);
  auto* submit = find<PrimaryButton>(u"task-prompt-submit"_s);
  ASSERT_NE(submit, nullptr);
  auto* field = find<HalvorenTextField>(u"task-prompt-field"_s);
  field->controller()->setText(u"   "_s);
  EXPECT_FALSE(submit->isEnabled());
  field->controller()->setText(u"  Fix the sound  "_s);
  click(u"task-prompt-submit"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"status s:42 RETURN comment=Fix the sound"_s});
  EXPECT_TRUE(toasts().contains(u"Task returned for rework"_s));
}

TEST_F(TaskCardScreenTest, DeletingAsksFirstThenQueuesAndLeaves) {
  openAs(u"NEW"_s, {.author = true});
  click(u"task-card-menu"_s);
  click(u"task-card-menu-delete"_s);
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());
  EXPECT_EQ(router_->location(), u"/tasks/42"_s);

  click(u"task-card-menu"_s);
  click(u"task-card-menu-delete"_s);
  click(u"halvoren-dialog-primary"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"delete s:42"_s});
  EXPECT_TRUE(toasts().contains(u"Task deleted"_s));
  EXPECT_EQ(router_->location(), u"/tasks"_s);
}

TEST_F(TaskCardScreenTest, ATaskThatIsNotThereShowsNoMenu) {
  struct Case {
    const char* name;
    bool stored;
    bool answers;
    TaskCardScreen::State state;
  };
  auto silent = std::make_shared<foundation::StreamController<std::optional<TaskDetail>>>(
      foundation::StreamController<std::optional<TaskDetail>>::single());
  for (const Case& c : {Case{"missing", false, true, TaskCardScreen::State::unavailable},
                        Case{"loading", true, false, TaskCardScreen::State::loading}}) {
    SCOPED_TRACE(c.name);
    TaskCardPreviewData data = data_;
    if (!c.stored) data.detail.reset();
    if (!c.answers) data.detailStream = silent->stream();
    open(data);
    EXPECT_EQ(card_->state(), c.state);
    EXPECT_EQ(find(u"task-card-menu"_s), nullptr);
    EXPECT_EQ(find(u"task-card-unavailable"_s)->isVisibleTo(window_.get()), !c.stored);
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }
}

TEST_F(TaskCardScreenTest, ChecklistOffersWhatTheRoleAllows) {
  struct Case {
    const char* name;
    CardRoles roles;
    bool empty;
    bool section;
    bool toggles;
    bool edits;
  };
  for (const Case& c : {Case{"author", {.author = true}, false, true, true, true},
                        Case{"helper", {.helper = true}, false, true, true, false},
                        Case{"watcher", {}, false, true, false, false},
                        Case{"empty for the assignee", {.doer = true}, true, true, false, true},
                        Case{"empty for a helper", {.helper = true}, true, false, false, false}}) {
    SCOPED_TRACE(c.name);
    data_ = TaskCardPreviewData::sample(data_.now);
    writes_->calls.clear();
    if (c.empty) data_.checklist.clear();
    openAs(u"IN_PROGRESS"_s, c.roles);
    QWidget* section = find(u"task-card-checklist"_s);
    ASSERT_EQ(section != nullptr, c.section);
    if (!c.section) continue;
    auto* title = section->findChild<KitLabel*>();
    EXPECT_EQ(title->text(), c.empty ? u"Checklist"_s : u"Checklist  2/5"_s);
    EXPECT_EQ(find(u"task-card-checklist-add"_s) != nullptr, c.edits);
    if (!c.empty) {
      click(u"checklist-s:102"_s);
      QWidget* done = find(u"checklist-s:100"_s);
      QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), done->mapToGlobal(QPoint(10, 10)));
      QCoreApplication::sendEvent(done, &menu);
      foundation::testing::settleUi();
      QStringList expected;
      if (c.toggles) expected << u"toggle s:42 s:102 done"_s;
      if (c.edits) expected << u"remove-item s:42 s:100"_s;
      EXPECT_EQ(writes_->calls, expected);
    }
  }
}

TEST_F(TaskCardScreenTest, AddingAChecklistItemAsksForItsTitle) {
  openAs(u"IN_PROGRESS"_s, {.doer = true});
  click(u"task-card-checklist-add"_s);
  auto* field = find<HalvorenTextField>(u"task-prompt-field"_s);
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(find(u"task-prompt-submit"_s)->isEnabled());
  QTest::keyClicks(field->input()->editor(), u"  Ladders "_s);
  foundation::testing::settleUi();
  click(u"task-prompt-submit"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"add s:42 Ladders"_s});
}

TEST_F(TaskCardScreenTest, SubtasksShowFiveAndLeadToTheRest) {
  for (int count : {5, 6}) {
    SCOPED_TRACE(count);
    data_.subtasks.clear();
    for (int i = 0; i < count; ++i) {
      Task t;
      t.localKey = u"s:"_s + QString::number(60 + i);
      t.serverId = 60 + i;
      t.title = u"Part "_s + QString::number(i);
      t.status = i == 0 ? u"DONE"_s : u"NEW"_s;
      data_.subtasks << t;
    }
    open(data_);
    QWidget* section = find(u"task-card-subtasks"_s);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->findChild<KitLabel*>()->text(), u"Subtasks  1/"_s + QString::number(count));
    int rows = 0;
    for (auto* line : section->findChildren<TaskCardLine*>()) {
      rows += line->objectName().startsWith(u"task-card-subtask-s:"_s) ? 1 : 0;
    }
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(lineText(u"task-card-subtasks-show-all"_s), count > 5 ? u"Show all (6)"_s : u"<none>"_s);
    EXPECT_EQ(lineText(u"task-card-subtask-add"_s), u"Subtask"_s);
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
  }
}

TEST_F(TaskCardScreenTest, SectionsShowWhatTheTaskHas) {
  data_.detail->description = u"  \n "_s;
  data_.detail->resultText = u" Done well "_s;
  data_.detail->isConfidential = true;
  open(data_);
  EXPECT_EQ(find(u"task-card-description"_s), nullptr);
  EXPECT_EQ(find<KitLabel>(u"task-card-result"_s)->text(), u"Done well"_s);
  EXPECT_NE(find(u"task-card-confidential-pill"_s), nullptr);
  EXPECT_NE(find(u"task-card-where-confidential"_s), nullptr);
  EXPECT_EQ(
      qobject_cast<KitLabel*>(find<HalvorenFormRow>(u"task-card-where-project"_s)->valueWidget())->text(),
      u"Christmas"_s);
  EXPECT_EQ(qobject_cast<KitLabel*>(find<HalvorenFormRow>(u"task-card-where-tags"_s)->valueWidget())->text(),
            u"#music  #hall"_s);
  EXPECT_EQ(
      qobject_cast<KitLabel*>(find<HalvorenFormRow>(u"task-card-people-helpers"_s)->valueWidget())->text(),
      u"Anna Petrova"_s);
  EXPECT_EQ(find<KitLabel>(u"task-card-footer"_s)->text(),
            u"Created Dec 1, 2026 · Author: \u2068Mark Volkov\u2069"_s);
  EXPECT_EQ(lineText(u"task-card-due"_s), u"December 17, 18:00"_s);
  EXPECT_NE(find(u"task-card-activity-all"_s), nullptr);
}

TEST_F(TaskCardScreenTest, HandingOverPicksSomeoneElseAndQueuesTheHandOver) {
  open(data_);
  click(u"task-card-menu"_s);
  click(u"task-card-menu-hand-over"_s);
  auto* picker = find<TaskPeoplePickerBody>(u"task-people-picker"_s);
  ASSERT_NE(picker, nullptr);
  // The signed-in user (42) is not offered.
  EXPECT_EQ(find(u"pick-42"_s), nullptr);
  click(u"pick-23"_s);
  EXPECT_EQ(writes_->calls, QStringList{u"delegate s:42 23"_s});
  EXPECT_TRUE(toasts().contains(u"Task handed over"_s));
}

TEST_F(TaskCardScreenTest, PeopleFallBackToTheTaskAndToIds) {
  TaskDetail d = *data_.detail;
  d.creatorId = 5;
  d.assigneeId = 6;
  const TaskCardPeople none = taskCardPeopleOf(d, {});
  EXPECT_EQ(none.authorId, 5);
  EXPECT_EQ(none.assigneeId, 6);
  const TaskCardPeople people = taskCardPeopleOf(d, data_.participants);
  EXPECT_EQ(people.authorId, 42);
  EXPECT_EQ(people.helperIds, QList<qint64>{17});
  EXPECT_EQ(taskPeopleNames({17, 23}, {{23, u"Anna"_s}}, u"Nobody"_s), u"#17, Anna"_s);
  EXPECT_EQ(taskPeopleNames({}, {}, u"Nobody"_s), u"Nobody"_s);
}

TEST_F(TaskCardScreenTest, DiscussionOpensAnExistingChatEvenOffline) {
  data_.online = false;
  open(data_);
  auto* row = card_->discussion()->row();
  EXPECT_EQ(row->text(), u"Open discussion"_s);
  EXPECT_EQ(row->badge(), 3);
  EXPECT_TRUE(row->hasChevron());
  click(u"task-card-discussion"_s);
  EXPECT_EQ(openedChats_, QList<qint64>{900});
  EXPECT_TRUE(writes_->calls.isEmpty());
}

TEST_F(TaskCardScreenTest, DiscussionNeedsTheNetworkToStart) {
  data_.online = false;
  data_.detail->chatId.reset();
  open(data_);
  auto* row = card_->discussion()->row();
  EXPECT_EQ(row->text(), u"You need a connection to start a discussion"_s);
  EXPECT_EQ(row->textColor(), kitColors(row).labelTertiary);
  EXPECT_FALSE(row->badge().has_value());
  click(u"task-card-discussion"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());
  EXPECT_TRUE(openedChats_.isEmpty());
}

TEST_F(TaskCardScreenTest, DiscussionOpensOnceWhenTheSyncBringsTheChat) {
  data_.detail->chatId.reset();
  auto detail = foundation::StreamController<std::optional<TaskDetail>>::single();
  data_.detailStream = detail.stream();
  open(data_);
  detail.add(data_.detail);
  foundation::testing::settleUi();
  auto* row = card_->discussion()->row();
  EXPECT_EQ(row->text(), u"Start discussion"_s);
  click(u"task-card-discussion"_s);
  click(u"task-card-discussion"_s);  // ignored while it runs
  EXPECT_EQ(row->text(), u"Creating discussion…"_s);
  EXPECT_TRUE(row->isBusy());
  EXPECT_EQ(writes_->calls, QStringList{u"ensure-chat 42"_s});

  clock_->advance(std::chrono::seconds(4));
  foundation::testing::settleUi();
  EXPECT_EQ(writes_->calls.size(), 3);  // the answer without an id, then the poll at 1 s and 3 s
  TaskDetail synced = *data_.detail;
  synced.chatId = 901;
  detail.add(synced);
  foundation::testing::settleUi();
  writes_->chatAnswers = {901, 901, 901, 901};
  clock_->advance(std::chrono::seconds(20));
  foundation::testing::settleUi();
  EXPECT_EQ(openedChats_, QList<qint64>{901});
  EXPECT_EQ(row->text(), u"Open discussion"_s);
  EXPECT_FALSE(card_->discussion()->isCreating());
  EXPECT_TRUE(toasts().isEmpty());
}

// The status button that has the keyboard is renamed by its own press once, however often the sync hands the
// card the task again: a screen reader says the button's new name at every rename.
// The card is read by the task it shows, as the keyboard enters it, not by its bar's "Task"; while the task
// loads, and once it is gone, by the bar.
TEST_F(TaskCardScreenTest, TheCardIsReadByTheTitleOfItsTask) {
  auto detail = foundation::StreamController<std::optional<TaskDetail>>::single();
  data_.detailStream = detail.stream();
  open(data_);
  const auto read = [this] { return QAccessible::queryAccessibleInterface(card_)->text(QAccessible::Name); };
  EXPECT_EQ(read(), u"Task"_s) << "while it loads";
  detail.add(data_.detail);
  foundation::testing::settleUi();
  EXPECT_EQ(read(), data_.detail->title) << "once loaded";
  detail.add(std::nullopt);
  foundation::testing::settleUi();
  EXPECT_EQ(read(), u"Task"_s) << "once gone";
}

TEST_F(TaskCardScreenTest, TheStatusButtonIsRenamedOnceByItsOwnPress) {
  data_.detail->status = u"NEW"_s;
  auto detail = foundation::StreamController<std::optional<TaskDetail>>::single();
  data_.detailStream = detail.stream();
  open(data_);
  detail.add(data_.detail);
  foundation::testing::settleUi();
  QApplication::setActiveWindow(window_.get());
  PrimaryButton* button = card_->primaryAction()->primaryButton();
  ASSERT_EQ(button->label(), u"Start"_s);
  button->setFocus(Qt::TabFocusReason);
  foundation::testing::settleUi();

  testing::AccessibleEventRecorder heard;
  QTest::keyClick(button, Qt::Key_Return);
  foundation::testing::settleUi();
  ASSERT_EQ(writes_->calls.size(), 1) << writes_->calls.join(u", "_s).toStdString();
  // The write, the server's answer, the task's history and the sync's pass each give the task again.
  TaskDetail started = *data_.detail;
  started.status = u"IN_PROGRESS"_s;
  QPointer<QWidget> header;
  for (int i = 0; i < 4; ++i) {
    detail.add(started);
    foundation::testing::settleUi();
    if (i == 0) header = card_->findChild<QWidget*>(u"task-card-header"_s);
  }
  // The sections built for the new status stand: the same task given again builds nothing anew (each part
  // built again is told to a reader as new, and Start went over what a full reader lets wait).
  EXPECT_TRUE(header) << "the same task given again built the card's sections again";
  EXPECT_EQ(card_->findChild<QWidget*>(u"task-card-header"_s), header.data());
  EXPECT_EQ(button->label(), u"Done"_s);
  EXPECT_EQ(heard.names(QAccessible::NameChanged), QStringList{u"Done"_s}) << "one rename, said once";
  // Heard as what it now does and the state the press led to, not as the next action alone.
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Done, In progress"_s})
      << "the rename under the keyboard, said with the task's new state";
  EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), u"In progress"_s)
      << "the state, read as the reader reaches the button";
  EXPECT_EQ(QApplication::focusWidget(), button) << "the keyboard stays on the button";
}

// A pull reads the history again, the one section built from the task's activity: the history is built anew
// and the other sections stand as they were, not said again to a reader as new.
TEST_F(TaskCardScreenTest, ARefreshBuildsOnlyTheHistoryAgain) {
  data_.activitySource = std::make_shared<QList<api::TaskActivityResponse>>(data_.activity);
  open(data_);
  QPointer<QWidget> header = card_->findChild<QWidget*>(u"task-card-header"_s);
  QPointer<QWidget> history = card_->findChild<QWidget*>(u"task-card-history"_s);
  ASSERT_TRUE(header);
  ASSERT_TRUE(history);
  api::TaskActivityResponse started = data_.activity.first();
  started.id = 4;
  data_.activitySource->prepend(started);
  card_->refresh();
  foundation::testing::settleUi();
  EXPECT_EQ(card_->findChild<QWidget*>(u"task-card-header"_s), header.data())
      << "the header was built again for a history read again";
  EXPECT_NE(card_->findChild<QWidget*>(u"task-card-history"_s), history.data()) << "the history is new";
  EXPECT_NE(find(u"task-card-activity-4"_s), nullptr) << "the history shows the new entry";
}

// Each change of the task (the sync, the server's answer to a write) builds the card's sections again: the
// keyboard on a control of one stays on the control of the same name in the section made again, and a
// reader hears nothing on the way (not the window's next control, not a control on its way out).
TEST_F(TaskCardScreenTest, TheKeyboardStaysOnItsControlAsTheTaskComesAgain) {
  auto detail = foundation::StreamController<std::optional<TaskDetail>>::single();
  data_.detailStream = detail.stream();
  open(data_);
  detail.add(data_.detail);
  foundation::testing::settleUi();
  QApplication::setActiveWindow(window_.get());
  for (const QString& key :
       {u"checklist-s:102"_s, u"task-card-checklist-add"_s, u"task-card-subtask-s:44"_s}) {
    SCOPED_TRACE(key.toStdString());
    const QPointer<QWidget> control = find(key);
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    const testing::FocusTrail trail;
    TaskDetail again = *data_.detail;
    // Each round a task that differs from the one shown: the same task given again builds nothing.
    again.title += u" (edited for "_s + key + u")"_s;
    detail.add(again);
    foundation::testing::settleUi();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the keyboard went nowhere";
    EXPECT_EQ(focused->objectName(), key);
    EXPECT_EQ(focused, find(key)) << "the control shown now, not the one on its way out";
    EXPECT_TRUE(control.isNull() || control != focused) << "the section was built again";
    EXPECT_TRUE(trail.allNamed()) << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
    EXPECT_LE(trail.heard().size(), 1) << trail.heard().join(u" | "_s).toStdString();
  }
}

TEST_F(TaskCardScreenTest, DiscussionGivesUpWhenNoChatComes) {
  data_.detail->chatId.reset();
  open(data_);
  click(u"task-card-discussion"_s);
  clock_->advance(std::chrono::seconds(16));
  foundation::testing::settleUi();
  EXPECT_TRUE(toasts().contains(u"Couldn't open the discussion"_s));
  EXPECT_EQ(card_->discussion()->row()->text(), u"Start discussion"_s);
  EXPECT_TRUE(openedChats_.isEmpty());
}

TEST_F(TaskCardScreenTest, OnlyTaskIdsBuildACard) {
  open(data_);
  const PaneRouteList routes = tasksPaneRoutes(*container_);
  struct Case {
    QString location;
    std::optional<qint64> card;
  };
  const std::vector<Case> cases = {
      {u"/tasks/42"_s, 42},
      {u"/tasks/42?from=home"_s, 42},
      {u"/tasks/create"_s, {}},
      {u"/tasks/calendar"_s, {}},
      {u"/tasks/projects"_s, {}},
      {u"/tasks/duty"_s, {}},
      {u"/tasks/42/edit"_s, {}},
      {u"/tasks/abc"_s, {}},
      {u"/tasks/0"_s, {}},
      {u"/tasks/-4"_s, {}},
      {u"/tasks/projects/create"_s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    std::unique_ptr<QWidget> screen(buildPaneRoute(*routes, c.location, {}));
    auto* card = qobject_cast<TaskCardScreen*>(screen.get());
    ASSERT_EQ(card != nullptr, c.card.has_value());
    if (card) {
      EXPECT_EQ(card->taskId(), *c.card);
      EXPECT_EQ(card->objectName(), u"task-card-"_s + QString::number(*c.card));
    }
  }
}

// A painted line of the task screens (the editor's "All parameters", a section with its count) is read by
// its text and count.
TEST(TaskCardLineTest, ALineIsReadWithItsTextAndCount) {
  setApplicationTheme(HalvorenTheme::light());
  const struct {
    QString text;
    std::optional<int> badge;
    QString heard;
  } cases[] = {{u"All parameters"_s, std::nullopt, u"All parameters"_s},
               {u"Comments"_s, 4, u"Comments, 4"_s}};
  for (const auto& c : cases) {
    TaskCardLine line(U'\uE000', c.text, [](const QWidget*) { return QColor(Qt::black); });
    line.setBadge(c.badge);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&line);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), c.heard) << c.text.toStdString();
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
