#include "app/features/tasks/duties/duty_people_pickers.h"

#include "app/features/tasks/presentation/task_people_pickers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

class SheetDutyPeoplePickers final : public DutyPeoplePickers {
 public:
  explicit SheetDutyPeoplePickers(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget> context, std::optional<qint64> chosen,
                                                   QString title) override {
    co_return co_await showTaskAssigneePicker(context, container_, chosen, title);
  }

  QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget> context, QList<qint64> chosen,
                                                     QString title) override {
    co_return co_await showTaskPeoplePicker(context, container_, chosen, title);
  }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

std::shared_ptr<DutyPeoplePickers> sheetDutyPeoplePickers(foundation::ProviderContainer& container) {
  return std::make_shared<SheetDutyPeoplePickers>(container);
}

std::shared_ptr<DutyPeoplePickers> buildDutyPeoplePickers(foundation::Ref& ref) {
  return sheetDutyPeoplePickers(ref.container());
}

QList<qint64> toggledPick(const QList<qint64>& chosen, qint64 id) {
  QList<qint64> next = chosen;
  if (!next.removeOne(id)) next.append(id);
  return next;
}

const foundation::Provider<std::shared_ptr<DutyPeoplePickers>> dutyPeoplePickersProvider =
    foundation::Provider<std::shared_ptr<DutyPeoplePickers>>::autoDispose(
        QStringLiteral("dutyPeoplePickersProvider"), buildDutyPeoplePickers);

}  // namespace halvoren
