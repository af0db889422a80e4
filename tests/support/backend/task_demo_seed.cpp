#include "tests/support/backend/task_demo_seed.h"

#include <algorithm>

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/task_project_routes.h"

#include <QtCore/QFile>
#include <QtCore/QTimeZone>

#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

constexpr qint64 kDemoWorkspace = 1;

QByteArray readTaskData(const QString& name) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// `days` calendar days from today at `time`, local time, as an instant.
DateTime localDayAt(const DateTime& now, qint64 days, QTime time) {
  const QDateTime at(now.toLocal().date().addDays(days), time);
  return DateTime::fromQDateTime(at).toUtc();
}

}  // namespace

bool TaskDemoSeed::load() {
  Json data;
  try {
    data = foundation::parseJson(readTaskData(u"demo_tasks.json"_s));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_tasks.json: %s\n", e.what());
    return false;
  }
  const DateTime now = state_.clock.now();
  QList<qint64> tagIds;
  for (const Json& seed : data.value("tags", Json::array())) {
    tagIds.append(
        store_.addTag(kDemoWorkspace, jsonText(seed, "name").value_or(QString()), jsonText(seed, "color"))
            .id);
  }
  auto tagsOf = [&tagIds](const Json& seed) {
    QList<qint64> ids;
    for (const qint64 index : jsonIntList(seed, "tags").value_or(QList<qint64>())) {
      if (index >= 0 && index < tagIds.size()) ids.append(tagIds[index]);
    }
    return ids;
  };
  QList<qint64> projectIds;
  for (const Json& seed : data.value("projects", Json::array())) {
    BackendTaskProject project;
    project.workspaceId = kDemoWorkspace;
    project.name = jsonText(seed, "name").value_or(QString());
    project.description = jsonText(seed, "description");
    project.leadUserId = jsonInt(seed, "lead");
    project.stages = TaskProjectRoutes::defaultStages();
    project.members.append(BackendProjectMember{.userId = project.leadUserId.value_or(0), .role = u"LEAD"_s});
    for (const Json& m : seed.value("members", Json::array())) {
      project.members.append(BackendProjectMember{.userId = jsonInt(m, "userId").value_or(0),
                                                  .role = jsonText(m, "role").value_or(u"MEMBER"_s),
                                                  .addedBy = project.leadUserId});
    }
    projectIds.append(store_.addProject(std::move(project)).id);
  }
  for (const Json& seed : data.value("tasks", Json::array())) {
    BackendTask task;
    task.workspaceId = kDemoWorkspace;
    task.title = jsonText(seed, "title").value_or(QString());
    task.status = jsonText(seed, "status").value_or(u"NEW"_s);
    task.priority = jsonText(seed, "priority").value_or(u"NORMAL"_s);
    task.creatorId = jsonInt(seed, "creator").value_or(0);
    task.assigneeId = jsonInt(seed, "assignee");
    task.needsAcceptance = jsonBool(seed, "needsAcceptance").value_or(false);
    if (const std::optional<qint64> days = jsonInt(seed, "dueInDays"))
      task.dueAt = localDayAt(now, *days, QTime(18, 0));
    if (task.status == u"DONE"_s) task.completedAt = localDayAt(now, -1, QTime(12, 0));
    if (const std::optional<qint64> index = jsonInt(seed, "project"); index && *index < projectIds.size()) {
      const BackendTaskProject* project = store_.project(projectIds[*index]);
      task.projectId = project->id;
      const qint64 stage =
          std::clamp<qint64>(jsonInt(seed, "stage").value_or(0), 0, project->stages.size() - 1);
      task.stageId = project->stages[stage].id;
    }
    for (const qint64 id : jsonIntList(seed, "coExecutors").value_or(QList<qint64>()))
      task.participants.append({id, u"CO_EXECUTOR"_s, task.creatorId, {}});
    for (const qint64 id : jsonIntList(seed, "observers").value_or(QList<qint64>()))
      task.participants.append({id, u"OBSERVER"_s, task.creatorId, {}});
    qint64 order = 0;
    for (const Json& item : seed.value("checklist", Json::array())) {
      BackendChecklistItem added;
      added.title = jsonText(item, "title").value_or(QString());
      added.isDone = jsonBool(item, "done").value_or(false);
      if (added.isDone) added.doneBy = task.assigneeId;
      added.sortOrder = order++;
      task.checklist.append(added);
    }
    task.tagIds = tagsOf(seed);
    store_.addTask(std::move(task));
  }
  for (const Json& duty : data.value("duties", Json::array())) loadDuty(duty);
  for (const Json& preset : data.value("presets", Json::array())) {
    BackendTaskTemplate t = templateOf(preset);
    t.dueOffsetMinutes = jsonInt(preset, "dueOffsetMinutes");
    t.fixedAssigneeId = jsonInt(preset, "assignee");
    t.tagIds = tagsOf(preset);
    store_.addTemplate(std::move(t));
  }
  return !store_.tasks().empty();
}

BackendTaskTemplate TaskDemoSeed::templateOf(const Json& seed) {
  BackendTaskTemplate t;
  t.workspaceId = kDemoWorkspace;
  t.title = jsonText(seed, "title").value_or(QString());
  t.priority = jsonText(seed, "priority").value_or(u"NORMAL"_s);
  t.needsAcceptance = jsonBool(seed, "needsAcceptance").value_or(false);
  t.createdBy = jsonInt(seed, "creator").value_or(0);
  if (seed.contains("checklist")) {
    QStringList items;
    for (const Json& item : seed.at("checklist"))
      items.append(QString::fromStdString(item.get<std::string>()));
    t.checklist = items;
  }
  return t;
}

void TaskDemoSeed::loadDuty(const Json& duty) {
  const QList<qint64> rota = jsonIntList(duty, "rota").value_or(QList<qint64>());
  if (rota.isEmpty()) return;
  BackendTaskTemplate t = templateOf(duty);
  t.recurrence = BackendRecurrence{.preset = u"WEEKLY"_s,
                                   .byWeekday = QList<qint64>{jsonInt(duty, "weekday").value_or(7)},
                                   .atTime = jsonText(duty, "time").value_or(u"09:30"_s)};
  t.rotationMode = u"ROUND_ROBIN"_s;
  for (const qint64 userId : rota) t.executors.append({userId, int(t.executors.size())});
  t.nextRunAt = TaskDutyRunner::nextOccurrence(*t.recurrence, state_.clock.now());
  BackendTaskTemplate& stored = store_.addTemplate(std::move(t));
  // The server makes the next few runs ahead, so the rota shows the coming weeks.
  for (qint64 run = jsonInt(duty, "runsAhead").value_or(1); run > 0; --run)
    runner_.run(stored, stored.createdBy);
  runner_.reschedule();
}

}  // namespace halvoren::testing
