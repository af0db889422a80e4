// What the group information screen says after a change: the error toast text of each GroupActionOutcome
// (none for success and for the outcomes that leave the chat), and showGroupOutcome, which shows that text in
// the overlay taken before the change started or, after leaving or deleting the chat, goes to "/home".
//
//   const QPointer<AppOverlay> overlay = AppOverlay::of(this);
//   const GroupActionOutcome outcome = co_await controller->leave();
//   showGroupOutcome(container, overlay, outcome, strings);
//
// UI thread only.
#pragma once

#include "app/features/chat/data/group_action_outcome.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}
class AppOverlay;
class ChatGroupInfoStrings;

std::optional<QString> groupOutcomeMessage(GroupActionOutcome outcome, const ChatGroupInfoStrings& strings);

void showGroupOutcome(foundation::ProviderContainer& container, const QPointer<AppOverlay>& overlay,
                      GroupActionOutcome outcome, const ChatGroupInfoStrings& strings);

}  // namespace halvoren
