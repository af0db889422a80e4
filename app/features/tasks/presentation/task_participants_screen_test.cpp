// Who works on a task: how the participants screen seeds its rows and decides what may change, the writes
// its Save sends (the hand-over before the new helpers and watchers), and the people picker sheets it
// opens (what they offer, what a tap does, what they return).
#include "app/features/tasks/presentation/task_participants_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/features/tasks/presentation/subtasks_tree_screen.h"
#include "app/features/tasks/presentation/task_activity_screen.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_screens.h"
#include "app/features/tasks/presentation/task_screens_test_support.h"
#include "foundation/router/router.h"

#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TaskParticipantEntity row(qint64 userId, const QString& role) {
  TaskParticipantEntity p;
  p.userId = userId;
  p.role = role;
  return p;
}

class TaskParticipantsTest : public ::testing::Test {
 protected:
  TaskParticipantsTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TaskParticipantsTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void start() {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    auto overrides = data_.overrides(writes_);
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/tasks"_s, u"/tasks/:taskId"_s, u"/tasks/:taskId/participants"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, u"/tasks/42/participants"_s});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 800);
    window_->show();
    foundation::testing::settleUi();
  }
  TaskParticipantsScreen* openScreen() {
    start();
    auto* screen = new TaskParticipantsScreen(*container_, data_.taskId, window_.get());
    screen->resize(420, 800);
    screen->show();
    foundation::testing::settleUi();
    return screen;
  }
  TaskPeoplePickerBody* openPicker(TaskPeoplePickerBody::Mode mode, QList<qint64> chosen,
                                   QSet<qint64> excluded = {}) {
    start();
    auto* body = new TaskPeoplePickerBody(*container_, mode, chosen, excluded, window_.get());
    body->setOnPicked([this](const PickerPerson& p) { picked_.append(p.id); });
    body->setOnConfirmed([this](const QList<qint64>& ids) { confirmed_.append(ids); });
    body->resize(420, 700);
    body->show();
    foundation::testing::settleUi();
    return body;
  }
  QString value(const QString& key) const {
    auto* r = window_->findChild<HalvorenFormRow*>(key);
    auto* label = r ? qobject_cast<KitLabel*>(r->valueWidget()) : nullptr;
    return label ? label->text() : u"<none>"_s;
  }
  void click(const QString& key) {
    foundation::testing::clickKey(*window_, key);
    foundation::testing::settleUi();
  }
  static QList<qint64> idsOf(const QList<PickerPerson>& people) {
    QList<qint64> ids;
    for (const PickerPerson& p : people) ids << p.id;
    return ids;
  }
  QStringList toasts() const {
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  TaskCardPreviewData data_ = TaskCardPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  std::shared_ptr<testing::RecordingTaskWrites> writes_ = std::make_shared<testing::RecordingTaskWrites>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  QList<qint64> picked_;
  QList<QList<qint64>> confirmed_;
};

TEST_F(TaskParticipantsTest, TheRosterComesFromTheRowsAndTheLastAssigneeRowWins) {
  TaskDetail task = *data_.detail;
  task.assigneeId = 9;
  EXPECT_EQ(
      taskParticipantsRosterOf(task, {row(3, u"ASSIGNEE"_s), row(5, u"CO_EXECUTOR"_s), row(4, u"ASSIGNEE"_s),
                                      row(6, u"OBSERVER"_s), row(5, u"CO_EXECUTOR"_s), row(1, u"CREATOR"_s)}),
      (TaskParticipantsRoster{4, {5}, {6}}));
  EXPECT_EQ(taskParticipantsRosterOf(task, {row(5, u"OBSERVER"_s)}), (TaskParticipantsRoster{9, {}, {5}}));
}

TEST_F(TaskParticipantsTest, WhoMayChangeWhat) {
  struct Case {
    const char* who;
    QString status;
    bool doer, helper, author;
    bool assignee, roster;
  };
  const std::vector<Case> cases = {
      {"author of a done task", u"DONE"_s, false, false, true, false, true},
      {"assignee of a done task", u"DONE"_s, true, false, false, false, true},
      {"helper of an open task", u"IN_PROGRESS"_s, false, true, false, true, false},
      {"watcher", u"NEW"_s, false, false, false, false, false},
      {"author of a deferred task", u"DEFERRED"_s, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    TaskDetail task = *data_.detail;
    task.status = c.status;
    task.roleDo = c.doer;
    task.roleHelp = c.helper;
    task.roleDelegated = c.author;
    EXPECT_EQ(taskMayChangeAssignee(task), c.assignee) << c.who;
    EXPECT_EQ(taskMayChangeHelpers(task), c.roster) << c.who;
  }
}

TEST_F(TaskParticipantsTest, SavingHandsOverFirstThenReplacesTheHelpersAndWatchers) {
  TaskParticipantsScreen* screen = openScreen();
  ASSERT_TRUE(screen->seeded());
  EXPECT_EQ(value(u"task-participants-assignee"_s), u"Mark Volkov"_s);
  EXPECT_EQ(value(u"task-participants-helpers"_s), u"Anna Petrova"_s);
  EXPECT_EQ(value(u"task-participants-observers"_s), u"Boris Ivanov"_s);
  EXPECT_FALSE(screen->dirty());

  // The helper becomes the assignee and leaves the helpers.
  screen->pickAssignee(data_.members[0]);
  EXPECT_EQ(screen->roster(), (TaskParticipantsRoster{17, {}, {23}}));
  EXPECT_EQ(value(u"task-participants-helpers"_s), u"Nobody"_s);
  screen->setWatchers({23, 31});
  click(u"task-participants-save"_s);
  EXPECT_EQ(writes_->calls,
            (QStringList{u"delegate s:42 17"_s, u"participants s:42 helpers= watchers=23,31"_s}));
  EXPECT_TRUE(toasts().contains(u"Changes saved"_s));
  EXPECT_EQ(router_->location(), u"/tasks/42"_s);
}

TEST_F(TaskParticipantsTest, NothingChangedLeavesSaveOffAndAFailureKeepsTheChoices) {
  TaskParticipantsScreen* screen = openScreen();
  screen->pickAssignee(data_.members[3]);  // the current assignee again
  EXPECT_FALSE(screen->dirty());
  click(u"task-participants-save"_s);
  EXPECT_TRUE(writes_->calls.isEmpty());

  // Reordering the same people is no change either.
  screen->setWatchers({23});
  EXPECT_FALSE(screen->dirty());

  writes_->failPeople = true;
  screen->pickAssignee(data_.members[2]);
  EXPECT_ANY_THROW(foundation::testing::runTask(screen->save()));
  EXPECT_FALSE(screen->saving());
  EXPECT_EQ(screen->roster().assigneeId, 31);
  EXPECT_EQ(writes_->calls, QStringList{u"delegate s:42 31"_s});
  EXPECT_FALSE(toasts().contains(u"Changes saved"_s));
  EXPECT_EQ(router_->location(), u"/tasks/42/participants"_s);
}

TEST_F(TaskParticipantsTest, AWatcherSeesEveryRowReadOnly) {
  data_.detail->roleDo = false;
  data_.detail->roleDelegated = false;
  openScreen();
  for (const QString& key :
       {u"task-participants-assignee"_s, u"task-participants-helpers"_s, u"task-participants-observers"_s}) {
    click(key);
    EXPECT_EQ(window_->findChild<TaskPeoplePickerBody*>(), nullptr) << key.toStdString();
  }
}

TEST_F(TaskParticipantsTest, ThePaneRoutesBuildTheTasksOwnScreens) {
  start();
  const PaneRouteList routes = tasksPaneRoutes(*container_);
  std::unique_ptr<QWidget> people(buildPaneRoute(*routes, u"/tasks/42/participants"_s, {}));
  EXPECT_NE(qobject_cast<TaskParticipantsScreen*>(people.get()), nullptr);
  std::unique_ptr<QWidget> history(buildPaneRoute(*routes, u"/tasks/42/activity"_s, {}));
  EXPECT_NE(qobject_cast<TaskActivityScreen*>(history.get()), nullptr);
  std::unique_ptr<QWidget> tree(buildPaneRoute(*routes, u"/tasks/42/subtasks"_s, {}));
  EXPECT_NE(qobject_cast<SubtasksTreeScreen*>(tree.get()), nullptr);
  for (const QString& location : {u"/tasks/x/participants"_s, u"/tasks/0/activity"_s, u"/tasks/42/edit"_s}) {
    std::unique_ptr<QWidget> none(buildPaneRoute(*routes, location, {}));
    EXPECT_EQ(none, nullptr) << location.toStdString();
  }
}

TEST_F(TaskParticipantsTest, TheSeveralPeopleSheetTogglesAndKeepsIdsItDoesNotList) {
  TaskPeoplePickerBody* body =
      openPicker(TaskPeoplePickerBody::Mode::several, {99, 17}, /*excluded=*/{42, 23});
  EXPECT_EQ(idsOf(body->offered()), (QList<qint64>{17, 31}));
  click(u"pick-31"_s);
  click(u"pick-17"_s);
  EXPECT_EQ(body->selected(), (QList<qint64>{99, 31}));
  click(u"task-people-picker-done"_s);
  ASSERT_EQ(confirmed_.size(), 1);
  EXPECT_EQ(confirmed_[0], (QList<qint64>{99, 31}));
}

TEST_F(TaskParticipantsTest, TheSingleAndHandOverSheetsPickAtOnce) {
  TaskPeoplePickerBody* single = openPicker(TaskPeoplePickerBody::Mode::single, {23});
  EXPECT_EQ(idsOf(single->picker()->listedPeople()), (QList<qint64>{17, 23, 31, 42}));
  click(u"pick-31"_s);
  EXPECT_EQ(picked_, QList<qint64>{31});

  picked_.clear();
  TaskPeoplePickerBody* handOver = openPicker(TaskPeoplePickerBody::Mode::handOver, {});
  // The signed-in user (42) is never offered.
  EXPECT_EQ(idsOf(handOver->offered()), (QList<qint64>{17, 23, 31}));
  click(u"pick-17"_s);
  EXPECT_EQ(picked_, QList<qint64>{17});

  data_.members.clear();
  TaskPeoplePickerBody* empty = openPicker(TaskPeoplePickerBody::Mode::several, {5});
  EXPECT_TRUE(empty->offered().isEmpty());
  click(u"task-people-picker-done"_s);
  ASSERT_EQ(confirmed_.size(), 1);
  EXPECT_EQ(confirmed_[0], QList<qint64>{5});
}

}  // namespace
}  // namespace halvoren
