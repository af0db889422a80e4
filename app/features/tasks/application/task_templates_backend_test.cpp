// ctest-label: realtime (loopback sockets and servers, on real time)
// Presets and duties through the client's template adapter against the local test backend: the two kinds
// kept apart, a patch that clears fields, and duties that hand their runs to the pool in turn, both when
// run at once and when the backend's clock reaches their time.
#include "app/features/tasks/data/task_templates_api.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "foundation/async/fake_clock.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::DateTime;
using foundation::testing::runTask;
using testing::BackendSession;
using testing::TestBackend;

constexpr qint64 kTemplateMaria = TestBackend::demoSecondUserId;
constexpr qint64 kTemplateJohn = 103;

QStringList titlesOf(const QList<api::TaskTemplateResponse>& templates) {
  QStringList titles;
  for (const auto& t : templates) titles.append(t.title);
  return titles;
}

class TaskTemplatesBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    ann_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
    maria_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone());
  }

  // The tasks a user's snapshot holds that came from the template, by assignee, in the order made.
  QList<api::TaskResponse> tasksMadeFrom(const BackendSession& session, qint64 templateId) {
    const TasksSyncPage page = runTask(TasksApi(session.client).syncPage(std::nullopt, std::nullopt));
    QList<api::TaskResponse> made;
    for (const auto& entry : page.page.tasks) {
      if (entry.task && entry.task->templateId == templateId) made.append(*entry.task);
    }
    return made;
  }

  static api::CreateTaskTemplateRequest dailyDuty(QString title, QList<qint64> pool) {
    api::CreateTaskTemplateRequest request;
    request.title = std::move(title);
    request.recurrence = api::TaskRecurrence{.preset = u"DAILY"_s, .atTime = u"07:15"_s};
    request.rotationMode = api::CreateTaskTemplateRequestRotationModeEnum::ROUND_ROBIN;
    request.executorUserIds = std::move(pool);
    request.checklist = QList<QString>{u"Keys"_s, u"Lights"_s};
    return request;
  }

  TaskTemplatesApi templates() const { return TaskTemplatesApi(ann_.client); }
  // Moves the backend's clock on; the sessions sign in again, as their tokens expired meanwhile.
  void advance(foundation::Duration by) {
    clock_->advance(by);
    ann_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
    maria_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone());
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::SystemClock realClock_;
  TestBackend backend_{*clock_};
  BackendSession ann_;
  BackendSession maria_;
};

