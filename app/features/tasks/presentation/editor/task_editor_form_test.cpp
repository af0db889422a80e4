// The task editor's rules without its widgets: what an edit sends (only changed keys, explicit clears),
// how a draft and a stored task fill the form, what a create and a preset saved from the form carry, and
// the row texts.
#include "app/features/tasks/presentation/editor/task_editor_form.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

TaskDetail storedTask() {
  TaskDetail t;
  t.localKey = u"s:42"_s;
  t.serverId = 42;
  t.title = u"Prepare the hall"_s;
  t.description = u"Chairs in rows"_s;
  t.priority = u"NORMAL"_s;
  t.dueAt = DateTime::local(2026, 12, 17, 18);
  t.assigneeId = 42;
  t.projectId = 5;
  t.tagIds = {1, 2};
  return t;
}

TaskParticipantEntity participant(qint64 userId, QString role) {
  TaskParticipantEntity p;
  p.userId = userId;
  p.role = std::move(role);
  return p;
}

TaskEditorForm filledForm() {
  return TaskEditorForm::fromTask(
      storedTask(), {participant(42, u"ASSIGNEE"_s), participant(17, u"CO_EXECUTOR"_s)},
      QHash<qint64, QString>{{5, u"Christmas"_s}}, [](const DateTime&) { return u"Thu, Dec 17, 18:00"_s; });
}

TEST(TaskEditorFormTest, AnEditSendsOnlyTheKeysThatChanged) {
  struct Case {
    const char* name;
    std::function<void(TaskEditorForm&)> edit;
    const char* patch;
  };
  const std::vector<Case> cases = {
      {"nothing", [](TaskEditorForm&) {}, "{}"},
      {"spaces around the same title", [](TaskEditorForm& f) { f.title = u"  Prepare the hall "_s; }, "{}"},
      {"a new title, trimmed", [](TaskEditorForm& f) { f.title = u" Set up "_s; }, R"({"title":"Set up"})"},
      {"an emptied description is an empty text", [](TaskEditorForm& f) { f.description = u"  "_s; },
       R"({"description":""})"},
      {"priority", [](TaskEditorForm& f) { f.priority = u"HIGH"_s; }, R"({"priority":"HIGH"})"},
      {"a new due moment in UTC with milliseconds",
       [](TaskEditorForm& f) { f.dueAt = DateTime::utc(2026, 12, 20, 15, 30); },
       R"({"dueAt":"2026-12-20T15:30:00.000Z"})"},
      {"the same due moment written in UTC", [](TaskEditorForm& f) { f.dueAt = f.dueAt->toUtc(); }, "{}"},
      {"a removed due date is an explicit null", [](TaskEditorForm& f) { f.dueAt.reset(); },
       R"({"dueAt":null})"},
      {"another project", [](TaskEditorForm& f) { f.projectId = 9; }, R"({"projectId":9})"},
      {"no project any more", [](TaskEditorForm& f) { f.projectId.reset(); }, R"({"projectId":null})"},
      {"the two switches",
       [](TaskEditorForm& f) {
         f.needsAcceptance = true;
         f.isConfidential = true;
       },
       R"({"needsAcceptance":true,"isConfidential":true})"},
      {"several keys keep their order",
       [](TaskEditorForm& f) {
         f.isConfidential = true;
         f.title = u"B"_s;
         f.projectId = 3;
       },
       R"({"title":"B","projectId":3,"isConfidential":true})"},
      // People and tags travel in their own calls, never in the patch.
      {"helpers, watchers and tags",
       [](TaskEditorForm& f) {
         f.helperIds = {23};
         f.watcherIds = {31};
         f.tagIds = {3};
       },
       "{}"},
  };
  const TaskEditorForm seeded = filledForm();
  const TaskEditorSeed seed = TaskEditorSeed::of(seeded);
  for (const Case& c : cases) {
    TaskEditorForm edited = seeded;
    c.edit(edited);
    EXPECT_EQ(foundation::dumpJson(taskEditorPatch(edited, seed)), QByteArray(c.patch)) << c.name;
  }
}

