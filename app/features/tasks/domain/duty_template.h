// DutyTemplate: one recurring duty as the duty screens show it — schedule, rotation pool in rotation order,
// next and last runs — with the rotation rules that tell who gets the next run.
//
//   const DutyTemplate duty = DutyTemplate::fromResponse(reply);   // DutyTemplateException without
//   recurrence duty.nextServerUserId();   // the fixed assignee, or the pool member after lastRotationIdx
//   duty.queueFromNext();      // the pool from the next executor on, each member once
//
// Any rotation mode other than "ROUND_ROBIN" counts as fixed. A value type; any thread.
#pragma once

#include "app/features/tasks/domain/duty_recurrence.h"
#include "foundation/async/error.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class DutyTemplateException : public Error {
 public:
  using Error::Error;
};

struct DutyExecutor {
  qint64 userId = 0;
  qint64 sortOrder = 0;

  bool operator==(const DutyExecutor&) const = default;
};

struct DutyTemplate {
  static inline const QString roundRobin = QStringLiteral("ROUND_ROBIN");

  qint64 id = 0;
  QString title;
  QString priority;
  QString scopeType;
  std::optional<qint64> scopeId;
  std::optional<qint64> projectId;
  bool needsAcceptance = false;
  DutyRecurrence recurrence;
  QString rotationMode;
  std::optional<qint64> fixedAssigneeId;
  qint64 lastRotationIdx = 0;
  // By ascending sortOrder.
  QList<DutyExecutor> executors;
  std::optional<foundation::DateTime> nextRunAt;
  std::optional<foundation::DateTime> lastRunAt;
  bool active = false;

  static DutyTemplate fromResponse(const api::TaskTemplateResponse& response);

  bool isRoundRobin() const { return rotationMode == roundRobin; }
  bool isFixed() const { return !isRoundRobin(); }
  // (lastRotationIdx + 1) mod n, in 0…n-1 also for a negative index; none for an empty pool.
  std::optional<qsizetype> nextExecutorIndex() const;
  std::optional<qint64> nextServerUserId() const;
  QList<qint64> queueFromNext() const;
  QList<foundation::DateTime> upcomingDates(const foundation::DateTime& from) const {
    return upcomingOccurrences(recurrence, from);
  }

  bool operator==(const DutyTemplate&) const = default;
};

}  // namespace halvoren