TEST_F(TaskTemplatesBackendTest, PresetsAreCreatedChangedClearedAndDeletedApartFromDuties) {
  const TaskTemplatesApi api(ann_.client);
  const QStringList demoPresets = titlesOf(runTask(api.listTemplates(u"PRESET"_s)));
  EXPECT_EQ(demoPresets.size(), 2);
  const QStringList demoDuties = titlesOf(runTask(api.listTemplates(u"RECURRING"_s)));
  EXPECT_EQ(demoDuties.size(), 14);
  EXPECT_EQ(demoDuties.value(0), u"Sunday greeters / Встреча гостей в воскресенье"_s);

  api::CreateTaskTemplateRequest request;
  request.title = u"Set up the hall / Подготовить зал"_s;
  request.description = u"Before the concert"_s;
  request.dueOffsetMinutes = 1440;
  request.fixedAssigneeId = kTemplateMaria;
  request.checklist = QList<QString>{u"Chairs"_s, u"Sound"_s};
  const api::TaskTemplateResponse created = runTask(api.createTemplate(request));
  EXPECT_FALSE(created.recurrence);
  EXPECT_EQ(created.rotationMode, u"FIXED"_s);
  EXPECT_EQ(titlesOf(runTask(api.listTemplates(u"PRESET"_s))), demoPresets + QStringList{request.title});
  EXPECT_EQ(titlesOf(runTask(api.listTemplates(u"RECURRING"_s))), demoDuties) << "a preset listed as a duty";

  // A null clears; a typed change leaves what it does not name.
  const api::TaskTemplateResponse patched = runTask(api.patchTemplate(
      created.id,
      foundation::Json{{"description", ""}, {"dueOffsetMinutes", nullptr}, {"fixedAssigneeId", nullptr}}));
  EXPECT_EQ(patched.description, u""_s);
  EXPECT_FALSE(patched.dueOffsetMinutes);
  EXPECT_FALSE(patched.fixedAssigneeId);
  EXPECT_EQ(patched.checklist, request.checklist);
  api::UpdateTaskTemplateRequest rename;
  rename.title = u"Set up the big hall"_s;
  rename.priority = api::UpdateTaskTemplateRequestPriorityEnum::HIGH;
  const api::TaskTemplateResponse renamed = runTask(api.updateTemplate(created.id, rename));
  EXPECT_EQ(renamed.title, u"Set up the big hall"_s);
  EXPECT_EQ(renamed.priority, u"HIGH"_s);
  EXPECT_EQ(renamed.description, u""_s);
  EXPECT_EQ(runTask(api.getTemplate(created.id)), renamed);

  // A preset run makes one task now, for its author as it has no assignee any more.
  const api::TaskResponse made = runTask(api.runNow(created.id));
  EXPECT_EQ(made.templateId, created.id);
  EXPECT_EQ(made.assigneeId, ann_.userId);
  EXPECT_FALSE(made.dueAt) << "the offset was cleared";
  ASSERT_TRUE(made.checklist);
  EXPECT_EQ(made.checklist->size(), 2);

  runTask(api.deleteTemplate(created.id));
  EXPECT_EQ(titlesOf(runTask(api.listTemplates(u"PRESET"_s))), demoPresets);
  try {
    runTask(api.getTemplate(created.id));
    ADD_FAILURE() << "a deleted preset was read";
  } catch (const TasksException& e) {
    EXPECT_EQ(e.statusCode(), 404);
    EXPECT_EQ(e.code(), u"TASKS.TEMPLATE_NOT_FOUND"_s);
  }
  // A clearing null is refused where the field cannot be empty, and nothing changes.
  const qint64 demoPresetId = runTask(api.listTemplates(u"PRESET"_s)).first().id;
  EXPECT_THROW(runTask(api.patchTemplate(demoPresetId, foundation::Json{{"title", nullptr}})),
               TasksException);
  EXPECT_EQ(runTask(api.getTemplate(demoPresetId)).title, demoPresets.first());
}

TEST_F(TaskTemplatesBackendTest, TheDemoRotaIsADutyWhoseComingSundaysAreMadeInTurn) {
  const TaskTemplatesApi api(ann_.client);
  const QList<api::TaskTemplateResponse> duties = runTask(api.listTemplates(u"RECURRING"_s));
  ASSERT_EQ(duties.size(), 14) << "the greeters' rota among the church's weekly duties";
  const auto found = std::find_if(duties.begin(), duties.end(), [](const api::TaskTemplateResponse& t) {
    return t.title.startsWith(u"Sunday greeters"_s);
  });
  ASSERT_NE(found, duties.end());
  const api::TaskTemplateResponse greeters = *found;
  ASSERT_TRUE(greeters.recurrence);
  EXPECT_EQ(greeters.recurrence->preset, u"WEEKLY"_s);
  EXPECT_EQ(greeters.recurrence->byWeekday, QList<qint64>{7});
  EXPECT_EQ(greeters.lastRotationIdx, 1) << "two runs made ahead";
  ASSERT_TRUE(greeters.nextRunAt);
  EXPECT_EQ(greeters.nextRunAt->toLocal().weekday(), 7);

  const QList<api::TaskResponse> made = tasksMadeFrom(maria_, greeters.id);
  ASSERT_EQ(made.size(), 1) << "Maria sees her own turn only";
  ASSERT_TRUE(made.first().dueAt);
  const DateTime due = made.first().dueAt->toLocal();
  EXPECT_EQ(due.weekday(), 7);
  EXPECT_EQ(due.time(), QTime(9, 30));
  EXPECT_FALSE(due.isBefore(clock_->now()));
  EXPECT_EQ(*greeters.nextRunAt, due.addMicroseconds(14 * 24 * 3600 * qint64(1'000'000)).toUtc())
      << "the next run is the third Sunday (no clock change in the test's zone assumed)";
}

