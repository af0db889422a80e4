// BindMinistryChatScreen: "/ministries/:ministryId/chats/bind" with the ministry as extra: the user's chats
// that may be linked to the ministry — chats of the chat list that are not personal and not already linked
// to this ministry (an archived link's chat included). A tap links the chat and goes back to the ministry; a
// refusal says why in a toast and the screen stays. Every tap sends a request: there is no busy state.
//
//   auto* screen = new BindMinistryChatScreen(container, ministry, this);
//
// Keys: the rows "bind-<chatId>", the empty text "ministry-chat-bind-empty". UI thread only; keeps no state of
// its own.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QScrollArea;

namespace halvoren {

// The chats the screen offers, in the chat list's order.
QList<ChatListItem> bindableMinistryChats(const QList<ChatListItem>& chats,
                                          const QList<MinistryChatLink>& links);

class BindMinistryChatScreen : public QWidget {
  Q_OBJECT

 public:
  BindMinistryChatScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                         QWidget* parent = nullptr);
  ~BindMinistryChatScreen() override;

  QCoro::Task<> bind(qint64 chatId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  MinistryPtr ministry_;
  QList<ChatListItem> chats_;
  QList<MinistryChatLink> links_;
  QScrollArea* area_ = nullptr;
};

}  // namespace halvoren
