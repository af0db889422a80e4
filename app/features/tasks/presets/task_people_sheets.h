// The people sheets of the task editor and the preset form, over the workspace's assignee candidates
// (taskAssigneeCandidatesProvider, empty until they are read):
// - showTaskPersonSheet: picks one person; a tap closes the sheet with that person. `leading` puts extra
//   rows before the candidates (the preset form's "Whoever starts it", id -1).
// - showTaskPeopleSetSheet: picks a set of people (taps toggle, "Done" confirms); people in `excludedIds`
//   are not offered. Completes with the chosen ids in the order they were chosen, or nothing when closed.
//
//   const auto person = co_await showTaskPersonSheet(this, container, s.taskEditorAssignee(), currentId);
//   const auto ids = co_await showTaskPeopleSetSheet(this, container, s.taskEditorHelpers(), helpers,
//   excluded);
//
// Rows are keyed "pick-" + id; "Done" is "task-people-done". UI thread only; the caller checks its own
// lifetime after the await.
#pragma once

#include "app/core/ui/people_picker/picker_person.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

QCoro::Task<std::optional<PickerPerson>> showTaskPersonSheet(QPointer<QWidget> context,
                                                             foundation::ProviderContainer* container,
                                                             QString title, std::optional<qint64> selectedId,
                                                             QList<PickerPerson> leading = {});

QCoro::Task<std::optional<QList<qint64>>> showTaskPeopleSetSheet(QPointer<QWidget> context,
                                                                 foundation::ProviderContainer* container,
                                                                 QString title, QList<qint64> selectedIds,
                                                                 QList<qint64> excludedIds);

}  // namespace halvoren
