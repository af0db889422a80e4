// The "Chats" section of a group's page: the group's chats with their unread counts, each opening in the chat
// screen, and, for those who may edit the group, the actions that create a new chat for the group or bind an
// existing one. The section keeps its own list fresh while chats the server is still creating become ready.
//
//   layout->addWidget(buildGroupChatsSection(container, group, this));
//
// UI thread only. The returned widget is owned by `parent`; its subscriptions and polling end with it.
#pragma once

#include "app/features/groups/domain/small_group.h"

#include <QtWidgets/QWidget>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

QWidget* buildGroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                QWidget* parent);

}  // namespace halvoren
