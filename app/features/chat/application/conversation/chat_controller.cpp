#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/errors/error_description.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/sync_retry_loop.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/chat/application/chat_media_prefetch.h"
#include "app/features/chat/application/conversation/sync_domain.h"
#include "app/features/chat/application/media_prefetch_planner.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/data/chat_workspace_cache.h"

#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/data/message_history_page.h"
#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The first media prefetch of an opened chat covers its newest messages only.
constexpr int kInitialPrefetchMessages = 40;
// How far below the newest page a refresh pages to join what is loaded before it starts the list over.
constexpr int kMaxGapPages = 20;

QString prefetchScopeOf(qint64 chatId) { return u"chat:"_s + QString::number(chatId); }

SyncRetryLoop::StatusCallback statusWriter(foundation::ProviderContainer* container, QString key) {
  return [container, key](const SyncStatus& status) {
    if (container->isDisposed()) return;
    container->read(listSyncStatusProvider(key).notifier())->set(status);
  };
}

// Awaits a task whose outcome nobody needs any more, so that it neither dangles nor reports.
QCoro::Task<> settleQuietly(QCoro::Task<QList<ChatParticipantInfo>> task) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

std::shared_ptr<const ChatException> asChatException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ChatException& e) {
    return std::make_shared<const ChatException>(e);
  } catch (const std::exception& e) {
    return std::make_shared<const ChatException>(ChatErrorReason::unknown, QString::fromUtf8(e.what()));
  } catch (...) {
    return std::make_shared<const ChatException>(ChatErrorReason::unknown, std::nullopt);
  }
}

}  // namespace

ChatController::ChatController(foundation::Ref& ref, const ChatKey& key)
    : StateNotifier(ChatState{}),
      key_(key),
      container_(&ref.container()),
      repo_(ref.watch(chatRepositoryProvider)),
      clock_(ref.read(foundation::clockProvider)),
      readMarker_(*this, container_, repo_, clock_, ref.read(chatReadWatermarksProvider), kArea),
      pager_(*this, repo_, readMarker_, bound_),
      sending_(*this, container_, repo_, clock_, readMarker_),
      realtime_(*this, *this, container_, clock_, readMarker_, kArea) {
  const auto ignoreErrors = [](std::exception_ptr) {};
  // Regained connectivity and every realtime reconnect fetch both again at once.
  ref.listen(
      connectivityControllerProvider,
      [this](const std::optional<ConnectivityStatus>& previous, ConnectivityStatus next) {
        if (next == ConnectivityStatus::online && previous != ConnectivityStatus::online) pokeLoops();
      },
      false, ignoreErrors);
  // A realtime reconnect may have missed pin changes as well.
  ref.listen(
      reconnectSyncProvider,
      [this](const std::optional<int>&, int) {
        pokeLoops();
        if (meId_) foundation::spawn(loadPins(), kArea);
      },
      false, ignoreErrors);
  // Every view of the chat follows what becomes of the messages sent in it (or in another view of it).
  try {
    ref.listen(
        messageOutboxProvider,
        [this](const std::optional<std::shared_ptr<MessageOutbox>>&, std::shared_ptr<MessageOutbox> next) {
          sending_.follow(std::move(next));
        },
        true,
        [](std::exception_ptr error) {
          foundation::debugPrint(kArea + u" message outbox unavailable: "_s + describeError(error));
        });
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" message outbox unavailable: "_s + QString::fromUtf8(e.what()));
  }
  // The start runs after the build has returned, so that its first writes reach the provider's listeners.
  bootTimer_ = clock_->singleShot(foundation::Duration(0), [this] { foundation::spawn(bootstrap(), kArea); });
}

ChatController::~ChatController() = default;

void ChatController::onDispose() {
  bootTimer_.cancel();
  sending_.stop();
  realtime_.stop();
  typerTimers_.clear();
  typingThrottle_.cancel();
  if (historyLoop_) historyLoop_->dispose();
  if (metaLoop_) metaLoop_->dispose();
  // What this chat queued and nobody fetched yet is not wanted any more.
  try {
    container_->read(chatMediaPrefetchProvider).cancelScope(prefetchScopeOf(key_.chatId));
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" prefetch not cancelled: "_s + QString::fromUtf8(e.what()));
  }
}

void ChatController::write(ChatState next) {
  if (ChatState* merging = realtime_.merging()) {
    *merging = std::move(next);
    return;
  }
  boundAtNewest(next);
  setState(std::move(next));
}

