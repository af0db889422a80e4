// The tasks section of a group or ministry screen: its counts, rows and buttons by the scope's tasks and the
// create right, overdue following the task clock, and where its taps lead.
#include "app/features/tasks/presentation/scopes/scope_tasks_section.h"

#include "app/features/tasks/presentation/scopes/scope_tasks_screen.h"
#include "app/features/tasks/presentation/scopes/scope_tasks_test_support.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_create_sheet.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::scopeTestTask;

class ScopeTasksSectionTest : public testing::ScopeTasksTest {
 protected:
  ScopeTasksSection* openSection(bool canCreate) {
    start(canCreate);
    return place(new ScopeTasksSection(*container_, scopeType_, 7, u"Youth band"_s, window_.get()));
  }
  QStringList rowKeys() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList keys;
    for (auto* line : window_->findChildren<TaskCardLine*>()) {
      if (line->objectName().startsWith(u"scope-tasks-section-"_s) && line->isVisibleTo(window_.get()))
        keys << line->objectName().mid(QStringLiteral("scope-tasks-section-").size());
    }
    return keys;
  }
};

TEST_F(ScopeTasksSectionTest, CountsRowsAndButtonsFollowTheTasksAndTheCreateRight) {
  const foundation::DateTime yesterday = now_ - std::chrono::hours(24);
  const foundation::DateTime tomorrow = now_ + std::chrono::hours(24);
  QList<Task> five;
  for (int i = 1; i <= 5; ++i)
    five << scopeTestTask(u"s:"_s + QString::number(i), u"NEW"_s, i <= 2 ? yesterday : tomorrow);
  const QList<Task> three = five.mid(2);
  struct Case {
    const char* name;
    QList<Task> tasks;
    bool canCreate;
    bool hidden;
    QString header;
    QString overdue;
    QStringList rows;
  };
  const std::vector<Case> cases = {
      {"five open, two overdue",
       five,
       true,
       false,
       u"TASKS · 5"_s,
       u"2 overdue"_s,
       {u"row-s:1"_s, u"row-s:2"_s, u"row-s:3"_s, u"all"_s, u"add"_s}},
      {"exactly three",
       three,
       true,
       false,
       u"TASKS · 3"_s,
       QString(),
       {u"row-s:3"_s, u"row-s:4"_s, u"row-s:5"_s, u"add"_s}},
      {"nothing, guest", {}, false, true, u"TASKS"_s, QString(), {}},
      {"nothing, member", {}, true, false, u"TASKS"_s, QString(), {u"add"_s}},
      {"only done, guest",
       {scopeTestTask(u"s:8"_s, u"DONE"_s, yesterday)},
       false,
       false,
       u"TASKS"_s,
       QString(),
       {}},
      {"done left out",
       {scopeTestTask(u"s:8"_s, u"DONE"_s, yesterday), five[2]},
       false,
       false,
       u"TASKS · 1"_s,
       QString(),
       {u"row-s:3"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeTasksSection* section = openSection(c.canCreate);
    feedScope(c.tasks);
    EXPECT_EQ(section->isVisibleTo(window_.get()), !c.hidden);
    EXPECT_EQ(section->headerText(), c.header);
    EXPECT_EQ(section->overdueText(), c.overdue);
    EXPECT_EQ(rowKeys(), c.rows);
    EXPECT_EQ(shown(u"scope-tasks-section-header"_s), !c.hidden);
  }
}

TEST_F(ScopeTasksSectionTest, ATaskTurnsOverdueAtTheNextTickOfTheTaskClock) {
  ScopeTasksSection* section = openSection(false);
  const Task soon = scopeTestTask(u"s:1"_s, u"NEW"_s, now_ + std::chrono::seconds(60));
  tickClock(now_);
  feedScope({soon});
  EXPECT_EQ(section->overdueText(), QString());
  EXPECT_FALSE(section->isOverdue(soon));
  EXPECT_EQ(find<TaskCardLine>(u"scope-tasks-section-row-s:1"_s)->iconColor(),
            taskLabelSecondary(window_.get()));
  tickClock(now_ + std::chrono::seconds(61));
  EXPECT_EQ(section->overdueText(), u"1 overdue"_s);
  EXPECT_TRUE(section->isOverdue(soon));
  EXPECT_EQ(find<TaskCardLine>(u"scope-tasks-section-row-s:1"_s)->iconColor(), taskDanger(window_.get()));
}

TEST_F(ScopeTasksSectionTest, TapsPushTheScopeListWithItsNameAndTheTaskCards) {
  struct Case {
    QString scopeType;
    QString key;
    QString location;
    QString extra;
  };
  const std::vector<Case> cases = {
      {u"GROUP"_s, u"scope-tasks-section-header"_s, u"/tasks/scope/group/7"_s, u"Youth band"_s},
      {u"MINISTRY"_s, u"scope-tasks-section-header"_s, u"/tasks/scope/ministry/7"_s, u"Youth band"_s},
      {u"MINISTRY"_s, u"scope-tasks-section-all"_s, u"/tasks/scope/ministry/7"_s, u"Youth band"_s},
      {u"GROUP"_s, u"scope-tasks-section-row-s:2"_s, u"/tasks/2"_s, u"<none>"_s},
      // A task created on this device and not confirmed yet does not open.
      {u"GROUP"_s, u"scope-tasks-section-row-l:1"_s, u"/tasks"_s, u"<none>"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    scopeType_ = c.scopeType;
    openSection(true);
    QList<Task> tasks = {scopeTestTask(u"l:1"_s, u"NEW"_s)};
    for (int i = 2; i <= 5; ++i) tasks << scopeTestTask(u"s:"_s + QString::number(i), u"NEW"_s);
    feedScope(tasks);
    click(c.key);
    EXPECT_EQ(router_->location(), c.location);
    EXPECT_EQ(topExtraText(), c.extra);
  }
}

TEST_F(ScopeTasksSectionTest, TheTaskRowAndTheScreensNewTaskOpenTheCreateSheetForTheScope) {
  struct Case {
    QString scopeType;
    bool screen;
    QString key;
  };
  const std::vector<Case> cases = {
      {u"MINISTRY"_s, false, u"scope-tasks-section-add"_s},
      {u"GROUP"_s, true, u"scope-tasks-add"_s},
      {u"MINISTRY"_s, true, u"tasks-empty-action"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    scopeType_ = c.scopeType;
    if (c.screen) {
      start(true);
      place(new ScopeTasksScreen(*container_, scopeType_, 7, std::nullopt, window_.get()));
    } else {
      openSection(true);
    }
    click(c.key);
    auto* sheet = find<TaskCreateSheet>(u"task-quick-add"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->draft().scopeType, c.scopeType);
    EXPECT_EQ(sheet->draft().scopeId, 7);
    EXPECT_EQ(router_->location(), u"/tasks"_s) << "the sheet opens over the screen";
  }
}

}  // namespace
}  // namespace halvoren
