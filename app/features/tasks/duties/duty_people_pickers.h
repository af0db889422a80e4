// DutyPeoplePickers: the two people sheets of the rotation form, as a port: pickOne chooses the fixed
// assignee, pickMany the people of the rotation queue. The app's implementation shows the kit's searchable
// people list over the workspace's members in a sheet (0.85 of the height); tests override
// dutyPeoplePickersProvider with scripted answers.
//
//   auto pickers = scope.read(dutyPeoplePickersProvider);
//   std::optional<QList<qint64>> picked = co_await pickers->pickMany(self, pool, title);   // none: dismissed
//
// pickMany gives the ids chosen when "OK" was tapped: the given ones still ticked, in their order, then the
// newly ticked in the order they were tapped (ids of people no longer listed stay). UI thread only.
#pragma once

#include "app/core/ui/people_picker/picker_person.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class DutyPeoplePickers {
 public:
  virtual ~DutyPeoplePickers() = default;
  virtual QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget> context,
                                                           std::optional<qint64> chosen, QString title) = 0;
  virtual QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget> context, QList<qint64> chosen,
                                                             QString title) = 0;
};

// The sheets over taskAssigneeCandidatesProvider of `container`.
std::shared_ptr<DutyPeoplePickers> sheetDutyPeoplePickers(foundation::ProviderContainer& container);

std::shared_ptr<DutyPeoplePickers> buildDutyPeoplePickers(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<DutyPeoplePickers>> dutyPeoplePickersProvider;

// A toggle of `id` in the ordered selection `chosen`: removed when there, else appended.
QList<qint64> toggledPick(const QList<qint64>& chosen, qint64 id);

}  // namespace halvoren