void ChatController::setFollowingNewest(bool following) {
  if (following == followingNewest_) return;
  followingNewest_ = following;
  // Back at the newest after reading far back: what was paged in meanwhile goes now, not at the next arrival.
  if (following && mounted()) write(state());
}

void ChatController::boundAtNewest(ChatState& next) {
  // Not while the list moves through the history: a page on its way or a jump to a message wants what it
  // brings to stay, and before the first newest page nothing has a cursor to page back with.
  if (!followingNewest_ || !newestApplied_ || next.isLoadingInitial || next.isLoadingMore || pager_.jumping())
    return;
  if (bound_.apply(next) != ChatNewestBound::Outcome::needsNewestPage || newestForBoundAsked_) return;
  newestForBoundAsked_ = true;
  fetchNewest();
}

QCoro::Task<> ChatController::bootstrap() {
  auto alive = lifetimeToken();
  const std::optional<qint64> me = co_await container_->future(currentUserIdProvider);
  if (!alive) co_return;
  meId_ = me;
  if (!meId_) co_return;
  auto repo = repo_;
  const qint64 chatId = key_.chatId;

  if (!key_.threadRootId) {
    QList<ChatMessage> cached = co_await repo->readCachedMessages(chatId, me);
    if (!alive) co_return;
    if (!cached.isEmpty()) {
      ChatState next = state();
      next.messages = std::move(cached);
      write(std::move(next));
    }
  }
  std::optional<ChatConversation> cachedConversation = co_await repo->readCachedConversation(chatId);
  if (!alive) co_return;
  if (cachedConversation && !state().conversation) {
    ChatState next = state();
    next.canPostMessage = cachedConversation->canPostMessage;
    next.peer = cachedConversation->otherParticipant(meId_);
    next.conversation = std::move(cachedConversation);
    write(std::move(next));
  }
  co_await sending_.hydrate(*me);
  if (!alive) co_return;

  historyLoop_ = std::make_unique<SyncRetryLoop>(
      clock_, [this] { return runHistoryFetch(); }, statusWriter(container_, SyncDomain::messages(chatId)),
      [this](std::exception_ptr error) { surfaceInitialError(std::move(error)); });
  metaLoop_ = std::make_unique<SyncRetryLoop>(
      clock_, [this] { return runMetaFetch(); }, statusWriter(container_, SyncDomain::chatMeta(chatId)));

  std::exception_ptr failure;
  try {
    auto meta = metaLoop_->run();
    auto pins = loadPins();
    auto history = historyLoop_->run();
    co_await std::move(meta);
    co_await std::move(pins);
    co_await std::move(history);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure == nullptr && state().conversation && state().conversation->otherLastReadMessageId) {
    readMarker_.applyPeerRead(*state().conversation->otherLastReadMessageId);
  }
  realtime_.subscribe();
  prefetchInitialPage();
  if (failure) std::rethrow_exception(failure);
}

void ChatController::prefetchInitialPage() {
  if (initialPrefetchDone_ || state().messages.isEmpty()) return;
  initialPrefetchDone_ = true;
  prefetchMedia(state().messages.mid(0, kInitialPrefetchMessages), 0);
}

void ChatController::prefetchMedia(const QList<ChatMessage>& messages, int basePriority) {
  const std::optional<ChatConversation>& conversation = state().conversation;
  const std::optional<PrefetchChatKind> kind =
      conversation ? std::optional<PrefetchChatKind>(prefetchChatKindOf(conversation->type)) : std::nullopt;
  container_->read(chatMediaPrefetchProvider)
      .enqueue(messages, kind, prefetchScopeOf(key_.chatId), basePriority);
}

void ChatController::applyNewest(NewestRun run) {
  run.messages = readMarker_.withReadTicks(stripRootQuotes(std::move(run.messages)));
  bound_.notePage(run.messages, run.hasMore, run.cursor);
  ChatState next = state();
  // A refresh keeps the older pages the member scrolled back to (and so the rows on screen); a run that could
  // not be joined to them, or the first one after the cache, starts the list over.
  std::optional<MergedHistory> merged;
  if (newestApplied_) merged = mergeNewestHistory(next.messages, next.hasMore, next.cursor, run);
  if (!merged) merged = MergedHistory{std::move(run.messages), run.hasMore, std::move(run.cursor)};
  const bool refresh = std::exchange(newestApplied_, true);
  newestForBoundAsked_ = false;
  const std::optional<qint64> shownNewest = next.newestServerId();
  sending_.confirmArrivedBubbles(merged->messages, shownNewest);
  next.messages = sending_.withOutboxBubbles(std::move(merged->messages));
  // A refresh that brings nothing newer has nothing new to mark read.
  const bool markDue = !refresh || next.newestServerId() != shownNewest;
  next.isLoadingInitial = false;
  next.hasMore = merged->hasMore;
  next.cursor = std::move(merged->cursor);
  next.initialError = nullptr;
  write(std::move(next));
  readMarker_.startReading();
  if (markDue) readMarker_.advance();
}