TEST(TaskEditorFormTest, AStoredTaskFillsTheFormWithItsPeopleInListOrder) {
  const TaskDetail task = storedTask();
  const QList<TaskParticipantEntity> people = {
      participant(42, u"CREATOR"_s),     participant(23, u"OBSERVER"_s),    participant(17, u"CO_EXECUTOR"_s),
      participant(55, u"CO_EXECUTOR"_s), participant(17, u"CO_EXECUTOR"_s), participant(31, u"OBSERVER"_s)};
  const TaskEditorForm form =
      TaskEditorForm::fromTask(task, people, std::nullopt, [](const DateTime&) { return u"due"_s; });
  EXPECT_EQ(form.helperIds, (QList<qint64>{17, 55}));
  EXPECT_EQ(form.watcherIds, (QList<qint64>{23, 31}));
  EXPECT_EQ(form.assignee, (PickerPerson{.id = 42}));
  EXPECT_EQ(form.dueLabel, u"due"_s);
  EXPECT_EQ(form.projectName, std::nullopt) << "names not read yet";
  TaskDetail bare = task;
  bare.description.reset();
  bare.dueAt.reset();
  const TaskEditorForm bareForm =
      TaskEditorForm::fromTask(bare, {}, std::nullopt, [](const DateTime&) { return u"due"_s; });
  EXPECT_EQ(bareForm.description, QString());
  EXPECT_EQ(bareForm.dueLabel, std::nullopt);
}

TEST(TaskEditorFormTest, ADraftFillsTheFormAndDecidesWhetherTheOptionsShowAtOnce) {
  struct Case {
    const char* name;
    TaskEditorDraft draft;
    bool optionsShown;
  };
  const std::vector<Case> cases = {
      {"title only", {.title = u"Chairs"_s}, false},
      {"tags", {.title = u"Chairs"_s, .tagIds = {4}}, true},
      {"review", {.title = u"Chairs"_s, .needsAcceptance = true}, true},
      {"high priority", {.title = u"Chairs"_s, .priority = u"HIGH"_s}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskEditorShowsOptionsAtStart(TaskEditorForm::fromDraft(c.draft)), c.optionsShown) << c.name;
  }
  const TaskEditorForm form = TaskEditorForm::fromDraft(
      {.title = u"Chairs"_s, .assigneeId = 17, .checklist = {u"a"_s, u"b"_s}, .tagIds = {4, 4, 2}});
  EXPECT_EQ(form.priority, u"NORMAL"_s) << "a draft without a priority means normal";
  EXPECT_EQ(form.description, QString());
  EXPECT_EQ(form.assignee, (PickerPerson{.id = 17, .name = QString()}));
  EXPECT_EQ(form.checklist, (QList<QString>{u"a"_s, u"b"_s}));
  EXPECT_EQ(form.tagIds, (QList<qint64>{4, 2}));
}

TEST(TaskEditorFormTest, ACreateCarriesTrimmedTextsAndLeavesNormalPriorityOut) {
  TaskEditorForm form;
  form.title = u"  Chairs  "_s;
  form.description = u"   "_s;
  form.helperIds = {23, 17};
  form.watcherIds = {31};
  TaskCreation c = taskEditorCreation(form, u"GROUP"_s, 8);
  EXPECT_EQ(c.title, u"Chairs"_s);
  EXPECT_EQ(c.description, std::nullopt);
  EXPECT_EQ(c.priority, std::nullopt);
  EXPECT_EQ(c.assigneeId, std::nullopt) << "the outbox makes the user the assignee";
  EXPECT_EQ(c.coExecutorIds, (QList<qint64>{23, 17}));
  EXPECT_EQ(c.observerIds, (QList<qint64>{31}));
  EXPECT_EQ(c.scopeType, u"GROUP"_s);
  EXPECT_EQ(c.scopeId, 8);
  form.priority = u"LOW"_s;
  EXPECT_EQ(taskEditorCreation(form, std::nullopt, std::nullopt).priority, u"LOW"_s);
}

TEST(TaskEditorFormTest, TextLeftInTheChecklistInputIsSavedAsTheLastItem) {
  EXPECT_EQ(taskEditorChecklistToSave({u"a"_s}, u"  b "_s), (QList<QString>{u"a"_s, u"b"_s}));
  EXPECT_EQ(taskEditorChecklistToSave({u"a"_s}, u"   "_s), (QList<QString>{u"a"_s}));
  EXPECT_EQ(taskEditorChecklistToSave({}, QString()), QList<QString>());
}

