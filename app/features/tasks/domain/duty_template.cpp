#include "app/features/tasks/domain/duty_template.h"

#include <algorithm>

namespace halvoren {

DutyTemplate DutyTemplate::fromResponse(const api::TaskTemplateResponse& response) {
  if (!response.recurrence)
    throw DutyTemplateException(QStringLiteral("Task template %1 has no recurrence").arg(response.id));
  QList<DutyExecutor> executors;
  for (const auto& e : response.executors) executors.append(DutyExecutor{e.userId, e.sortOrder});
  std::stable_sort(executors.begin(), executors.end(),
                   [](const DutyExecutor& a, const DutyExecutor& b) { return a.sortOrder < b.sortOrder; });
  return DutyTemplate{.id = response.id,
                      .title = response.title,
                      .priority = response.priority,
                      .scopeType = response.scopeType,
                      .scopeId = response.scopeId,
                      .projectId = response.projectId,
                      .needsAcceptance = response.needsAcceptance,
                      .recurrence = DutyRecurrence::fromWire(*response.recurrence),
                      .rotationMode = response.rotationMode,
                      .fixedAssigneeId = response.fixedAssigneeId,
                      .lastRotationIdx = response.lastRotationIdx,
                      .executors = executors,
                      .nextRunAt = response.nextRunAt,
                      .lastRunAt = response.lastRunAt,
                      .active = response.active};
}

std::optional<qsizetype> DutyTemplate::nextExecutorIndex() const {
  const qint64 n = executors.size();
  if (n == 0) return std::nullopt;
  return ((lastRotationIdx + 1) % n + n) % n;
}

std::optional<qint64> DutyTemplate::nextServerUserId() const {
  if (isFixed()) return fixedAssigneeId;
  const auto next = nextExecutorIndex();
  if (!next) return std::nullopt;
  return executors[*next].userId;
}

QList<qint64> DutyTemplate::queueFromNext() const {
  if (isFixed()) return fixedAssigneeId ? QList<qint64>{*fixedAssigneeId} : QList<qint64>{};
  const auto next = nextExecutorIndex();
  if (!next) return {};
  QList<qint64> queue;
  const qsizetype n = executors.size();
  for (qsizetype i = 0; i < n; ++i) queue.append(executors[(*next + i) % n].userId);
  return queue;
}

}  // namespace halvoren
