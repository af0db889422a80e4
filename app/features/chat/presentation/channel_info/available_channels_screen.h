// AvailableChannelsScreen: the group chats and channels of the active workspace that the user may join
// ("/channels/available"), in the server's order, each with its photo, name, kind and size (or description),
// and a Join button, or "Member" once joined, when the whole row opens the chat. Joining subscribes the user
// and opens the chat; a refusal is told as an error toast, and for the audience refusals the list is loaded
// again. Each row guards its own join: a second tap while it runs does nothing. A list on screen can be
// pulled down (or F5) to load it again.
//
//   auto* screen = new AvailableChannelsScreen(container);
//
// Keys: "available-channels-loading", "available-channels-error", "available-channels-empty",
// "available-channel-<chatId>" (the row), "available-channel-<chatId>-join",
// "available-channel-<chatId>-joined". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/chat/domain/available_channel.h"
#include "app/l10n/chat_channel_info_strings.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class QScrollArea;
class QStackedWidget;

namespace halvoren {

class PullToRefresh;

// The row's second line after the kind word: the member or subscriber count when the server gives one, else
// the description (or nothing).
QString availableChannelDetail(const AvailableChannel& item, const ChatChannelInfoStrings& l10n);

class AvailableChannelsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit AvailableChannelsScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  QStackedWidget* body() const { return stack_; }
  bool isJoining(qint64 chatId) const { return joining_.contains(chatId); }
  QCoro::Task<> join(qint64 chatId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  QSet<qint64> joining_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* empty_ = nullptr;
  QScrollArea* list_ = nullptr;
  PullToRefresh* listPull_ = nullptr;
};

}  // namespace halvoren
