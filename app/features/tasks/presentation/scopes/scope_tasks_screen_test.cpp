// The scope and person task screens: the open tasks before the folded "Done" section in list order, the
// empty state while the list loads or has nothing, what a guest is offered, the group's and the ministry's
// texts, the person screen's note, titles from the opener, and the task locations that build them.
#include "app/features/tasks/presentation/scopes/scope_tasks_screen.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/features/tasks/presentation/scopes/person_tasks_screen.h"
#include "app/features/tasks/presentation/scopes/scope_tasks_test_support.h"
#include "app/features/tasks/presentation/scopes/task_scope_screens.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_screens.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::scopeTestTask;

QStringList scopeListKeys(const SectionedTaskList* list) {
  QStringList keys;
  for (const TaskListItem& item : list->list()->items()) keys << item.key();
  return keys;
}

class ScopeTasksScreenTest : public testing::ScopeTasksTest {
 protected:
  ScopeTasksScreen* openScope(bool canCreate, std::optional<QString> title = std::nullopt) {
    start(canCreate);
    return place(new ScopeTasksScreen(*container_, scopeType_, 7, std::move(title), window_.get()));
  }
};

TEST_F(ScopeTasksScreenTest, OpenTasksComeFirstAndTheDoneOnesFoldUnderTheirCount) {
  struct Case {
    const char* name;
    QList<Task> tasks;
    QStringList folded;    // the rows while Done is folded
    QStringList unfolded;  // after one tap on the Done header; empty: no header to tap
  };
  const Task open1 = scopeTestTask(u"s:1"_s, u"NEW"_s);
  const Task done2 = scopeTestTask(u"s:2"_s, u"DONE"_s);
  const Task review3 = scopeTestTask(u"s:3"_s, u"PENDING_REVIEW"_s);
  const Task done4 = scopeTestTask(u"s:4"_s, u"DONE"_s);
  const Task offline5 = scopeTestTask(u"l:5"_s, u"IN_PROGRESS"_s);
  const std::vector<Case> cases = {
      {"only done",
       {done2, done4},
       {u"task-section-done"_s},
       {u"task-section-done"_s, u"task-row-s:2"_s, u"task-row-s:4"_s}},
      {"mixed keeps list order",
       {done2, open1, done4, review3, offline5},
       {u"task-row-s:1"_s, u"task-row-s:3"_s, u"task-row-l:5"_s, u"task-section-done"_s},
       {u"task-row-s:1"_s, u"task-row-s:3"_s, u"task-row-l:5"_s, u"task-section-done"_s, u"task-row-s:2"_s,
        u"task-row-s:4"_s}},
      {"only open", {review3, open1}, {u"task-row-s:3"_s, u"task-row-s:1"_s}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeTasksScreen* screen = openScope(true);
    feedScope(c.tasks);
    SectionedTaskList* list = screen->list();
    EXPECT_EQ(list->emptyState(), nullptr);
    EXPECT_EQ(scopeListKeys(list), c.folded);
    EXPECT_TRUE(list->doneCollapsed());
    if (c.unfolded.isEmpty()) continue;
    const TaskListItem& header = list->list()->items()[c.folded.indexOf(u"task-section-done"_s)];
    EXPECT_EQ(header.header->text, u"Done (2)"_s);
    list->toggleDone();
    EXPECT_EQ(scopeListKeys(list), c.unfolded);
    EXPECT_EQ(list->list()->items()[c.unfolded.indexOf(u"task-section-done"_s)].header->collapsed, false);
    // The fold survives new data; a task completed meanwhile moves to Done.
    QList<Task> next = c.tasks;
    next.append(scopeTestTask(u"s:9"_s, u"DONE"_s));
    feedScope(next);
    EXPECT_FALSE(list->doneCollapsed());
    EXPECT_EQ(scopeListKeys(list).last(), u"task-row-s:9"_s);
  }
}

TEST_F(ScopeTasksScreenTest, WhatTheScreenOffersFollowsTheCreateRightAndTheScopeType) {
  struct Case {
    QString scopeType;
    bool canCreate;
    QString emptyTitle;
    bool offersCreate;
  };
  const std::vector<Case> cases = {
      {u"GROUP"_s, true, u"This group has no tasks yet"_s, true},
      {u"MINISTRY"_s, true, u"This ministry has no tasks yet"_s, true},
      {u"MINISTRY"_s, false, u"This ministry has no tasks yet"_s, false},
      {u"TEAM"_s, false, u"This group has no tasks yet"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.scopeType + (c.canCreate ? u" member"_s : u" guest"_s)).toStdString());
    scopeType_ = c.scopeType;
    ScopeTasksScreen* screen = openScope(c.canCreate);
    // Still loading: the empty state, with its button for a member.
    auto* empty = qobject_cast<TasksEmptyState*>(screen->list()->emptyState());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), c.emptyTitle);
    EXPECT_EQ(empty->actionButton() != nullptr, c.offersCreate);
    EXPECT_EQ(shown(u"scope-tasks-add"_s), c.offersCreate);
    EXPECT_EQ(screen->title(), u"Tasks"_s);
  }
}

