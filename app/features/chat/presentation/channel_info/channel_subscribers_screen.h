// ChannelSubscribersScreen: the roster of one broadcast channel for its managers
// ("/chat/:chatId/subscribers"), owners first, then admins, members and guests, each group by lower-cased
// display name. Every row opens the participant capabilities screen of that subscriber. It reads the
// channel's ChannelInfoController, the same one as the channel information screen, and keeps nothing of its
// own.
//
//   auto* screen = new ChannelSubscribersScreen(container, chatId);
//
// Keys: "channel-subscribers-loading", "channel-subscribers-error" (Retry "channel-subscribers-error-retry"),
// "group-participant-<userId>". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/chat/domain/chat_participant_info.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QScrollArea;
class QStackedWidget;

namespace halvoren {

// The roster in the subscribers screen's order: by role rank (owner, admin, member, guest), then by the
// lower-cased display name.
QList<ChatParticipantInfo> channelSubscribersOrder(QList<ChatParticipantInfo> roster);

class ChannelSubscribersScreen : public QWidget {
  Q_OBJECT

 public:
  ChannelSubscribersScreen(foundation::ProviderContainer& container, qint64 chatId,
                           QWidget* parent = nullptr);
  QStackedWidget* body() const { return stack_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* list_ = nullptr;
};

}  // namespace halvoren
