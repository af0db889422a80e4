// ChatRealtimeApplier: what the realtime channels bring to one open chat view. It follows the chat's parsed
// events, its re-subscriptions and the user's channel; the chat's events come in the slices the chat's feed
// hands them over in (chatRealtimePacedEventsProvider: the feed owns the budget of a turn and the pace, and
// this keeps no queue of its own), each event applied as it comes to one merged state that is published once
// at the slice's end (chatRealtimeSliceEndsProvider); new messages go in front (the user's own text
// confirming its pending bubble), read receipts go to the read marker and every other event to the target. A
// chat activity notice on the user's channel that names a message the chat channel has not brought within
// 3 s fetches the newest page again, and so does the chat channel's first subscription once the view has
// started: its newest page came before the channel could bring anything.
//
//   realtime_.subscribe();                       // once the view's start has run
//   const ChatState* merging = realtime_.merging();   // the slice's state while one is applied
//
// Part of ChatController (the host and target); stop() ends every subscription and drops a slice half taken.
// UI thread only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/features/chat/application/conversation/chat_realtime_events.h"
#include "app/features/chat/application/conversation/chat_view_host.h"
#include "app/features/chat/domain/chat_realtime_event.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatReadMarker;
namespace foundation {
class ProviderContainer;
struct CentrifugoSubscribedEvent;
}  // namespace foundation

// What the applier hands on to the view it applies to.
class ChatRealtimeTarget {
 public:
  // Every chat event but a new message and a read receipt.
  virtual void applyChatEvent(const ChatRealtimeEvent& event) = 0;
  // Every user-channel event but a chat activity notice.
  virtual void applyUserEvent(const UserRealtimeEvent& event) = 0;
  // The channel was subscribed again without the publications it missed.
  virtual void resubscribedWithGap() = 0;
  // A message was announced that the channel did not bring: the newest page again.
  virtual void fetchNewest() = 0;
  virtual void prefetchMedia(const QList<ChatMessage>& messages, int basePriority) = 0;

 protected:
  ~ChatRealtimeTarget() = default;
};

class ChatRealtimeApplier {
 public:
  static constexpr foundation::Duration kRealtimeGapGrace{3000};
  // The pace the chat's feed keeps for a view: a slice of at most so many events or so much time a turn, and
  // a slice no sooner than kSlicePace after the last one began.
  static constexpr int kPublicationsPerTurn = kChatRealtimeEventsPerTurn;
  static constexpr foundation::Duration kPublicationTurnBudget = kChatRealtimeTurnBudget;
  static constexpr foundation::Duration kSlicePace = kChatRealtimeSlicePace;

  ChatRealtimeApplier(ChatViewHost& host, ChatRealtimeTarget& target,
                      foundation::ProviderContainer* container, std::shared_ptr<foundation::Clock> clock,
                      ChatReadMarker& readMarker, QString area);

  // The chat's channel and re-subscriptions; the user's channel only with a signed-in user.
  void subscribe();
  void stop();

  // The state the slice being applied builds; none between slices.
  ChatState* merging() { return merging_ ? &*merging_ : nullptr; }
  const ChatState* merging() const { return merging_ ? &*merging_ : nullptr; }

 private:
  void onEvent(const ChatRealtimeEvent& event);
  void onSubscribed(const foundation::CentrifugoSubscribedEvent& event);
  void onUserEvent(const UserRealtimeEvent& event);
  void endSlice();
  void apply(const ChatRealtimeEvent& event);
  void noteChatActivity(const ChatActivityEvent& event);
  void closeGap();
  void addIncoming(ChatMessage message);
  void recordLiveDelivery(const ChatMessage& message);
  std::optional<qint64> newestLoadedServerId() const;

  ChatViewHost& host_;
  ChatRealtimeTarget& target_;
  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  ChatReadMarker& readMarker_;
  QString area_;

  foundation::Subscription chatEventsSub_;
  foundation::Subscription sliceEndsSub_;
  foundation::Subscription chatSubscribedSub_;
  foundation::Subscription userChannelSub_;
  std::optional<ChatState> merging_;  // set only while a slice is applied
  bool readMarkerDue_ = false;        // a slice took another member's message: mark read once at its end
  foundation::Timer gapTimer_;
  std::optional<qint64> gapProbeMessageId_;
  bool liveMessageSeen_ = false;
};

}  // namespace halvoren
