#include "app/features/tasks/presentation/duties/duty_writes.h"

#include "app/features/tasks/data/tasks_exception.h"
#include "app/l10n/tasks_duties_strings.h"

namespace halvoren {

namespace {

class ControllerDutyWrites final : public DutyWrites {
 public:
  explicit ControllerDutyWrites(std::shared_ptr<DutyTemplatesController> controller)
      : controller_(std::move(controller)) {}

  QCoro::Task<qint64> create(DutyDraft draft) override {
    auto controller = controller_;
    co_return co_await controller->create(std::move(draft));
  }
  QCoro::Task<> update(qint64 templateId, QString title, QString priority, bool needsAcceptance,
                       DutyRecurrence recurrence, QString rotationMode,
                       std::optional<qint64> fixedAssigneeId) override {
    auto controller = controller_;
    co_await controller->update(templateId, std::move(title), std::move(priority), needsAcceptance,
                                std::move(recurrence), std::move(rotationMode), fixedAssigneeId);
  }
  QCoro::Task<> replaceExecutors(qint64 templateId, QList<qint64> userIds) override {
    auto controller = controller_;
    co_await controller->replaceExecutors(templateId, std::move(userIds));
  }
  QCoro::Task<> setActive(qint64 templateId, bool active) override {
    auto controller = controller_;
    co_await controller->setActive(templateId, active);
  }
  QCoro::Task<qint64> runNow(qint64 templateId) override {
    auto controller = controller_;
    const api::TaskResponse task = co_await controller->runNow(templateId);
    co_return task.id;
  }
  QCoro::Task<> remove(qint64 templateId) override {
    auto controller = controller_;
    co_await controller->remove(templateId);
  }

 private:
  std::shared_ptr<DutyTemplatesController> controller_;
};

}  // namespace

std::shared_ptr<DutyWrites> controllerDutyWrites(std::shared_ptr<DutyTemplatesController> controller) {
  return std::make_shared<ControllerDutyWrites>(std::move(controller));
}

std::shared_ptr<DutyWrites> buildDutyWrites(foundation::Ref& ref) {
  return controllerDutyWrites(ref.watch(dutyTemplatesControllerProvider));
}

QString dutyFailureText(const TasksDutiesStrings& localizations, std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const TasksException& e) {
    if (e.message() && !e.message()->isEmpty()) return *e.message();
  } catch (...) {
  }
  return TasksDutiesStrings(localizations).dutyActionFailed();
}

const foundation::Provider<std::shared_ptr<DutyWrites>> dutyWritesProvider =
    foundation::Provider<std::shared_ptr<DutyWrites>>::autoDispose(QStringLiteral("dutyWritesProvider"),
                                                                   buildDutyWrites);

}  // namespace halvoren
