// ChatNotificationsToggleCard: the notifications switch of a chat's info screen, a form card with one row
// (key "chat-info-notifications"). The switch is on while the chat is not muted in the chats list (a chat the
// list does not hold counts as not muted); turning it mutes or unmutes the chat through the chats list, and a
// refused change is told as an error toast. The switch follows the list, so it springs back when the list
// rolls the change back.
//
//   auto* card = new ChatNotificationsToggleCard(container, channel.id, this);
//
// UI thread only; the container outlives the card.
#pragma once

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class HalvorenFormRow;
class HalvorenSwitch;

class ChatNotificationsToggleCard : public QWidget {
  Q_OBJECT

 public:
  ChatNotificationsToggleCard(foundation::ProviderContainer& container, qint64 chatId,
                              QWidget* parent = nullptr);

  HalvorenSwitch* toggle() const { return switch_; }
  bool isMuted() const { return muted_; }

 private:
  void showMuted(bool muted);
  void turn(bool on);

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  bool muted_ = false;
  HalvorenFormRow* row_;
  QWidget* icon_;
  HalvorenSwitch* switch_;
};

}  // namespace halvoren
