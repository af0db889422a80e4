// DutyWrites: the changes the rotation screens make to duties, as one small port. The app's implementation
// forwards each call to DutyTemplatesController (direct server calls that reload the duty and the list);
// tests override dutyWritesProvider with a recorder. dutyFailureText is the toast a failed call shows.
//
//   auto writes = scope.read(dutyWritesProvider);
//   const qint64 id = co_await writes->create(draft);
//   co_await writes->replaceExecutors(id, {3, 1, 2});
//
// Failures (TasksException, or anything else) reach the caller. UI thread only.
#pragma once

#include "app/features/tasks/application/duty_templates_controller.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class DutyWrites {
 public:
  virtual ~DutyWrites() = default;

  virtual QCoro::Task<qint64> create(DutyDraft draft) = 0;
  virtual QCoro::Task<> update(qint64 templateId, QString title, QString priority, bool needsAcceptance,
                               DutyRecurrence recurrence, QString rotationMode,
                               std::optional<qint64> fixedAssigneeId) = 0;
  virtual QCoro::Task<> replaceExecutors(qint64 templateId, QList<qint64> userIds) = 0;
  virtual QCoro::Task<> setActive(qint64 templateId, bool active) = 0;
  // The server id of the task the run created.
  virtual QCoro::Task<qint64> runNow(qint64 templateId) = 0;
  virtual QCoro::Task<> remove(qint64 templateId) = 0;
};

std::shared_ptr<DutyWrites> controllerDutyWrites(std::shared_ptr<DutyTemplatesController> controller);

std::shared_ptr<DutyWrites> buildDutyWrites(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<DutyWrites>> dutyWritesProvider;

// The message of a TasksException that carries one, else "Couldn't complete the action".
QString dutyFailureText(const TasksDutiesStrings& localizations, std::exception_ptr error);

}  // namespace halvoren
