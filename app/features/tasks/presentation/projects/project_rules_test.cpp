// The pure rules of the project screens: stage colours, progress and count texts in both languages, where a
// moved card goes and which column takes it, the stage order after a drag, the board's layout switch, the
// list tab's order, the projects tree's visible rows and the new-project form's labels.
#include "app/features/tasks/presentation/projects/board_moves.h"
#include "app/features/tasks/presentation/projects/project_people_labels.h"
#include "app/features/tasks/presentation/projects/project_progress_texts.h"
#include "app/features/tasks/presentation/projects/project_tree_rows.h"
#include "app/features/tasks/presentation/projects/stage_color.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

TasksStrings countsIn(const QString& language) { return lookupAppLocalizations(language); }
TasksProjectsStrings projectsIn(const QString& language) { return lookupAppLocalizations(language); }

TEST(StageColorTest, ReadsHueNamesAndHexCodesAndFallsBackToTheSecondaryLabel) {
  for (const HalvorenTheme& theme : {HalvorenTheme::light(), HalvorenTheme::dark()}) {
    const KitPalette k = *theme.kitPalette;
    struct Case {
      std::optional<QString> stored;
      QColor expected;
    };
    const std::vector<Case> cases = {
        {u"Grey "_s, k.gray},
        {u"gray"_s, k.gray},
        {u"  TEAL"_s, k.teal},
        {u"mint"_s, k.mint},
        {u"brown"_s, k.brown},
        {u"#00FF00"_s, QColor(0, 255, 0, 255)},
        {u"3a7bd5"_s, QColor(0x3A, 0x7B, 0xD5, 255)},
        {u" #3A7BD5 "_s, QColor(0x3A, 0x7B, 0xD5, 255)},
        {u"#803A7BD5"_s, QColor(0x3A, 0x7B, 0xD5, 0x80)},
        {u"#FFF"_s, k.labelSecondary},
        {u"#12345"_s, k.labelSecondary},
        {u"#GG0000"_s, k.labelSecondary},
        {u"#+12345"_s, k.labelSecondary},
        {u"lavender"_s, k.labelSecondary},
        {u""_s, k.labelSecondary},
        {std::nullopt, k.labelSecondary},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(StageColor::resolve(k, c.stored).rgba(), c.expected.rgba())
          << c.stored.value_or(u"<none>"_s).toStdString();
    }
  }
  EXPECT_EQ(StageColor::pickerNames().size(), 10);
  EXPECT_EQ(StageColor::pickerNames().first(), u"gray"_s);
}

