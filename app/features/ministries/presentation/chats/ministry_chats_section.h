// MinistryChatsSection: the "Chats" block of a ministry's page: the ministry's live chats with their last
// message and unread count, each opening in the chat screen (the section then refreshes the ministry's chats,
// roster and the ministries list), and, for a viewer who may edit the ministry, "Create chat" (a new chat for
// the ministry or an existing one linked to it) and, on a long press of a row, the chat's actions: make it the
// main chat, unlink it, delete it for everyone. A chat the server is still creating reads "Creating…" until
// the ministry's chats provider brings its chat.
//
//   layout->addWidget(new MinistryChatsSection(container, ministry, this));
//
// Takes no space while the ministry's chats have not loaded (or failed to). Keys: "ministry-create-chat", the
// rows "ministry-chat-row-<link id>", the sheets' "ministry-chat-menu-new" / "-bind" and
// "ministry-chat-action-set-default" / "-unbind" / "-delete". UI thread only; its subscriptions end with it,
// and a result that arrives after it has gone is dropped.
#pragma once

#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

// The links the section lists: those not archived, in the server's order.
QList<MinistryChatLink> visibleMinistryChatLinks(const QList<MinistryChatLink>& links);
// The header's count: the listed links that have a chat; none when that is 0.
std::optional<qint64> ministryChatsHeaderCount(const QList<MinistryChatLink>& visible);
// Whether a row opens its chat: the chat exists and the viewer is not marked as outside it.
bool ministryChatLinkOpens(const MinistryChatLink& link);

class MinistryChatsSection : public QWidget {
  Q_OBJECT

 public:
  enum class ChatAction { setDefault, unbind, remove };

  MinistryChatsSection(foundation::ProviderContainer& container, Ministry ministry,
                       QWidget* parent = nullptr);
  ~MinistryChatsSection() override;

  // The steps behind a row's tap, "Create chat" and a row's long press (tests run them directly).
  QCoro::Task<> openChat(MinistryChatLink link);
  QCoro::Task<> showCreateMenu();
  QCoro::Task<> showChatActions(MinistryChatLink link);
  QCoro::Task<> runChatAction(MinistryChatLink link, ChatAction action);

 private:
  struct Parts;
  void render();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  std::unique_ptr<Parts> parts_;
  Ministry ministry_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