TEST(TaskEditorFormTest, APresetFromTheFormCountsWholeDaysToTheDueDate) {
  const DateTime now = DateTime::local(2026, 12, 16, 15, 0);
  struct Case {
    std::optional<DateTime> due;
    std::optional<qint64> offset;
  };
  const std::vector<Case> cases = {{std::nullopt, std::nullopt},
                                   {DateTime::local(2026, 12, 16, 9, 0), 1440},
                                   {DateTime::local(2026, 12, 10, 9, 0), 1440},
                                   {DateTime::local(2026, 12, 19, 18, 0), 4320}};
  TaskEditorForm form;
  form.description = u" Notes "_s;
  form.priority = u"NORMAL"_s;
  form.isConfidential = true;
  form.helperIds = {17};
  form.checklist = {u"a"_s};
  form.tagIds = {2, 1};
  form.assignee = PickerPerson{.id = 23};
  for (const Case& c : cases) {
    form.dueAt = c.due;
    const TaskPresetDraft d = taskEditorPresetDraft(form, u"Sunday"_s, now);
    EXPECT_EQ(d.dueOffsetMinutes, c.offset);
    EXPECT_EQ(d.title, u"Sunday"_s);
    EXPECT_EQ(d.description, u"Notes"_s);
    EXPECT_EQ(d.priority, u"NORMAL"_s);
    EXPECT_EQ(d.fixedAssigneeId, 23);
    EXPECT_TRUE(d.checklist.isEmpty()) << "the editor's checklist is not carried over";
    EXPECT_EQ(d.tagIds, (QList<qint64>{2, 1}));
  }
}

TEST(TaskEditorFormTest, RowTextsFallBackStepByStep) {
  const TasksEditorStrings en = lookupAppLocalizations(u"en"_s);
  const QHash<qint64, PickerPerson> directory = {{17, {.id = 17, .name = u"Anna"_s}},
                                                 {23, {.id = 23, .name = u"Boris"_s}},
                                                 {31, {.id = 31, .name = u"Clara"_s}}};
  EXPECT_EQ(taskEditorAssigneeLabel(en, std::nullopt, directory), u"Unassigned"_s);
  EXPECT_EQ(taskEditorAssigneeLabel(en, PickerPerson{.id = 17, .name = u"Old"_s}, directory), u"Anna"_s);
  EXPECT_EQ(taskEditorAssigneeLabel(en, PickerPerson{.id = 9, .name = u"Ivan"_s}, directory), u"Ivan"_s);
  EXPECT_EQ(taskEditorAssigneeLabel(en, PickerPerson{.id = 9}, directory), u"#9"_s);
  EXPECT_EQ(taskEditorDueLabel(en, std::nullopt), u"No due date"_s);

  const QHash<qint64, QString> names = {{5, u"Christmas"_s}};
  EXPECT_EQ(taskEditorProjectLabel(en, std::nullopt, std::nullopt, names), u"No project"_s);
  EXPECT_EQ(taskEditorProjectLabel(en, 5, u"Old"_s, names), u"Christmas"_s);
  EXPECT_EQ(taskEditorProjectLabel(en, 6, u"Easter"_s, names), u"Easter"_s);
  EXPECT_EQ(taskEditorProjectLabel(en, 6, std::nullopt, std::nullopt), u"\u2026"_s);
  EXPECT_EQ(taskEditorProjectLabel(en, 6, std::nullopt, names), u"Project unavailable"_s);

  EXPECT_EQ(taskEditorPeopleLabel(en, {}, directory), u"None"_s);
  EXPECT_EQ(taskEditorPeopleLabel(en, {31, 99, 17, 23}, directory), u"Clara, #99, Anna"_s)
      << "three names at most, the fourth not counted";
}

TEST(TaskEditorFormTest, SetsCompareWithoutOrder) {
  EXPECT_TRUE(taskEditorSameIds({1, 2, 3}, {3, 1, 2}));
  EXPECT_FALSE(taskEditorSameIds({1, 2}, {1, 2, 3}));
  EXPECT_FALSE(taskEditorSameIds({1, 2}, {1, 3}));
  EXPECT_TRUE(taskEditorSameIds({}, {}));
}

}  // namespace
}  // namespace halvoren
