// The "Chats" section of a group's page: the group's chats with their unread counts, each opening in the chat
// screen, and, for those who may edit the group, the actions that create a new chat for the group or link an
// existing one, and (long press on a row) make a chat the main one, unlink it or delete it for everyone.
// The section keeps its own list fresh while chats the server is still creating become ready.
//
//   layout->addWidget(buildGroupChatsSection(container, group, this));
//
// Takes no space while the group's chats have not loaded (or failed to). Keys: "group-create-chat", the
// rows "group-chat-row-<link id>", the sheets' "group-chat-menu-new" / "-bind" and
// "group-chat-action-set-default" / "-unbind" / "-delete". UI thread only. The returned widget is owned by
// `parent`; its subscriptions and polling end with it, and a result that arrives after it has gone is dropped.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/groups/domain/group_chat_link.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

QWidget* buildGroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                QWidget* parent);

// The links the section lists: those not archived, in the provider's order.
QList<GroupChatLink> visibleGroupChatLinks(const QList<GroupChatLink>& links);
// The header's count: the visible links that have a chat; none when that is 0.
std::optional<qint64> groupChatsHeaderCount(const QList<GroupChatLink>& visible);
// Whether a row opens its chat: the chat exists and the viewer is not marked as outside it.
bool groupChatLinkOpens(const GroupChatLink& link);

class GroupChatsSection : public QWidget {
  Q_OBJECT

 public:
  enum class ChatAction { setDefault, unbind, remove };

  GroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group, QWidget* parent = nullptr);
  ~GroupChatsSection() override;

  QCoro::Task<> openChat(GroupChatLink link);
  QCoro::Task<> showCreateMenu();
  QCoro::Task<> showChatActions(GroupChatLink link);
  QCoro::Task<> runChatAction(GroupChatLink link, ChatAction action);

 private:
  void render();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  SmallGroupPtr group_;
  std::optional<QList<GroupChatLink>> links_;
  QHash<qint64, ChatListItem> chatsById_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