TEST_F(TaskTemplatesBackendTest, ADutyHandsItsRunsToThePoolInTurnAtOnceAndWhenItsTimeComes) {
  const api::TaskTemplateResponse duty = runTask(templates().createTemplate(
      dailyDuty(u"Open the building / Открыть здание"_s, {kTemplateMaria, kTemplateJohn})));
  ASSERT_TRUE(duty.nextRunAt);
  EXPECT_TRUE(duty.nextRunAt->isAfter(clock_->now()));
  EXPECT_EQ(duty.nextRunAt->toLocal().time(), QTime(7, 15));
  EXPECT_EQ(duty.executors.size(), 2);

  // Run at once: the next occurrence is made ahead, for the first of the pool.
  const api::TaskResponse first = runTask(templates().runNow(duty.id));
  EXPECT_EQ(first.assigneeId, kTemplateMaria);
  EXPECT_EQ(first.dueAt, duty.nextRunAt);
  const api::TaskTemplateResponse afterRun = runTask(templates().getTemplate(duty.id));
  EXPECT_EQ(afterRun.lastRotationIdx, 0);
  ASSERT_TRUE(afterRun.nextRunAt);
  EXPECT_EQ(afterRun.nextRunAt->toLocal().date(), duty.nextRunAt->toLocal().date().addDays(1));

  // John goes first from now on; the next turn is index 1 of the new pool: Maria again.
  const QList<api::TaskTemplateExecutorResponse> pool =
      runTask(templates().replaceExecutors(duty.id, {kTemplateJohn, kTemplateMaria}));
  ASSERT_EQ(pool.size(), 2);
  EXPECT_EQ(pool.at(0).userId, kTemplateJohn);
  EXPECT_EQ(pool.at(1).sortOrder, 1);

  // The backend runs the duty itself when its clock reaches the next run, once.
  const auto untilRun =
      std::chrono::duration_cast<std::chrono::milliseconds>(*afterRun.nextRunAt - clock_->now());
  advance(untilRun - 1ms);
  EXPECT_EQ(tasksMadeFrom(maria_, duty.id).size(), 1) << "ran before its time";
  advance(1ms);
  advance(10min);
  const QList<api::TaskResponse> maria = tasksMadeFrom(maria_, duty.id);
  ASSERT_EQ(maria.size(), 2);
  EXPECT_EQ(maria.at(1).dueAt, afterRun.nextRunAt);
  EXPECT_EQ(maria.at(1).checklist->size(), 2);
  EXPECT_EQ(runTask(templates().getTemplate(duty.id)).lastRotationIdx, 1);

  // Paused, it makes nothing; resumed, it runs from now on, without the missed days.
  api::UpdateTaskTemplateRequest pause;
  pause.active = false;
  EXPECT_FALSE(runTask(templates().updateTemplate(duty.id, pause)).nextRunAt);
  advance(72h);
  EXPECT_EQ(tasksMadeFrom(ann_, duty.id).size(), 2);
  api::UpdateTaskTemplateRequest resume;
  resume.active = true;
  const api::TaskTemplateResponse resumed = runTask(templates().updateTemplate(duty.id, resume));
  ASSERT_TRUE(resumed.nextRunAt);
  EXPECT_TRUE(resumed.nextRunAt->isAfter(clock_->now()));
  advance(24h);
  EXPECT_EQ(tasksMadeFrom(ann_, duty.id).size(), 3) << "one run a day, for John (index 0)";
  EXPECT_EQ(tasksMadeFrom(maria_, duty.id).size(), 2);
}

TEST_F(TaskTemplatesBackendTest, RefusesWhatTheBackendCouldNotRun) {
  const TaskTemplatesApi api(ann_.client);
  api::CreateTaskTemplateRequest badTime = dailyDuty(u"Late"_s, {kTemplateMaria});
  badTime.recurrence->atTime = u"25:00"_s;
  api::CreateTaskTemplateRequest stranger = dailyDuty(u"Stranger"_s, {kTemplateMaria, 999});
  for (const auto& request : {badTime, stranger}) {
    EXPECT_THROW(runTask(api.createTemplate(request)), TasksException) << request.title.toStdString();
  }
  EXPECT_EQ(runTask(api.listTemplates(u"RECURRING"_s)).size(), 14) << "the seeded duties alone";
}

}  // namespace
}  // namespace halvoren
