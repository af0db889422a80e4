#include "app/features/chat/application/list/chat_list_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/deeplink/after_next_frame.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/sync_retry_loop.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/chat/application/chat_list_reducer.h"
#include "app/features/chat/application/chat_notification_withdrawal.h"
#include "app/features/chat/application/folder_state/chat_folder_top_up.h"
#include "app/features/chat/application/list/chat_list_media_prefetch.h"
#include "app/features/chat/application/list/chat_list_pages.h"
#include "app/features/chat/application/list/chat_list_rows_complete.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/application/media_prefetch_planner.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "app/features/chat/data/chat_repository_types.h"
#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>

#include <algorithm>
#include <variant>

namespace halvoren {

namespace {

const QString kChatsSyncKey = QStringLiteral("chats");

// A module switch-off, whether thrown as such or as the cause of a chat failure.
bool isListModuleDisabled(const std::exception_ptr& error) {
  if (isModuleDisabledError(error)) return true;
  try {
    std::rethrow_exception(error);
  } catch (const ChatException& e) {
    return e.cause() && isModuleDisabledError(e.cause());
  } catch (...) {
  }
  return false;
}

}  // namespace

ChatListController::ChatListController(foundation::Ref& ref)
    : container_(&ref.container()),
      repo_(ref.watch(chatRepositoryProvider)),
      clock_(ref.read(foundation::clockProvider)),
      watermarks_(ref.read(chatReadWatermarksProvider)),
      topUp_(ref.read(chatFolderTopUpProvider.notifier())) {
  listenToSources(ref);
}

ChatListController::~ChatListController() = default;

void ChatListController::onDispose() {
  userChannelSub_.cancel();
  silentRefreshTimer_.cancel();
  userEventsTimer_.cancel();
  queuedUserEvents_.clear();
  cachedRestTimer_.cancel();
  if (cachedRestPending_) noteRowsComplete();
  if (loop_) loop_->dispose();
  topUp_->set(ChatFolderTopUpStatus::idle);
}

void ChatListController::listenToSources(foundation::Ref& ref) {
  const auto ignoreErrors = [](std::exception_ptr) {};
  ref.listen(
      reconnectSyncProvider, [this](const std::optional<int>&, int) { scheduleSilentRefresh(); }, false,
      ignoreErrors);
  ref.listen(
      connectivityControllerProvider,
      [this](const std::optional<ConnectivityStatus>& previous, ConnectivityStatus next) {
        if (next == ConnectivityStatus::online && previous != ConnectivityStatus::online && loop_)
          loop_->pokeNow();
      },
      false, ignoreErrors);
  ref.listen(
      chatListActiveWorkspaceIdProvider,
      [this](const std::optional<std::optional<qint64>>&, const std::optional<qint64>& next) {
        if (scope_ && next != scopeWorkspaceId_) foundation::spawn(refresh(), kArea);
      },
      false, ignoreErrors);
  ref.listen(
      effectiveChatScopeProvider,
      [this](const std::optional<foundation::AsyncValue<ListScope>>&,
             const foundation::AsyncValue<ListScope>& next) {
        if (scope_ && next.hasValue() && *next.value() != *scope_) foundation::spawn(refresh(), kArea);
      },
      false, ignoreErrors);
  ref.listen(
      chatListSelectedFolderProvider,
      [this](const std::optional<std::optional<ChatFolderDef>>&, const std::optional<ChatFolderDef>&) {
        startFolderPasses();
      },
      false, ignoreErrors);
}

QCoro::Task<ChatRows> ChatListController::build() {
  auto alive = lifetimeToken();
  const std::optional<qint64> me = co_await container_->future(currentUserIdProvider);
  if (!alive) co_return ChatRows();
  meId_ = me;
  ChatRows cached = co_await readCacheForCurrentScope();
  if (!alive) co_return ChatRows();

  if (meId_) {
    try {
      userChannelSub_ =
          container_->read(userRealtimeEventsProvider).listen([this](const UserRealtimeEvent& e) {
            onUserEvent(e);
          });
    } catch (const std::exception& e) {
      foundation::debugPrint(kArea + QStringLiteral(" user channel unavailable: ") +
                             QString::fromUtf8(e.what()));
    }
  }

  foundation::ProviderContainer* container = container_;
  loop_ = std::make_unique<SyncRetryLoop>(
      clock_, [this] { return runNetworkRefresh(); },
      [container](const SyncStatus& status) {
        if (!container->isDisposed())
          container->read(listSyncStatusProvider(kChatsSyncKey).notifier())->set(status);
      },
      [this](std::exception_ptr error) { onSyncError(std::move(error)); },
      QList<foundation::Duration>{foundation::Duration(30'000), foundation::Duration(120'000),
                                  foundation::Duration(600'000)});
  loop_->start();
  if (cachedRestPending_) readCachedRestAfterFirstFrame();
  co_return withWatermarks(std::move(cached));
}

void ChatListController::readCachedRestAfterFirstFrame() {
  // The first screen waits for these rows alone; the rest would only be laid out below it.
  auto alive = lifetimeToken();
  container_->read(firstScreenContentProvider)->whenShown([this, alive] {
    if (!alive || !cachedRestPending_) return;
    cachedRestTimer_ = afterNextFrame(*clock_, [this] { foundation::spawn(joinCachedRest(), kArea); });
  });
}

QCoro::Task<> ChatListController::joinCachedRest() {
  auto alive = lifetimeToken();
  auto repo = repo_;
  QList<ChatListItem> all;
  try {
    all = co_await repo->readCachedChats(meId_);
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + QStringLiteral(" the rest of the cached rows: ") +
                           QString::fromUtf8(e.what()));
  }
  // A server page that came meanwhile stands alone.
  if (!alive || !cachedRestPending_) co_return;
  const ChatRows* current = rows();
  if (current != nullptr) {
    // The first rows begin the whole cached list; any that changed since stay as they are now, and the
    // rest follows them in the cache's order.
    QSet<qint64> listed;
    for (const ChatListItem& row : *current) listed.insert(row.id);
    ChatRows joined = *current;
    QList<ChatListItem> rest;
    for (const ChatListItem& row : std::as_const(all)) {
      if (!listed.contains(row.id)) rest.append(row);
    }
    joined.append(withWatermarks(ChatRows(rest)));
    cachedRestPending_ = false;
    publish(std::move(joined));
  }
  noteRowsComplete();
}

void ChatListController::noteRowsComplete() {
  cachedRestPending_ = false;
  if (!container_->isDisposed()) container_->read(chatListRowsCompleteProvider.notifier())->set(true);
}

QCoro::Task<ListScope> ChatListController::effectiveScope() {
  // The one reading of the user's choice, which also knows a choice made a moment ago and not yet stored.
  foundation::ProviderContainer* container = container_;
  const ListScope scope = co_await container->future(effectiveChatScopeProvider);
  co_return scope;
}

QCoro::Task<ChatRows> ChatListController::readCacheForCurrentScope() {
  auto alive = lifetimeToken();
  auto repo = repo_;
  // The rows are read beside the tag and the scope rather than after them (the first screen waits for
  // them), and dropped when the tag says they were listed for another scope.
  QCoro::Task<ChatRowsPart> rowsRead = repo->readFirstCachedChats(meId_, kFirstCachedRows);
  const std::optional<QString> tag = co_await repo->readChatsCacheTag();
  bool listedHere = true;
  if (alive && tag) {
    const std::optional<qint64> workspaceId = container_->read(chatListActiveWorkspaceIdProvider);
    const ListScope scope = co_await effectiveScope();
    listedHere = *tag == ListScopeStore::cacheTag(workspaceId, scope);
  }
  if (!alive || !listedHere) {
    try {
      co_await std::move(rowsRead);
    } catch (...) {
      // Rows of another scope are not shown, nor is a failure to read them.
    }
    co_return ChatRows();
  }
  ChatRowsPart first = co_await std::move(rowsRead);
  if (!alive) co_return ChatRows();
  if (!first.complete) {
    cachedRestPending_ = true;
    container_->read(chatListRowsCompleteProvider.notifier())->set(false);
  }
  co_return ChatRows(std::move(first.items));
}

QCoro::Task<ChatRows> ChatListController::fetchFirstPage() {
  auto alive = lifetimeToken();
  auto repo = repo_;
  const std::optional<qint64> me = co_await container_->future(currentUserIdProvider);
  if (!alive) co_return ChatRows();
  meId_ = me;
  const std::optional<qint64> workspaceId = container_->read(chatListActiveWorkspaceIdProvider);
  const ListScope scope = co_await effectiveScope();
  if (!alive) co_return ChatRows();
  ChatListRequest request;
  request.scope = scope;
  ChatListPage page = co_await repo->listChats(me, request);
  if (!alive) co_return ChatRows();
  nextCursor_ = page.nextCursor;
  hasMore_ = page.hasMore;
  scope_ = scope;
  scopeWorkspaceId_ = workspaceId;
  ++generation_;
  requestedNamedIds_.clear();
  foundation::spawn(repo->saveChatsCacheTag(ListScopeStore::cacheTag(workspaceId, scope)), kArea);
  co_return withWatermarks(appendChatListPage({}, page.items));
}

QCoro::Task<> ChatListController::runNetworkRefresh() {
  auto alive = lifetimeToken();
  ChatRows first = co_await fetchFirstPage();
  if (!alive) co_return;
  cachedRestTimer_.cancel();
  publish(std::move(first));
  noteRowsComplete();
  startFolderPasses();
}

void ChatListController::onSyncError(std::exception_ptr error) {
  if (!mounted()) return;
  const ChatRows* current = rows();
  if (isListModuleDisabled(error) || current == nullptr || current->isEmpty()) setError(std::move(error));
}

QCoro::Task<> ChatListController::refresh() {
  topUpSteps_ = 0;
  if (!loop_) co_return;
  co_await loop_->run();
}

QCoro::Task<> ChatListController::silentRefresh() {
  if (!loop_) co_return;
  co_await loop_->run();
}

void ChatListController::scheduleSilentRefresh() {
  if (!mounted()) return;
  if (!silentRefreshTimer_.isActive()) foundation::spawn(silentRefresh(), kArea);
  silentRefreshTimer_.cancel();
  silentRefreshTimer_ = clock_->singleShot(kSilentRefreshQuiet, [this] {
    if (mounted()) foundation::spawn(silentRefresh(), kArea);
  });
}

void ChatListController::onUserEvent(const UserRealtimeEvent& event) {
  if (!mounted()) return;
  const ChatRows* current = shownRows();
  if (current == nullptr) return;
  if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
    if (activity->kind == u"CLEAR") {
      // Read elsewhere: what the desktop still shows of the chat goes with the badge.
      withdrawChatNotifications(*container_, activity->chatId, activity->lastMessageId, kArea);
    } else if (!activity->media.isEmpty()) {
      prefetchActivityMedia(*current, *activity);
      current = shownRows();
      if (current == nullptr) return;
    }
  }
  queuedUserEvents_.append(TimedUserRealtimeEvent{event, clock_->now()});
  if (!userEventsTimer_.isActive()) {
    userEventsTimer_ = clock_->singleShot(foundation::Duration(0), [this] { applyQueuedUserEvents(); });
  }
}

void ChatListController::applyQueuedUserEvents() {
  userEventsTimer_.cancel();
  const QList<TimedUserRealtimeEvent> events = std::exchange(queuedUserEvents_, {});
  if (!mounted() || events.isEmpty()) return;
  const ChatRows* current = shownRows();
  if (current == nullptr) return;
  ChatListBurstPatch patch = reduceUserChannelEvents(*current, events, meId_);
  if (patch.rows) publish(keptReadHere(std::move(*patch.rows), events));
  if (patch.refresh) scheduleSilentRefresh();
}

// The chat on screen is read here at once and on the server within a second: its row shows no unread while
// it is on screen in the window in front (its messages are read as they come), and an activity the server sent
// before it learnt of a read names a message read here already, so the chat's row stays read.
ChatRows ChatListController::keptReadHere(ChatRows rows, const QList<TimedUserRealtimeEvent>& events) const {
  const GateContext gate = container_->read(gateContextProvider);
  QSet<qint64> seen;
  for (auto it = events.crbegin(); it != events.crend(); ++it) {
    const auto* activity = std::get_if<ChatActivityEvent>(&it->event);
    if (!activity || seen.contains(activity->chatId)) continue;
    seen.insert(activity->chatId);  // only a chat's last activity of the run says what its row shows
    const std::optional<qint64> readUpTo =
        watermarks_ ? watermarks_->watermarkOf(activity->chatId) : std::nullopt;
    const bool readHere = activity->lastMessageId && readUpTo && *readUpTo >= *activity->lastMessageId;
    if (!readHere && !gate.isViewing(activity->chatId)) continue;
    const qsizetype i = rows.indexOf(activity->chatId);
    if (i >= 0 && rows[i].unreadCount != 0) rows.edit(i).unreadCount = 0;
  }
  return rows;
}

ChatRows ChatListController::withWatermarks(ChatRows rows) const {
  return watermarks_ ? watermarks_->applyTo(rows) : rows;
}

const ChatRows* ChatListController::shownRows() const { return state().valueOrNull(); }

const ChatRows* ChatListController::rows() {
  if (!queuedUserEvents_.isEmpty()) applyQueuedUserEvents();
  return shownRows();
}

void ChatListController::publish(ChatRows rows) { setData(std::move(rows)); }

void ChatListController::prefetchActivityMedia(const ChatRows& current, const ChatActivityEvent& event) {
  const auto row = std::find_if(current.cbegin(), current.cend(),
                                [&](const ChatListItem& r) { return r.id == event.chatId; });
  if (row == current.cend()) return;
  const PrefetchChatKind kind = prefetchChatKindOf(row->type());
  try {
    container_->read(chatListMediaPrefetchProvider)(event, kind);
  } catch (const std::exception& e) {
    // A prefetch is only a head start: the chat loads its media when it is opened.
    foundation::debugPrint(kArea + QStringLiteral(" media prefetch unavailable: ") +
                           QString::fromUtf8(e.what()));
  }
}

void ChatListController::clearUnread(qint64 chatId) {
  const ChatRows* current = rows();
  if (current == nullptr) return;
  const qsizetype i = current->indexOf(chatId);
  if (i < 0) return;
  const ChatListItem& row = (*current)[i];
  if (row.unreadCount == 0) return;
  withdrawChatNotifications(*container_, chatId, row.lastMessageId, kArea);
  if (row.lastMessageId && watermarks_) watermarks_->mark(chatId, *row.lastMessageId);
  ChatRows next = *current;
  next.edit(i).unreadCount = 0;
  publish(std::move(next));
}

void ChatListController::noteOwnMessageSent(qint64 chatId, const QString& type, const QString& text) {
  const ChatRows* current = rows();
  if (current == nullptr) return;
  for (const ChatListItem& row : *current) {
    if (row.id != chatId) continue;
    ChatListItem moved = row;
    moved.lastMessageText = text;
    moved.lastMessageType = type;
    moved.lastMessageAt = clock_->now();
    moved.lastMessageSenderName.reset();
    moved.lastMessageIsMine = true;
    publish(bumpChatToFront(*current, moved));
    return;
  }
  scheduleSilentRefresh();
}

void ChatListController::noteSearchActive(bool active) {
  if (searchActive_ == active) return;
  searchActive_ = active;
  if (!active) foundation::spawn(topUpForFolder(), kArea);
}

void ChatListController::noteRowCapacity(int rows) {
  rowCapacity_ = std::clamp(rows, kMinRowCapacity, kMaxRowCapacity);
}

const foundation::AsyncNotifierProvider<ChatListController> chatListControllerProvider =
    foundation::AsyncNotifierProvider<ChatListController>::autoDispose(
        QStringLiteral("chatListControllerProvider"));

}  // namespace halvoren
