// ProjectPeoplePickers: how the new-project form asks for people: the lead (one person) and the members (a
// set, kept in the order people were added). The app's pickers are the task screens' people sheets over the
// workspace's members (showTaskAssigneePicker, showTaskPeoplePicker); a test overrides
// projectPeoplePickersProvider with answers of its own.
//
//   auto pickers = scope.read(projectPeoplePickersProvider);
//   std::optional<PickerPerson> lead = co_await pickers.pickLead(this, currentLead, s.tasksProjectLead());
//   std::optional<QList<qint64>> members = co_await pickers.pickMembers(this, chosen, leadId, title);
//
// Each yields none when dismissed. `exclude` is left out of the members offered. UI thread only; the caller
// checks its own lifetime after the await.
#pragma once

#include "app/core/ui/people_picker/picker_person.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct ProjectPeoplePickers {
  std::function<QCoro::Task<std::optional<PickerPerson>>(QPointer<QWidget> context,
                                                         std::optional<qint64> current, QString title)>
      pickLead;
  std::function<QCoro::Task<std::optional<QList<qint64>>>(QPointer<QWidget> context, QList<qint64> selected,
                                                          std::optional<qint64> exclude, QString title)>
      pickMembers;
};

// The people sheets over the members that `container` reads.
ProjectPeoplePickers sheetProjectPeoplePickers(foundation::ProviderContainer& container);

extern const foundation::Provider<ProjectPeoplePickers> projectPeoplePickersProvider;

// The members after a picker answered `picked`: those kept in their old order, then the new ones in the
// picker's order.
QList<qint64> mergedMemberOrder(const QList<qint64>& before, const QList<qint64>& picked);

}  // namespace halvoren
