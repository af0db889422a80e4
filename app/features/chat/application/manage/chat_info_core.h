// ChatInfoCore: what the information controllers of a channel and of a group chat share. It loads the chat
// and its roster, follows the chat's realtime channel (a roster or chat change, or a re-subscription, reloads
// silently), lists, creates and revokes invite links, changes and removes the chat's photo, and runs every
// user change under the busy flag of its kind: a second change of the same kind while one runs is refused at
// once with failure and sends nothing; changes of different kinds may overlap. Each change answers its
// outcome value (O: ChannelActionOutcome or GroupActionOutcome) and never throws.
//
//   class ChannelInfoController : public ChatInfoCore<ChannelInfoState, ChannelActionOutcome> { … };
//   ChannelActionOutcome o = co_await controller->removeAvatar();
//
// Starts right after construction (a zero-delay timer): reads the signed-in user's id, loads, then listens
// to the realtime channel. After disposal nothing a running request finishes reaches the state; requests
// already sent run to their end. UI thread only.
#pragma once

#include "app/features/chat/application/manage/chat_info_state.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_realtime_event_kind.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ChatRepository;
namespace foundation {
class Clock;
class ProviderContainer;
}  // namespace foundation

// The busy flag a change runs under.
enum class ChatChangeKind {
  details,  // isBusy: name and description, roster, settings, delete, leave
  avatar,   // isAvatarBusy
  invite,   // isInviteBusy
};

template <typename S, typename O>
class ChatInfoCore : public foundation::StateNotifier<S> {
 public:
  struct Traits {
    QString area;  // "[ChannelInfo]": the prefix of printed failures
    // A roster that cannot be listed fails the load (a group); otherwise the chat shows without it.
    bool rosterRequired = false;
    // A running photo change also holds back the realtime reload (a group).
    bool avatarHoldsReload = false;
    std::function<O(const ChatException&)> outcomeOf;
  };

  ~ChatInfoCore() override;

  qint64 chatId() const { return chatId_; }

  // Loads again with the loading flag set and the error cleared; completes when the load ends.
  QCoro::Task<> refresh();
  // Does nothing while a fetch runs; a failure keeps the old list.
  QCoro::Task<> loadInvites();
  QCoro::Task<O> createInvite(qint64 expiresInDays, std::optional<qint64> maxUses, bool unlimitedUses);
  QCoro::Task<O> revokeInvite(qint64 inviteId);
  // Pick, crop, upload and attach a new photo; a cancelled pick or crop answers success and changes nothing.
  QCoro::Task<O> changeAvatar();
  QCoro::Task<O> removeAvatar();

 protected:
  ChatInfoCore(foundation::Ref& ref, qint64 chatId, Traits traits);
  void onDispose() override;

  // The action sends the change and answers whether a reload must follow. Busy flag of `kind` around it;
  // `done` when it succeeds; a ChatException maps through Traits::outcomeOf; any other failure is printed
  // as "<area> <label> failed: " and answers failure.
  using ChangeAction = std::function<QCoro::Task<bool>()>;
  QCoro::Task<O> runChange(ChatChangeKind kind, QString label, ChangeAction action, O done);
  // Takes the signed-in user out of the chat under the details flag; `left` once the server has let them
  // go, failure before their id is known. Nothing is reloaded: the screen leaves the chat.
  QCoro::Task<O> leaveChat(O left);

  std::shared_ptr<ChatRepository> repository() const { return repo_; }
  foundation::ProviderContainer& container() const { return *container_; }

 private:
  struct Fetched {
    ChatConversation conversation;
    bool rosterListed = false;
  };

  QCoro::Task<> bootstrap();
  QCoro::Task<Fetched> fetch();
  QCoro::Task<> load();
  QCoro::Task<> reloadFromRealtime();
  void subscribeRealtime();
  void onRealtimeEvent(const ChatRealtimeEvent& event);
  bool isBusy(ChatChangeKind kind) const;
  void setBusy(ChatChangeKind kind, bool busy);
  void applyFetched(S& next, Fetched fetched) const;
  void write(S next) { this->setState(std::move(next)); }

  qint64 chatId_;
  Traits traits_;
  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer bootTimer_;
  foundation::Subscription publicationSub_;
  foundation::Subscription subscribedSub_;
};

// Runs `task` and asks for a reload after it.
template <typename T>
QCoro::Task<bool> reloadAfter(QCoro::Task<T> task) {
  co_await std::move(task);
  co_return true;
}
// Runs `task`; nothing is reloaded after it.
template <typename T>
QCoro::Task<bool> noReloadAfter(QCoro::Task<T> task) {
  co_await std::move(task);
  co_return false;
}

}  // namespace halvoren