QCoro::Task<NewestRun> ChatController::fetchNewestRun() {
  auto alive = lifetimeToken();
  // Arguments are named locals: g++ 12 destroys temporaries inside a co_await expression twice.
  const std::optional<QString> noCursor;
  const MessageHistoryPage page =
      co_await repo_->loadHistory(key_.chatId, meId_, noCursor, key_.threadRootId);
  NewestRun run{.messages = page.messages, .hasMore = page.hasMore, .cursor = page.nextCursor};
  QSet<qint64> fetched;
  for (const ChatMessage& m : std::as_const(run.messages)) {
    if (m.id) fetched.insert(*m.id);
  }
  // After a break longer than a page the newest page ends above what is loaded: the pages below it close
  // the gap, so that a reader far back in the history keeps their place. At the newest, a view taller than
  // a page needs a cut further down than the newest page's start: the pages below it give one.
  const auto wantsMore = [&] {
    if (!newestApplied_ || !run.cursor) return false;
    if (!newestRunReachesLoaded(state().messages, run)) return true;
    return followingNewest_ && run.messages.size() < bound_.keepAtLeast();
  };
  for (int i = 0; i < kMaxGapPages && alive && wantsMore(); ++i) {
    const std::optional<QString> cursor = run.cursor;
    const MessageHistoryPage below =
        co_await repo_->loadHistory(key_.chatId, meId_, cursor, key_.threadRootId);
    for (const ChatMessage& m : below.messages) {
      if (m.id && fetched.contains(*m.id)) continue;
      if (m.id) fetched.insert(*m.id);
      run.messages.append(m);
    }
    run.hasMore = below.hasMore;
    run.cursor = below.nextCursor;
  }
  co_return run;
}

QCoro::Task<> ChatController::runHistoryFetch() {
  if (!meId_) co_return;
  auto alive = lifetimeToken();
  NewestRun run = co_await fetchNewestRun();
  if (!alive) co_return;
  applyNewest(std::move(run));
}

QCoro::Task<> ChatController::runHistoryFetchDirect() {
  if (!meId_) {
    ChatState next = state();
    next.isLoadingInitial = false;
    write(std::move(next));
    co_return;
  }
  auto alive = lifetimeToken();
  std::optional<NewestRun> run;
  std::shared_ptr<const ChatException> refused;
  try {
    run = co_await fetchNewestRun();
  } catch (const ChatException& e) {
    refused = std::make_shared<const ChatException>(e);
  }
  if (!alive) co_return;
  if (refused) {
    ChatState next = state();
    next.isLoadingInitial = false;
    next.initialError = std::move(refused);
    write(std::move(next));
    co_return;
  }
  applyNewest(std::move(*run));
}

void ChatController::surfaceInitialError(std::exception_ptr error) {
  if (!mounted()) return;
  ChatState next = state();
  next.isLoadingInitial = false;
  if (next.messages.isEmpty()) next.initialError = asChatException(std::move(error));
  write(std::move(next));
}

