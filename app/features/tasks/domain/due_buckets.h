// DueBuckets: the user's open tasks grouped by when they are due — overdue, today, tomorrow, the rest of this
// week (to Sunday), later, and no due date — for the due view, which lists the sections in that order.
//
//   const DueBuckets buckets = DueBuckets::fromTasks(planningTasks, now);
//   for (DueBucket b : allDueBuckets) if (!buckets.of(b).isEmpty()) addSection(b, buckets.of(b));
//   DueBuckets::bucketOf(task.dueAt, now);   // one task
//
// Days are local calendar days (task_days.h). The status is not looked at: the list given decides which tasks
// take part, and a task due earlier today is in `today`. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <array>
#include <optional>

namespace halvoren {

enum class DueBucket { overdue, today, tomorrow, thisWeek, later, noDue };

inline constexpr std::array<DueBucket, 6> allDueBuckets = {DueBucket::overdue,  DueBucket::today,
                                                           DueBucket::tomorrow, DueBucket::thisWeek,
                                                           DueBucket::later,    DueBucket::noDue};

// "DueBucket.thisWeek"
QString toString(DueBucket bucket);

struct DueBuckets {
  // Only buckets that hold a task have an entry.
  QMap<DueBucket, QList<Task>> buckets;

  static DueBucket bucketOf(const std::optional<foundation::DateTime>& dueAt,
                            const foundation::DateTime& now);
  static DueBuckets fromTasks(const QList<Task>& tasks, const foundation::DateTime& now);

  QList<Task> of(DueBucket bucket) const { return buckets.value(bucket); }
  bool isEmpty() const { return buckets.isEmpty(); }

  bool operator==(const DueBuckets&) const = default;
};

}  // namespace halvoren
