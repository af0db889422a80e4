#include "app/features/chat/application/manage/chat_info_core.h"

#include "app/core/auth/current_user.h"
#include "app/core/platform/platform_providers.h"
#include "app/features/chat/application/conversation/chat_channel_resubscriptions.h"
#include "app/features/chat/application/conversation/chat_realtime_events.h"
#include "app/features/chat/application/manage/channel_action_outcome.h"
#include "app/features/chat/application/manage/channel_info_state.h"
#include "app/features/chat/application/manage/chat_avatar_pick.h"
#include "app/features/chat/application/manage/chat_avatar_uploader.h"
#include "app/features/chat/application/manage/group_info_state.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/data/group_action_outcome.h"
#include "app/features/chat/domain/chat_realtime_event.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Awaits an upload and the attaching of its id as the chat's photo.
QCoro::Task<bool> uploadAndAttachChatAvatar(std::shared_ptr<ChatRepository> repo, qint64 chatId,
                                            std::shared_ptr<foundation::ImagePicker> picker,
                                            std::shared_ptr<foundation::ImageCropper> cropper,
                                            std::shared_ptr<ChatAvatarUploader> uploader) {
  const std::optional<QByteArray> bytes = co_await pickChatAvatarBytes(picker, cropper);
  if (!bytes) co_return false;  // cancelled: nothing to reload
  if (!uploader) throw Error(u"no avatar upload pipeline"_s);
  const std::function<void(double)> noProgress;
  const qint64 mediaUploadId = co_await uploader->upload(*bytes, newAvatarUploadId(), noProgress);
  co_await repo->finalizeChatAvatar(chatId, mediaUploadId);
  co_return true;
}

QCoro::Task<bool> storeCreatedInvite(std::shared_ptr<ChatRepository> repo, qint64 chatId,
                                     qint64 expiresInDays, std::optional<qint64> maxUses, bool unlimitedUses,
                                     std::function<void(ChatInviteLink)> store) {
  const std::optional<bool> unlimited = unlimitedUses;
  ChatInviteLink link = co_await repo->createInvite(chatId, expiresInDays, maxUses, unlimited);
  store(std::move(link));
  co_return false;  // the list is fetched again by itself
}

QCoro::Task<bool> afterRevokedInvite(std::shared_ptr<ChatRepository> repo, qint64 chatId, qint64 inviteId,
                                     std::function<void()> drop) {
  co_await repo->revokeInvite(chatId, inviteId);
  drop();
  co_return false;
}

}  // namespace

template <typename S, typename O>
ChatInfoCore<S, O>::ChatInfoCore(foundation::Ref& ref, qint64 chatId, Traits traits)
    : foundation::StateNotifier<S>(S{}),
      chatId_(chatId),
      traits_(std::move(traits)),
      container_(&ref.container()),
      repo_(ref.watch(chatRepositoryProvider)),
      clock_(ref.read(foundation::clockProvider)) {
  // The start runs after the build has returned, so that its first writes reach the provider's listeners.
  bootTimer_ =
      clock_->singleShot(foundation::Duration(0), [this] { foundation::spawn(bootstrap(), traits_.area); });
}

template <typename S, typename O>
ChatInfoCore<S, O>::~ChatInfoCore() = default;

template <typename S, typename O>
void ChatInfoCore<S, O>::onDispose() {
  bootTimer_.cancel();
  publicationSub_.cancel();
  subscribedSub_.cancel();
}

template <typename S, typename O>
QCoro::Task<> ChatInfoCore<S, O>::bootstrap() {
  auto alive = this->lifetimeToken();
  const std::optional<qint64> me = co_await container_->future(currentUserIdProvider);
  if (!alive) co_return;
  S next = this->state();
  next.currentUserId = me;
  write(std::move(next));
  co_await load();
  if (!alive) co_return;
  subscribeRealtime();
}

template <typename S, typename O>
QCoro::Task<typename ChatInfoCore<S, O>::Fetched> ChatInfoCore<S, O>::fetch() {
  auto repo = repo_;
  const qint64 chatId = chatId_;
  const bool rosterRequired = traits_.rosterRequired;
  Fetched fetched;
  fetched.conversation = co_await repo->getConversation(chatId);
  std::optional<QList<ChatParticipantInfo>> roster;
  try {
    roster = co_await repo->listParticipants(chatId);
  } catch (const ChatException&) {
    if (rosterRequired) throw;
  }
  if (roster) {
    fetched.conversation = fetched.conversation.withParticipants(std::move(*roster));
    fetched.rosterListed = true;
  }
  co_return fetched;
}

