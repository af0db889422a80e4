#include "app/features/tasks/domain/kanban_board.h"
#include "app/features/tasks/domain/project_progress.h"
#include "app/features/tasks/domain/project_tree.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

TaskProject project(qint64 id, const char* name, std::optional<qint64> parent = std::nullopt) {
  TaskProject p;
  p.id = id;
  p.name = QString::fromUtf8(name);
  p.parentId = parent;
  return p;
}

const DateTime now = DateTime::utc(2026, 1, 2, 10);
const qint64 yesterday = DateTime::utc(2026, 1, 1, 10).millisecondsSinceEpoch();

TEST(ProjectReadModelsTest, TheBoardPutsStagelessAndStrayTasksInTheDefaultColumn) {
  auto stage = [](qint64 id, bool isDefault) {
    TaskStage s;
    s.id = id;
    s.isDefault = isDefault;
    return s;
  };
  auto task = [](const char* key, std::optional<qint64> stageId) {
    Task t;
    t.localKey = QString::fromLatin1(key);
    t.stageId = stageId;
    return t;
  };
  const QList<Task> tasks = {task("t1", 1), task("t2", std::nullopt), task("t3", 99), task("t4", 2)};
  auto columns = [](const KanbanBoard& board) {
    QStringList out;
    for (const auto& c : board.columns) {
      QStringList keys;
      for (const Task& t : c.tasks) keys.append(t.localKey);
      out.append(QString::number(c.stage.id) + u':' + keys.join(u','));
    }
    return out;
  };
  EXPECT_EQ(columns(buildBoard({stage(1, false), stage(2, true)}, tasks)),
            (QStringList{u"1:t1"_s, u"2:t2,t3,t4"_s}));
  EXPECT_EQ(columns(buildBoard({stage(1, false), stage(2, false)}, tasks)),
            (QStringList{u"1:t1,t2,t3"_s, u"2:t4"_s}));
  EXPECT_TRUE(buildBoard({}, tasks).columns.isEmpty());
}

TEST(ProjectReadModelsTest, ProgressRollsUpThroughSubProjectsAndSurvivesACycle) {
  // Project 1 has one task without a due date; children 2 and 3 each one DONE task due in the past and one
  // overdue task.
  const QList<TaskProject> projects = {project(1, "Root"), project(2, "A", 1), project(3, "B", 1),
                                       project(4, "Loop", 5), project(5, "Back", 4)};
  const QList<ProjectTaskStatRow> rows = {{1, u"NEW"_s, std::nullopt},      {2, u"DONE"_s, yesterday},
                                          {2, u"IN_PROGRESS"_s, yesterday}, {3, u"DONE"_s, yesterday},
                                          {3, u"NEW"_s, yesterday},         {5, u"NEW"_s, yesterday}};
  const auto direct = directProjectProgress(rows, now);
  EXPECT_EQ(direct.value(2), (ProjectProgress{2, 1, 1}));
  EXPECT_EQ(rolledProjectProgress(1, projects, direct), (ProjectProgress{5, 2, 2}));
  EXPECT_EQ(rolledProjectProgress(4, projects, direct), (ProjectProgress{1, 0, 1})) << "cycle 4 <-> 5";
  EXPECT_EQ(rolledProjectProgress(42, projects, direct), ProjectProgress{});
}

TEST(ProjectReadModelsTest, TheTreeSortsSiblingsByNameWithoutCaseThenByIdAndAdoptsOrphans) {
  const QList<TaskProject> projects = {
      project(7, "beta", 1),      project(9, "Alpha", 1),  project(3, "alpha", 1), project(1, "Parent"),
      project(20, "Orphan", 404), project(30, "Loop", 31), project(31, "Back", 30)};
  QHash<qint64, ProjectProgress> direct;
  direct.insert(3, {1, 1, 0});
  direct.insert(7, {2, 0, 1});
  direct.insert(1, {1, 0, 0});
  const auto tree = buildProjectTree(projects, direct);
  ASSERT_EQ(tree.size(), 2) << "the projects of a parent cycle hang below no root";
  EXPECT_EQ(tree[0].project.id, 20);
  EXPECT_EQ(tree[0].depth, 0);
  const ProjectTreeNode& parent = tree[1];
  QList<qint64> order;
  for (const auto& c : parent.children) {
    order.append(c.project.id);
    EXPECT_EQ(c.depth, 1);
  }
  EXPECT_EQ(order, (QList<qint64>{3, 9, 7}));
  EXPECT_EQ(parent.progress, (ProjectProgress{4, 1, 1}));
}

}  // namespace
}  // namespace halvoren