TEST_F(ScopeTasksScreenTest, ATitleFromTheOpenerNamesTheScreen) {
  EXPECT_EQ(openScope(false, u"Youth band"_s)->title(), u"Youth band"_s);
  EXPECT_EQ(openScope(false, u""_s)->title(), u"Tasks"_s);
}

TEST_F(ScopeTasksScreenTest, OnlyTasksTheServerKnowsOpenTheirCard) {
  ScopeTasksScreen* screen = openScope(true);
  feedScope({scopeTestTask(u"l:5"_s, u"NEW"_s), scopeTestTask(u"s:3"_s, u"NEW"_s)});
  TaskListView* list = screen->list()->list();
  list->taskOpened(list->items()[0].row->task);
  foundation::testing::settleUi();
  EXPECT_EQ(router_->location(), u"/tasks"_s);
  list->taskOpened(list->items()[1].row->task);
  foundation::testing::settleUi();
  EXPECT_EQ(router_->location(), u"/tasks/3"_s);
}

TEST_F(ScopeTasksScreenTest, ThePersonScreenNotesConfidentialityOnlyBesideLinkedTasks) {
  start(true);
  auto* screen = place(new PersonTasksScreen(*container_, 77, std::nullopt, window_.get()));
  EXPECT_EQ(screen->title(), u"Person's tasks"_s);
  auto* empty = qobject_cast<TasksEmptyState*>(screen->list()->emptyState());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->title(), u"No linked tasks"_s);
  EXPECT_EQ(empty->actionButton(), nullptr);
  EXPECT_FALSE(shown(u"sectioned-task-list-note"_s));
  EXPECT_FALSE(shown(u"scope-tasks-add"_s));
  feedPerson({scopeTestTask(u"s:4"_s, u"NEW"_s)});
  EXPECT_TRUE(shown(u"sectioned-task-list-note"_s));
  EXPECT_EQ(scopeListKeys(screen->list()), (QStringList{u"task-row-s:4"_s}));
  feedPerson({});
  EXPECT_FALSE(shown(u"sectioned-task-list-note"_s));
}

TEST_F(ScopeTasksScreenTest, TheTaskLocationsBuildTheScopeAndPersonScreens) {
  start(true);
  AppScreenRegistry registry;
  registerTaskScopeScreens(registry);
  for (const QString& pattern :
       {u"/tasks/scope/ministry/:scopeId"_s, u"/tasks/scope/group/:scopeId"_s, u"/tasks/person/:personId"_s})
    EXPECT_TRUE(registry.hasScreen(pattern)) << pattern.toStdString();
  auto routes = withTaskScopePaneRoutes(tasksPaneRoutes(*container_), *container_);
  struct Case {
    QString location;
    std::any extra;
    QString objectName;  // empty: no screen
    QString title;
  };
  const std::vector<Case> cases = {
      {u"/tasks/scope/group/7"_s, std::any(u"Youth band"_s), u"scope-tasks"_s, u"Youth band"_s},
      {u"/tasks/scope/ministry/7"_s, std::any(42), u"scope-tasks"_s, u"Tasks"_s},
      {u"/tasks/person/77"_s, std::any(u"Anna"_s), u"person-tasks"_s, u"Anna"_s},
      {u"/tasks/person/77"_s, {}, u"person-tasks"_s, u"Person's tasks"_s},
      {u"/tasks/person/x1"_s, {}, QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    std::unique_ptr<QWidget> built(buildPaneRoute(*routes, c.location, c.extra));
    if (c.objectName.isEmpty()) {
      EXPECT_EQ(built, nullptr);
      continue;
    }
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->objectName(), c.objectName);
    auto* screen = qobject_cast<TaskContextListScreen*>(built.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), c.title);
  }
  std::unique_ptr<QWidget> ministry(buildPaneRoute(*routes, u"/tasks/scope/ministry/7"_s, {}));
  auto* scope = qobject_cast<ScopeTasksScreen*>(ministry.get());
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->scopeType(), u"MINISTRY"_s);
  EXPECT_EQ(scope->scopeId(), 7);
}

}  // namespace
}  // namespace halvoren