template <typename S, typename O>
void ChatInfoCore<S, O>::applyFetched(S& next, Fetched fetched) const {
  if constexpr (requires { next.canManage; }) next.canManage = fetched.rosterListed;
  next.conversation = std::move(fetched.conversation);
}

template <typename S, typename O>
QCoro::Task<> ChatInfoCore<S, O>::load() {
  auto alive = this->lifetimeToken();
  std::optional<Fetched> fetched;
  std::shared_ptr<const ChatException> refused;
  try {
    fetched = co_await fetch();
  } catch (const ChatException& e) {
    refused = std::make_shared<const ChatException>(e);
  }
  if (!alive) co_return;
  S next = this->state();
  next.isLoading = false;
  if (refused) {
    next.loadError = std::move(refused);  // the previous conversation stays shown
  } else {
    applyFetched(next, std::move(*fetched));
    next.loadError = nullptr;
  }
  write(std::move(next));
}

template <typename S, typename O>
QCoro::Task<> ChatInfoCore<S, O>::refresh() {
  S next = this->state();
  next.isLoading = true;
  next.loadError = nullptr;
  write(std::move(next));
  co_await load();
}

template <typename S, typename O>
void ChatInfoCore<S, O>::subscribeRealtime() {
  try {
    publicationSub_ =
        container_->read(chatRealtimeEventsProvider(chatId_)).listen([this](const ChatRealtimeEvent& e) {
          onRealtimeEvent(e);
        });
  } catch (const std::exception& e) {
    foundation::debugPrint(traits_.area + u" chat channel unavailable: "_s + QString::fromUtf8(e.what()));
    return;
  }
  try {
    subscribedSub_ = container_->read(chatChannelResubscriptionsProvider(chatId_))
                         .listen([this](const foundation::CentrifugoSubscribedEvent&) {
                           if (this->mounted()) foundation::spawn(reloadFromRealtime(), traits_.area);
                         });
  } catch (const std::exception& e) {
    foundation::debugPrint(traits_.area + u" chat channel re-subscriptions unavailable: "_s +
                           QString::fromUtf8(e.what()));
  }
}

template <typename S, typename O>
void ChatInfoCore<S, O>::onRealtimeEvent(const ChatRealtimeEvent& event) {
  if (!this->mounted()) return;
  if (std::holds_alternative<ChatParticipantEvent>(event) ||
      std::holds_alternative<ChatUpdatedEvent>(event)) {
    foundation::spawn(reloadFromRealtime(), traits_.area);
  }
}

template <typename S, typename O>
QCoro::Task<> ChatInfoCore<S, O>::reloadFromRealtime() {
  if (!this->mounted()) co_return;
  // A running change reloads by itself when it ends; a reload now could show a state it is about to replace.
  if (this->state().isBusy || (traits_.avatarHoldsReload && this->state().isAvatarBusy)) co_return;
  auto alive = this->lifetimeToken();
  std::optional<Fetched> fetched;
  try {
    fetched = co_await fetch();
  } catch (const ChatException&) {
    co_return;  // the screen keeps what it shows
  }
  if (!alive) co_return;
  S next = this->state();
  applyFetched(next, std::move(*fetched));
  write(std::move(next));
}

template <typename S, typename O>
bool ChatInfoCore<S, O>::isBusy(ChatChangeKind kind) const {
  switch (kind) {
    case ChatChangeKind::details:
      return this->state().isBusy;
    case ChatChangeKind::avatar:
      return this->state().isAvatarBusy;
    case ChatChangeKind::invite:
      break;
  }
  return this->state().isInviteBusy;
}

template <typename S, typename O>
void ChatInfoCore<S, O>::setBusy(ChatChangeKind kind, bool busy) {
  S next = this->state();
  switch (kind) {
    case ChatChangeKind::details:
      next.isBusy = busy;
      break;
    case ChatChangeKind::avatar:
      next.isAvatarBusy = busy;
      break;
    case ChatChangeKind::invite:
      next.isInviteBusy = busy;
      break;
  }
  write(std::move(next));
}