TEST(ProjectProgressTextTest, PercentTasksAndOverdueInBothLanguages) {
  struct Case {
    ProjectProgress progress;
    QString language;
    QString overview;
    QString countLine;
  };
  const std::vector<Case> cases = {
      {{5, 2, 1}, u"en"_s, u"40% · 5 tasks · 1 overdue"_s, u"5 tasks · 1 overdue"_s},
      {{5, 2, 1}, u"ru"_s, u"40% · 5 задач · 1 просрочена"_s, u"5 задач · 1 просрочена"_s},
      {{0, 0, 0}, u"en"_s, u"0% · 0 tasks"_s, u"0 tasks"_s},
      {{0, 0, 0}, u"ru"_s, u"0% · 0 задач"_s, u"0 задач"_s},
      {{1, 1, 0}, u"en"_s, u"100% · 1 task"_s, u"1 task"_s},
      {{3, 1, 0}, u"en"_s, u"33% · 3 tasks"_s, u"3 tasks"_s},
      {{3, 2, 0}, u"en"_s, u"67% · 3 tasks"_s, u"3 tasks"_s},
      {{8, 3, 0}, u"en"_s, u"38% · 8 tasks"_s, u"8 tasks"_s},                          // 37.5 goes up
      {{8, 1, 1}, u"en"_s, u"13% · 8 tasks · 1 overdue"_s, u"8 tasks · 1 overdue"_s},  // 12.5 goes up
      {{2, 0, 2}, u"ru"_s, u"0% · 2 задачи · 2 просрочены"_s, u"2 задачи · 2 просрочены"_s},
      {{21, 0, 5}, u"ru"_s, u"0% · 21 задача · 5 просрочено"_s, u"21 задача · 5 просрочено"_s},
      {{12, 6, 11}, u"ru"_s, u"50% · 12 задач · 11 просрочено"_s, u"12 задач · 11 просрочено"_s},
      {{4, 4, 3}, u"en"_s, u"100% · 4 tasks · 3 overdue"_s, u"4 tasks · 3 overdue"_s},
  };
  for (const Case& c : cases) {
    const auto counts = countsIn(c.language);
    EXPECT_EQ(projectOverviewProgressText(counts, projectsIn(c.language), c.progress), c.overview);
    EXPECT_EQ(projectCountLine(counts, c.progress), c.countLine);
  }
  EXPECT_DOUBLE_EQ(projectDoneFraction({8, 3, 0}), 0.375);
  EXPECT_DOUBLE_EQ(projectDoneFraction({0, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(projectDoneFraction({2, 5, 0}), 1.0);  // a done count above the total is held at the end
}

Task taskOf(QString key, std::optional<qint64> stage, std::optional<QString> rank = std::nullopt) {
  Task t;
  t.localKey = std::move(key);
  t.stageId = stage;
  t.boardRank = std::move(rank);
  t.status = u"NEW"_s;
  return t;
}

TaskStage stageOf(qint64 id, QString name, bool isDefault = false) {
  TaskStage s;
  s.id = id;
  s.name = std::move(name);
  s.isDefault = isDefault;
  return s;
}

TEST(BoardRulesTest, RankFollowsTheTargetColumnsLastCard) {
  const Task moved = taskOf(u"s:1"_s, 10, u"V"_s);
  struct Case {
    const char* name;
    QList<Task> targetTasks;
    std::optional<QString> rank;
  };
  const std::vector<Case> cases = {
      {"empty column", {}, u"V"_s},
      {"after V", {taskOf(u"s:2"_s, 20, u"V"_s)}, u"l"_s},
      {"after z", {taskOf(u"s:2"_s, 20, u"V"_s), taskOf(u"s:3"_s, 20, u"z"_s)}, u"zV"_s},
      {"last card has no rank", {taskOf(u"s:2"_s, 20, u"l"_s), taskOf(u"s:3"_s, 20)}, u"V"_s},
      {"the moved card itself is left out",
       {taskOf(u"s:2"_s, 20, u"V"_s), taskOf(u"s:1"_s, 20, u"l"_s)},
       u"l"_s},
      {"last rank ends in the lowest digit", {taskOf(u"s:2"_s, 20, u"V0"_s)}, std::nullopt},
      {"last rank starts with a foreign character", {taskOf(u"s:2"_s, 20, u"-V"_s)}, std::nullopt},
  };
  for (const Case& c : cases) {
    KanbanBoard board;
    board.columns = {KanbanColumn{stageOf(10, u"To do"_s), {moved}},
                     KanbanColumn{stageOf(20, u"Doing"_s), c.targetTasks}};
    EXPECT_EQ(boardRankFor(board, 20, moved), c.rank) << c.name;
  }
  // A stage the board does not have: the first column is the target.
  KanbanBoard board;
  board.columns = {KanbanColumn{stageOf(10, u"To do"_s), {taskOf(u"s:5"_s, 10, u"V"_s)}}};
  EXPECT_EQ(boardRankFor(board, 99, moved), u"l"_s);
}

TEST(BoardRulesTest, AColumnRefusesTheCardsOwnStageAndTheFirstForAStrayCard) {
  KanbanBoard board;
  board.columns = {KanbanColumn{stageOf(10, u"Ideas"_s), {}}, KanbanColumn{stageOf(20, u"Doing"_s, true), {}},
                   KanbanColumn{stageOf(30, u"Done"_s), {}}};
  struct Case {
    const char* name;
    std::optional<qint64> stage;
    qint64 column;
    bool accepts;
  };
  const std::vector<Case> cases = {
      {"own column", 20, 20, false},
      {"another column", 20, 30, true},
      {"first column, own", 10, 10, false},
      {"no stage: first column", std::nullopt, 10, false},
      {"no stage: the default column it shows in", std::nullopt, 20, true},
      {"unknown stage: first column", 77, 10, false},
      {"unknown stage: the last column", 77, 30, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boardAcceptsDrop(board, c.column, taskOf(u"s:1"_s, c.stage)), c.accepts) << c.name;
  }
}

TEST(BoardRulesTest, StageOrderAfterADragCountsTheOldSlot) {
  const QList<qint64> ids = {1, 2, 3, 4};
  struct Case {
    int from, to;
    QList<qint64> expected;
  };
  const std::vector<Case> cases = {
      {0, 3, {2, 3, 1, 4}}, {3, 0, {4, 1, 2, 3}}, {0, 4, {2, 3, 4, 1}}, {1, 1, {1, 2, 3, 4}},
      {1, 2, {1, 2, 3, 4}}, {2, 1, {1, 3, 2, 4}}, {9, 0, {1, 2, 3, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reorderedStageIds(ids, c.from, c.to), c.expected) << c.from << "->" << c.to;
}

TEST(BoardRulesTest, WideLayoutFrom720Px) {
  EXPECT_TRUE(isWideBoard(720.0));
  EXPECT_TRUE(isWideBoard(1200.0));
  EXPECT_FALSE(isWideBoard(719.9));
  EXPECT_FALSE(isWideBoard(360.0));
}

TEST(BoardRulesTest, ListTabOrdersByDueThenLocalKey) {
  Task early = taskOf(u"s:9"_s, 10), late = taskOf(u"s:1"_s, 20), sameA = taskOf(u"s:3"_s, 10),
       sameB = taskOf(u"s:2"_s, 20), none1 = taskOf(u"s:8"_s, 10), none2 = taskOf(u"l:x"_s, 20);
  early.dueAt = DateTime::local(2026, 12, 1, 9);
  late.dueAt = DateTime::local(2026, 12, 9, 9);
  sameA.dueAt = DateTime::local(2026, 12, 5, 18);
  sameB.dueAt = sameA.dueAt;  // the same instant: the local keys decide
  KanbanBoard board;
  board.columns = {KanbanColumn{stageOf(10, u"A"_s), {none1, sameA, early}},
                   KanbanColumn{stageOf(20, u"B"_s), {late, none2, sameB}}};
  QStringList keys;
  for (const Task& t : projectListTasks(board)) keys << t.localKey;
  EXPECT_EQ(keys, (QStringList{u"s:9"_s, u"s:2"_s, u"s:3"_s, u"s:1"_s, u"l:x"_s, u"s:8"_s}));
}

ProjectTreeNode nodeOf(qint64 id, int depth, QList<ProjectTreeNode> children = {}) {
  ProjectTreeNode n;
  n.project.id = id;
  n.project.name = QString::number(id);
  n.depth = depth;
  n.children = std::move(children);
  return n;
}

TEST(ProjectTreeRowsTest, CollapsingHidesTheSubtreeAndExpandingRestoresIt) {
  // A (1) > B (2) > C (3); D (4) a second root.
  const QList<ProjectTreeNode> tree = {nodeOf(1, 0, {nodeOf(2, 1, {nodeOf(3, 2)})}), nodeOf(4, 0)};
  const auto ids = [&](const QSet<qint64>& collapsed) {
    QList<qint64> out;
    for (const ProjectTreeNode* n : flattenProjectTree(tree, collapsed)) out << n->project.id;
    return out;
  };
  EXPECT_EQ(ids({}), (QList<qint64>{1, 2, 3, 4}));
  EXPECT_EQ(ids({2}), (QList<qint64>{1, 2, 4}));
  EXPECT_EQ(ids({1, 2}), (QList<qint64>{1, 4}));
  EXPECT_EQ(ids({2, 99}), (QList<qint64>{1, 2, 4}));  // a project that left the tree changes nothing
}

TEST(ProjectPeopleLabelsTest, LeadMembersAndDates) {
  const auto en = projectsIn(u"en"_s);
  const auto ru = projectsIn(u"ru"_s);
  const QHash<qint64, PickerPerson> people = {{5, PickerPerson{.id = 5, .name = u"Anna Petrova"_s}},
                                              {9, PickerPerson{.id = 9, .name = u"Me Myself"_s}}};
  struct Case {
    std::optional<qint64> chosen, current;
    QString expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, u"You"_s},
      {std::nullopt, 9, u"Me Myself"_s},
      {std::nullopt, 12, u"You"_s},
      {5, 9, u"Anna Petrova"_s},
      {77, 9, u"Member #77"_s},
      {12, 12, u"You"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(projectLeadLabel(en, people, c.chosen, c.current), c.expected);
  EXPECT_EQ(projectLeadLabel(ru, people, 77, 9), u"Участник #77"_s);
  EXPECT_EQ(projectPersonName(en, people, 5), u"Anna Petrova"_s);
  EXPECT_EQ(projectPersonName(ru, people, 31), u"Участник #31"_s);

  EXPECT_EQ(projectMembersLabel(en, countsIn(u"en"_s), 0), u"None"_s);
  EXPECT_EQ(projectMembersLabel(en, countsIn(u"en"_s), 1), u"1 member"_s);
  EXPECT_EQ(projectMembersLabel(en, countsIn(u"en"_s), 3), u"3 members"_s);
  EXPECT_EQ(projectMembersLabel(ru, countsIn(u"ru"_s), 0), u"Нет"_s);
  EXPECT_EQ(projectMembersLabel(ru, countsIn(u"ru"_s), 2), u"2 участника"_s);
  EXPECT_EQ(projectMembersLabel(ru, countsIn(u"ru"_s), 5), u"5 участников"_s);
  EXPECT_EQ(projectMembersLabel(ru, countsIn(u"ru"_s), 21), u"21 участник"_s);

  const auto start = DateTime::local(2026, 3, 5), due = DateTime::local(2026, 4, 12);
  EXPECT_EQ(projectDateRange(en, u"en"_s, start, due), u"Mar 5, 2026 — Apr 12, 2026"_s);
  EXPECT_EQ(projectDateRange(en, u"en"_s, std::nullopt, due), u"Apr 12, 2026"_s);
  EXPECT_EQ(projectDateRange(en, u"en"_s, start, std::nullopt), u"Mar 5, 2026"_s);
  EXPECT_EQ(projectDateRange(ru, u"ru"_s, std::nullopt, std::nullopt), u"Не задано"_s);

  // The pickers: from 1 January of last year to 1 January five years on, whatever the day.
  for (const DateTime& now : {DateTime::local(2026, 3, 14, 10), DateTime::local(2026, 1, 1, 0),
                              DateTime::local(2026, 12, 31, 23, 59)}) {
    const ProjectDateBounds bounds = projectDateBounds(now);
    EXPECT_EQ(bounds.earliest, DateTime::local(2025, 1, 1));
    EXPECT_EQ(bounds.latest, DateTime::local(2031, 1, 1));
  }
}

}  // namespace
}  // namespace halvoren
