// What the rows and the card offer by status and role, and what Undo may take back after a completion.
#include "app/features/tasks/presentation/task_card_actions.h"
#include "app/features/tasks/presentation/task_row_actions.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Item = TaskCardMenuItem;
using Kind = TaskPrimaryAction::Kind;

struct Roles {
  bool doer = false, helper = false, author = false;
};

TaskDetail detailOf(const QString& status, Roles roles, bool needsAcceptance = false) {
  TaskDetail d;
  d.localKey = u"s:7"_s;
  d.serverId = 7;
  d.status = status;
  d.roleDo = roles.doer;
  d.roleHelp = roles.helper;
  d.roleDelegated = roles.author;
  d.needsAcceptance = needsAcceptance;
  return d;
}

TEST(TaskCardActionsTest, PrimaryActionFollowsStatusAndRole) {
  const Roles doer{.doer = true}, helper{.helper = true}, author{.author = true}, watcher{};
  const Roles authorDoer{.doer = true, .author = true};
  struct Case {
    QString status;
    Roles roles;
    bool needsAcceptance;
    std::optional<TaskPrimaryAction> action;
  };
  const std::vector<Case> cases = {
      {u"NEW"_s, doer, false, TaskPrimaryAction{Kind::start, u"START"_s, true, false}},
      {u"NEW"_s, watcher, false, std::nullopt},
      {u"IN_PROGRESS"_s, helper, true, TaskPrimaryAction{Kind::sendForReview, std::nullopt, true, false}},
      {u"IN_PROGRESS"_s, doer, false, TaskPrimaryAction{Kind::complete, u"COMPLETE"_s, true, false}},
      {u"IN_PROGRESS"_s, watcher, false, std::nullopt},
      {u"PENDING_REVIEW"_s, authorDoer, true, TaskPrimaryAction{Kind::accept, std::nullopt, true, true}},
      {u"PENDING_REVIEW"_s, doer, true, TaskPrimaryAction{Kind::awaitingReview, std::nullopt, false, false}},
      {u"PENDING_REVIEW"_s, watcher, true, std::nullopt},
      {u"DEFERRED"_s, helper, false, TaskPrimaryAction{Kind::resume, u"RESUME"_s, true, false}},
      {u"DONE"_s, author, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveTaskPrimaryAction(detailOf(c.status, c.roles, c.needsAcceptance)), c.action)
        << c.status.toStdString();
  }
  const TasksScreensStrings ru = lookupAppLocalizations(u"ru"_s);
  EXPECT_EQ(taskPrimaryActionLabel(ru, Kind::awaitingReview), u"Работа на проверке у автора"_s);
}

TEST(TaskCardActionsTest, MenuOffersWhatTheRoleAllows) {
  struct Case {
    const char* who;
    QString status;
    Roles roles;
    QList<Item> items;
  };
  const std::vector<Case> cases = {
      {"author of a done task",
       u"DONE"_s,
       {.author = true},
       {Item::edit, Item::handOver, Item::reopen, Item::remove}},
      {"assignee of a deferred task",
       u"DEFERRED"_s,
       {.doer = true},
       {Item::edit, Item::handOver, Item::resume}},
      {"helper of an open task", u"IN_PROGRESS"_s, {.helper = true}, {Item::handOver, Item::defer}},
      {"helper of a deferred task", u"DEFERRED"_s, {.helper = true}, {Item::handOver, Item::resume}},
      {"assignee of a done task", u"DONE"_s, {.doer = true}, {Item::edit, Item::handOver}},
      {"watcher", u"NEW"_s, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(taskCardMenuItems(detailOf(c.status, c.roles)), c.items) << c.who;
  EXPECT_EQ(taskCardMenuStatusAction(Item::reopen), u"REOPEN"_s);
  EXPECT_EQ(taskCardMenuStatusAction(Item::edit), std::nullopt);
}

Task taskOf(const QString& status, bool author, bool needsAcceptance = false) {
  Task t;
  t.localKey = u"s:9"_s;
  t.serverId = 9;
  t.status = status;
  t.roleDelegated = author;
  t.needsAcceptance = needsAcceptance;
  return t;
}

TEST(TaskRowActionsTest, MenuLeavesOutWhatTheTaskCannotTake) {
  using A = TaskRowAction;
  struct Case {
    QString status;
    TaskTrailingSwipe trailing;
    QList<A> actions;
  };
  const std::vector<Case> cases = {
      {u"IN_PROGRESS"_s, TaskTrailingSwipe::moveTomorrow, {A::done, A::tomorrow, A::reschedule, A::defer}},
      {u"NEW"_s, TaskTrailingSwipe::reschedule, {A::done, A::reschedule, A::defer}},
      {u"DONE"_s, TaskTrailingSwipe::reschedule, {A::reschedule}},
      {u"DEFERRED"_s, TaskTrailingSwipe::moveTomorrow, {A::done, A::tomorrow, A::reschedule}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskRowMenuActions(taskOf(c.status, false), c.trailing), c.actions) << c.status.toStdString();
  }
  EXPECT_EQ(taskRowLeadingAction(taskOf(u"DONE"_s, true)), std::nullopt);
  EXPECT_EQ(taskRowLeadingAction(taskOf(u"NEW"_s, true)), A::done);
}

TEST(TaskRowActionsTest, UndoAfterCompletingReopensOnlyWhatTheUserMayReopen) {
  struct Case {
    const char* who;
    Task before;
    QString after;
    std::optional<QString> undo;
  };
  const std::vector<Case> cases = {
      {"author, straight to done", taskOf(u"IN_PROGRESS"_s, true), u"DONE"_s, u"REOPEN"_s},
      {"assignee, straight to done", taskOf(u"IN_PROGRESS"_s, false), u"DONE"_s, std::nullopt},
      {"author, sent for review", taskOf(u"NEW"_s, true, true), u"PENDING_REVIEW"_s, std::nullopt},
      {"already done", taskOf(u"DONE"_s, true), u"DONE"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskStatusAfterComplete(c.before), c.after) << c.who;
    EXPECT_EQ(taskUndoAfterComplete(c.before), c.undo) << c.who;
  }
}

}  // namespace
}  // namespace halvoren