template <typename S, typename O>
QCoro::Task<O> ChatInfoCore<S, O>::runChange(ChatChangeKind kind, QString label, ChangeAction action,
                                             O done) {
  if (!this->mounted() || isBusy(kind)) co_return O::failure;
  auto alive = this->lifetimeToken();
  const QString area = traits_.area;
  const auto outcomeOf = traits_.outcomeOf;
  setBusy(kind, true);
  std::optional<O> refusal;
  std::exception_ptr failure;
  try {
    const bool reload = co_await action();
    if (reload && alive) co_await load();
  } catch (const ChatException& e) {
    refusal = outcomeOf(e);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(area + u' ' + label + u" failed: "_s + foundation::describeException(failure));
  if (alive) setBusy(kind, false);
  if (refusal) co_return *refusal;
  co_return failure ? O::failure : done;
}

template <typename S, typename O>
QCoro::Task<O> ChatInfoCore<S, O>::leaveChat(O left) {
  const std::optional<qint64> me = this->state().currentUserId;
  if (!me) co_return O::failure;
  ChangeAction action = [repo = repo_, chatId = chatId_, userId = *me] {
    return noReloadAfter(repo->removeParticipant(chatId, userId));
  };
  co_return co_await runChange(ChatChangeKind::details, u"leave"_s, std::move(action), left);
}

template <typename S, typename O>
QCoro::Task<> ChatInfoCore<S, O>::loadInvites() {
  if (!this->mounted() || this->state().isInvitesLoading) co_return;
  auto alive = this->lifetimeToken();
  auto repo = repo_;
  const QString area = traits_.area;
  S next = this->state();
  next.isInvitesLoading = true;
  write(std::move(next));
  std::optional<QList<ChatInviteSummary>> invites;
  std::exception_ptr failure;
  try {
    invites = co_await repo->listInvites(chatId_);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(area + u" listInvites failed: "_s + foundation::describeException(failure));
  if (!alive) co_return;
  next = this->state();
  next.isInvitesLoading = false;
  if (invites) next.invites = std::move(*invites);
  write(std::move(next));
}

template <typename S, typename O>
QCoro::Task<O> ChatInfoCore<S, O>::createInvite(qint64 expiresInDays, std::optional<qint64> maxUses,
                                                bool unlimitedUses) {
  auto alive = this->lifetimeToken();
  ChangeAction action = [this, alive, repo = repo_, chatId = chatId_, expiresInDays, maxUses,
                         unlimitedUses]() -> QCoro::Task<bool> {
    return storeCreatedInvite(repo, chatId, expiresInDays, maxUses, unlimitedUses,
                              [this, alive](ChatInviteLink link) {
                                if (!alive) return;
                                S next = this->state();
                                next.activeInvite = std::move(link);
                                write(std::move(next));
                              });
  };
  const O outcome =
      co_await runChange(ChatChangeKind::invite, u"createInvite"_s, std::move(action), O::success);
  if (alive && outcome == O::success) foundation::spawn(loadInvites(), traits_.area);
  co_return outcome;
}

template <typename S, typename O>
QCoro::Task<O> ChatInfoCore<S, O>::revokeInvite(qint64 inviteId) {
  auto alive = this->lifetimeToken();
  ChangeAction action = [this, alive, repo = repo_, chatId = chatId_, inviteId]() -> QCoro::Task<bool> {
    return afterRevokedInvite(repo, chatId, inviteId, [this, alive, inviteId] {
      if (!alive) return;
      S next = this->state();
      if (next.activeInvite && next.activeInvite->id == inviteId) next.activeInvite.reset();
      next.invites.removeIf([inviteId](const ChatInviteSummary& s) { return s.id == inviteId; });
      write(std::move(next));
    });
  };
  co_return co_await runChange(ChatChangeKind::invite, u"revokeInvite"_s, std::move(action), O::success);
}

template <typename S, typename O>
QCoro::Task<O> ChatInfoCore<S, O>::changeAvatar() {
  if (!this->mounted()) co_return O::failure;
  auto picker = container_->read(imagePickerProvider);
  auto cropper = container_->read(imageCropperProvider);
  auto uploader = container_->read(chatAvatarUploaderProvider);
  ChangeAction action = [repo = repo_, chatId = chatId_, picker, cropper, uploader] {
    return uploadAndAttachChatAvatar(repo, chatId, picker, cropper, uploader);
  };
  co_return co_await runChange(ChatChangeKind::avatar, u"changeAvatar"_s, std::move(action), O::success);
}

template <typename S, typename O>
QCoro::Task<O> ChatInfoCore<S, O>::removeAvatar() {
  ChangeAction action = [repo = repo_, chatId = chatId_] {
    return reloadAfter(repo->deleteChatAvatar(chatId));
  };
  co_return co_await runChange(ChatChangeKind::avatar, u"removeAvatar"_s, std::move(action), O::success);
}

template class ChatInfoCore<ChannelInfoState, ChannelActionOutcome>;
template class ChatInfoCore<GroupInfoState, GroupActionOutcome>;

}  // namespace halvoren
