// DutyTemplatesController: creates, changes, re-pools, pauses and resumes, runs at once and deletes duties on
// the server; after each success the duty list (and the duty itself) is read again, and a run also waits for
// a pull sync so that the created task is in the local tables.
//
//   auto duties = ref.read(dutyTemplatesControllerProvider);
//   const qint64 id = co_await duties->create(DutyDraft{.title = u" Coffee "_s, …});
//   api::TaskResponse task = co_await duties->runNow(id);
//
// Failures of the server (TasksException) reach the caller and invalidate nothing. Holds only the container;
// UI thread only.
#pragma once

#include "app/features/tasks/domain/duty_recurrence.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "halvoren_api/model/tasks_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

// The values of the duty form for a new duty.
struct DutyDraft {
  QString title;
  DutyRecurrence recurrence{
      .preset = QStringLiteral("WEEKLY"), .atTime = QStringLiteral("09:00"), .byWeekday = {7}};
  QString rotationMode = QStringLiteral("ROUND_ROBIN");
  QString priority = QStringLiteral("NORMAL");
  bool needsAcceptance = false;
  // The pool, in rotation order.
  QList<qint64> executorUserIds;
  std::optional<qint64> fixedAssigneeId;
  QString scopeType = QStringLiteral("NONE");
  std::optional<qint64> scopeId;
  std::optional<qint64> projectId;

  bool operator==(const DutyDraft&) const = default;
};

class DutyTemplatesController {
 public:
  explicit DutyTemplatesController(foundation::ProviderContainer& container) : container_(&container) {}

  // The request of create(), for a look at what is sent.
  static api::CreateTaskTemplateRequest createRequest(const DutyDraft& draft);

  QCoro::Task<qint64> create(DutyDraft draft);
  // A none fixed assignee is left out: an update cannot remove one.
  QCoro::Task<> update(qint64 templateId, QString title, QString priority, bool needsAcceptance,
                       DutyRecurrence recurrence, QString rotationMode,
                       std::optional<qint64> fixedAssigneeId);
  QCoro::Task<> replaceExecutors(qint64 templateId, QList<qint64> userIds);
  QCoro::Task<> setActive(qint64 templateId, bool active);
  QCoro::Task<api::TaskResponse> runNow(qint64 templateId);
  QCoro::Task<> remove(qint64 templateId);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<DutyTemplatesController>> dutyTemplatesControllerProvider;

}  // namespace halvoren
