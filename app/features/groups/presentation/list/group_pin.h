// Pinning a group in the user's list, as the list's swipe action and action sheet do it.
// - setGroupPinned: asks the server to pin or unpin, then starts a pass of the list's synchronisation without
//   waiting for it; true when the change reached the server, false when the server refused or could not be
//   reached (a GroupsException). The list reorders only when that pass has written the server's list: nothing
//   is changed locally in advance.
// - toggleGroupPin: the opposite of the group's pin; a refusal shows "Couldn't change the pin" as an error
//   toast while `context` is still on screen (key "groups-pin-failed").
//
//   foundation::spawn(toggleGroupPin(QPointer<QWidget>(this), &container, group), "[Groups]");
//
// UI thread only; the container must outlive the calls.
#pragma once

#include "app/features/groups/domain/small_group.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

QCoro::Task<bool> setGroupPinned(foundation::ProviderContainer* container, qint64 groupId, bool pinned);

QCoro::Task<> toggleGroupPin(QPointer<QWidget> context, foundation::ProviderContainer* container,
                             SmallGroupPtr group);

}  // namespace halvoren
