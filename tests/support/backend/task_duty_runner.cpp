#include "tests/support/backend/task_duty_runner.h"

#include "foundation/async/clock.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <chrono>

namespace halvoren::testing {

using foundation::DateTime;
using namespace Qt::StringLiterals;

namespace {

// Missed runs made at once when the clock jumps far ahead; the rest are skipped.
constexpr int kMaxCatchUpRuns = 10;

QTime timeOfDay(const QString& atTime) {
  const QStringList parts = atTime.split(u':');
  const int hour = std::clamp(parts.value(0).toInt(), 0, 23);
  const int minute = std::clamp(parts.value(1).toInt(), 0, 59);
  return QTime(hour, minute);
}

DateTime localAt(QDate day, QTime time) { return DateTime::fromQDateTime(QDateTime(day, time)).toUtc(); }

QList<BackendTemplateExecutor> poolInOrder(const BackendTaskTemplate& t) {
  QList<BackendTemplateExecutor> pool = t.executors;
  std::stable_sort(pool.begin(), pool.end(),
                   [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
  return pool;
}

}  // namespace

std::optional<DateTime> TaskDutyRunner::nextOccurrence(const BackendRecurrence& recurrence,
                                                       const DateTime& after) {
  const QTime time = timeOfDay(recurrence.atTime);
  const QDate from = after.toLocal().date();
  if (recurrence.preset == u"DAILY"_s || recurrence.preset == u"EVERY_N_DAYS"_s) {
    const qint64 step =
        recurrence.preset == u"DAILY"_s ? 1 : std::clamp<qint64>(recurrence.interval.value_or(1), 1, 365);
    const DateTime sameDay = localAt(from, time);
    return sameDay.isAfter(after) ? sameDay : localAt(from.addDays(step), time);
  }
  if (recurrence.preset == u"WEEKLY"_s) {
    const QList<qint64> days = recurrence.byWeekday.value_or(QList<qint64>());
    for (int offset = 0; offset <= 7; ++offset) {
      const QDate day = from.addDays(offset);
      const DateTime at = localAt(day, time);
      if (days.contains(day.dayOfWeek()) && at.isAfter(after)) return at;
    }
    return std::nullopt;
  }
  if (recurrence.preset == u"MONTHLY_DAY"_s && recurrence.byMonthDay) {
    // A day the month lacks is its last day (31 → 30 April, 29 February).
    for (int offset = 0; offset <= 12; ++offset) {
      const QDate month = QDate(from.year(), from.month(), 1).addMonths(offset);
      const int day = std::clamp<int>(int(*recurrence.byMonthDay), 1, month.daysInMonth());
      const DateTime at = localAt(QDate(month.year(), month.month(), day), time);
      if (at.isAfter(after)) return at;
    }
  }
  return std::nullopt;
}

BackendTask& TaskDutyRunner::run(BackendTaskTemplate& t, qint64 runnerId) {
  const DateTime now = store_.state().clock.now().toUtc();
  BackendTask task;
  task.workspaceId = t.workspaceId;
  task.templateId = t.id;
  task.title = t.title;
  task.description = t.description;
  task.priority = t.priority;
  task.scopeType = t.scopeType;
  task.scopeId = t.scopeId;
  task.needsAcceptance = t.needsAcceptance;
  task.creatorId = t.createdBy != 0 ? t.createdBy : runnerId;
  task.assigneeId = t.fixedAssigneeId.value_or(task.creatorId);
  const QList<BackendTemplateExecutor> pool = poolInOrder(t);
  if (t.rotationMode == u"ROUND_ROBIN"_s && !pool.isEmpty()) {
    const qint64 size = pool.size();
    const qint64 next = ((t.lastRotationIdx + 1) % size + size) % size;
    task.assigneeId = pool[next].userId;
    t.lastRotationIdx = next;
  }
  if (t.projectId) {
    if (const BackendTaskProject* project = store_.project(*t.projectId)) {
      task.projectId = project->id;
      for (const BackendTaskStage& stage : project->stages) {
        if (stage.isDefault) task.stageId = stage.id;
      }
    }
  }
  qint64 order = 0;
  for (const QString& title : t.checklist.value_or(QStringList())) {
    task.checklist.append(BackendChecklistItem{.title = title, .sortOrder = order++});
  }
  for (const qint64 id : t.tagIds.value_or(QList<qint64>())) {
    if (store_.tag(id, t.workspaceId)) task.tagIds.append(id);
  }
  // A duty makes the task of its next occurrence; a preset (or a duty without one) a task of now.
  const std::optional<DateTime> occurrence = t.recurrence ? t.nextRunAt : std::nullopt;
  const DateTime base = occurrence.value_or(now);
  if (t.dueOffsetMinutes || occurrence) {
    task.dueAt = base.addMicroseconds(t.dueOffsetMinutes.value_or(0) * 60'000'000);
  }
  if (occurrence) t.nextRunAt = nextOccurrence(*t.recurrence, *occurrence);
  t.lastRunAt = now;
  t.updatedAt = now;
  BackendTask& made = store_.addTask(std::move(task));
  reschedule();
  return made;
}

void TaskDutyRunner::reschedule() {
  std::optional<DateTime> earliest;
  for (const auto& [id, t] : store_.templates()) {
    if (!t.active || !t.recurrence || !t.nextRunAt) continue;
    if (!earliest || t.nextRunAt->isBefore(*earliest)) earliest = t.nextRunAt;
  }
  if (!earliest) {
    timer_.cancel();
    return;
  }
  const qint64 waitMs =
      std::max<qint64>(0, earliest->millisecondsSinceEpoch() - store_.state().clock.nowMs());
  timer_ = store_.state().clock.singleShot(std::chrono::milliseconds(waitMs), [this] { runDue(); });
}

void TaskDutyRunner::runDue() {
  const DateTime now = store_.state().clock.now();
  for (auto& [id, t] : store_.templates()) {
    for (int runs = 0;
         runs < kMaxCatchUpRuns && t.active && t.recurrence && t.nextRunAt && !t.nextRunAt->isAfter(now);
         ++runs) {
      run(t, t.createdBy);
    }
    // Beyond the catch-up, the schedule resumes from now.
    if (t.active && t.recurrence && t.nextRunAt && !t.nextRunAt->isAfter(now))
      t.nextRunAt = nextOccurrence(*t.recurrence, now);
  }
  reschedule();
}

}  // namespace halvoren::testing