QCoro::Task<> ChatController::runMetaFetch() {
  auto alive = lifetimeToken();
  auto repo = repo_;
  const qint64 chatId = key_.chatId;
  auto participants = repo->listParticipants(chatId);
  std::optional<ChatConversation> conversation;
  std::exception_ptr failure;
  try {
    conversation = co_await repo->getConversation(chatId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await settleQuietly(std::move(participants));
    std::rethrow_exception(failure);
  }
  if (!alive) {
    co_await settleQuietly(std::move(participants));
    co_return;
  }
  container_->read(chatWorkspaceCacheProvider.notifier())->record(chatId, conversation->workspaceId);

  std::optional<QList<ChatParticipantInfo>> roster;
  std::exception_ptr heldBack;
  try {
    roster = co_await std::move(participants);
  } catch (const ChatException& e) {
    if (e.isNetwork()) heldBack = std::current_exception();
  }
  if (!alive) co_return;
  if (roster && !roster->isEmpty() && conversation->type != api::ChatType::CHANNEL) {
    conversation = conversation->withParticipants(*roster);
  }
  ChatState next = state();
  next.canPostMessage = conversation->canPostMessage;
  next.peer = conversation->otherParticipant(meId_);
  next.conversation = conversation;
  write(std::move(next));
  if (conversation->otherLastReadMessageId) readMarker_.applyPeerRead(*conversation->otherLastReadMessageId);
  if (heldBack) std::rethrow_exception(heldBack);
}

QCoro::Task<> ChatController::reload() {
  ChatState next = state();
  next.isLoadingInitial = true;
  next.initialError = nullptr;
  write(std::move(next));
  if (historyLoop_) {
    co_await historyLoop_->run();
  } else {
    co_await runHistoryFetchDirect();
  }
}

void ChatController::resync() { pokeLoops(); }

void ChatController::pokeLoops() {
  if (historyLoop_) historyLoop_->pokeNow();
  if (metaLoop_) metaLoop_->pokeNow();
}

// --- Paging and sending, done by the parts ----------------------------------------------------------------

QCoro::Task<> ChatController::loadMore() { return pager_.loadMore(); }

QCoro::Task<bool> ChatController::loadUntilMessage(qint64 messageId, foundation::DateTime sentAt) {
  auto alive = lifetimeToken();
  const bool found = co_await pager_.loadUntilMessage(messageId, sentAt);
  // The list now goes to that message: what was paged in for it stays until the list says it stands at the
  // newest again, even should a message arrive before the list has moved.
  if (alive && found) followingNewest_ = false;
  co_return found;
}

QCoro::Task<bool> ChatController::loadUntilFirstUnread(int unreadCount) {
  auto alive = lifetimeToken();
  const qsizetype before = state().messages.size();
  const bool found = co_await pager_.loadUntilFirstUnread(unreadCount);
  // As for a jump: the pages back to the first unread stay while the list goes to it.
  if (alive && state().messages.size() != before) followingNewest_ = false;
  co_return found;
}

QCoro::Task<bool> ChatController::sendText(QString text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) co_return false;
  auto alive = lifetimeToken();
  if (!meId_) {
    const std::optional<qint64> me = co_await container_->future(currentUserIdProvider);
    if (!alive) co_return false;
    if (!meId_) meId_ = me;
  }
  if (!meId_) co_return false;
  co_await sending_.sendText(trimmed);
  co_return true;
}

QCoro::Task<> ChatController::sendPoll(QString question, QStringList options, bool multiChoice,
                                       bool anonymous) {
  return sending_.sendPoll(std::move(question), std::move(options), multiChoice, anonymous);
}

QCoro::Task<> ChatController::sendFile(QByteArray bytes, QString caption, QString fileName,
                                       QString contentType) {
  return sending_.sendFile(std::move(bytes), std::move(caption), std::move(fileName), std::move(contentType));
}

QCoro::Task<> ChatController::sendImage(QString caption, QList<PendingImage> images) {
  return sending_.sendImage(std::move(caption), std::move(images));
}

QCoro::Task<> ChatController::sendVideo(QString caption, qint64 durationMs, qint64 height,
                                        std::optional<QString> posterPath, QString sourcePath, qint64 width) {
  return sending_.sendVideo(std::move(caption), durationMs, height, std::move(posterPath),
                            std::move(sourcePath), width);
}

QCoro::Task<> ChatController::sendVoice(qint64 durationMs, QString path, QList<int> waveform) {
  return sending_.sendVoice(durationMs, std::move(path), std::move(waveform));
}

QCoro::Task<> ChatController::sendAlbum(QString caption, QList<PendingMedia> items) {
  return sending_.sendAlbum(std::move(caption), std::move(items));
}

QCoro::Task<> ChatController::sendSharedContact(ChatContactCard contact) {
  return sending_.sendSharedContact(std::move(contact));
}

QCoro::Task<> ChatController::retry(QString localId) { return sending_.retry(std::move(localId)); }

QCoro::Task<> ChatController::discardLocal(QString localId) {
  return sending_.discardLocal(std::move(localId));
}

const foundation::NotifierFamily<ChatController, ChatKey> chatControllerProvider =
    foundation::NotifierFamily<ChatController, ChatKey>::autoDispose(
        QStringLiteral("chatControllerProvider"));

}  // namespace halvoren
