// ChatListController: the rows of the chats tab. Shows the row cache at once (only when it was written for
// the list's current workspace and scope): first the rows a screen can show (kFirstCachedRows), the rest of
// the cache once the start's first frame is drawn, joined after them; then replaces it by the server's first page, extends it page by page,
// loads further pages on its own while the selected folder shows fewer chats than fit on screen (at most 5,
// then the ceiling is reported), fetches the chats a folder names that no page brought, follows the user's
// realtime channel through the chat list reducer (the events of one event-loop turn together, so a burst
// publishes one new list) and changes rows at once when the user mutes, pins,
// archives or deletes a chat (put back when the server refuses).
//
//   scope_.watch(chatListControllerProvider, [this](const AsyncValue<ChatRows>& v) { render(v);
//   }); auto list = container.read(chatListControllerProvider.notifier()); co_await list->loadMore(); // the
//   user reached the last row ChatMembershipOutcome o = co_await list->setPinned(chatId, true);
//
// The first page runs under a retry loop (list sync status "chats"; non-network failures are retried after
// 30, 120 and 600 s). Every chat is listed once. Disposed when nothing watches it; replies that arrive after
// disposal or after a newer first page are dropped. UI thread only.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/realtime/user_realtime_event.h"
#include "app/features/chat/application/chat_list_reducer.h"
#include "app/features/chat/data/group_action_outcome.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_membership_outcome.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatFolderTopUp;
class ChatReadWatermarks;
class ChatRepository;
class SyncRetryLoop;
namespace foundation {
class ProviderContainer;
}

class ChatListController : public foundation::AsyncNotifier<ChatRows> {
 public:
  static constexpr int kTopUpPages = 5;
  static constexpr int kMinRowCapacity = 12;
  static constexpr int kMaxRowCapacity = 40;
  static constexpr qsizetype kNamedChatsPerPass = 200;
  static constexpr foundation::Duration kSilentRefreshQuiet{1000};
  // The cached rows read before the rest: more than the tallest screen shows with the list's preload.
  static constexpr qsizetype kFirstCachedRows = kMaxRowCapacity;

  explicit ChatListController(foundation::Ref& ref);
  ~ChatListController() override;

  QCoro::Task<ChatRows> build() override;

  // --- Loading
  // The next page, then the folder top-up.
  QCoro::Task<> loadMore();
  // The first page now (a run in flight is followed by one more); the top-up budget starts again.
  QCoro::Task<> refresh();
  // The first page once, the top-up budget untouched.
  QCoro::Task<> silentRefresh();
  // A refresh at once when none is pending, and one more 1 s after the last of a burst of requests.
  void scheduleSilentRefresh();
  // Five more top-up pages after the ceiling.
  QCoro::Task<> searchFurther();
  // How many rows fit the screen; kept within 12..40.
  void noteRowCapacity(int rows);
  // The chats search pauses the top-up while it is open.
  void noteSearchActive(bool active);
  int rowCapacity() const { return rowCapacity_; }
  // Whether a further page can be asked for (the server said so and gave a cursor).
  bool hasMorePages() const { return hasMore_ && nextCursor_.has_value(); }

  // --- Local patches
  // The row shows no unread messages and the chat's read mark is recorded.
  void clearUnread(qint64 chatId);
  // The row shows the user's just-sent message and moves to the front (a refresh when it is not listed).
  void noteOwnMessageSent(qint64 chatId, const QString& type, const QString& text);
  // See ChatListLink.
  void insertRow(const ChatListItem& row);
  void removeRow(qint64 chatId);

  // --- Row actions: shown at once, put back when the server refuses (other failures reach the caller)
  QCoro::Task<ChatMembershipOutcome> setMuted(qint64 chatId, bool muted);
  QCoro::Task<ChatMembershipOutcome> setPinned(qint64 chatId, bool pinned);
  QCoro::Task<ChatMembershipOutcome> archive(qint64 chatId);
  QCoro::Task<GroupActionOutcome> deleteChat(qint64 chatId);

 protected:
  void onDispose() override;

 private:
  static inline const QString kArea = QStringLiteral("[ChatList]");
  enum class PageFetch { appended, stale, failed, busy, exhausted };
  static bool usesTopUpStep(PageFetch outcome) {
    return outcome == PageFetch::appended || outcome == PageFetch::stale || outcome == PageFetch::failed;
  }

  // Start and first pages (chat_list_controller.cpp)
  QCoro::Task<ChatRows> readCacheForCurrentScope();
  // The rest of the cache after the first rows, once the first screen has had its frame.
  void readCachedRestAfterFirstFrame();
  QCoro::Task<> joinCachedRest();
  void noteRowsComplete();
  QCoro::Task<ListScope> effectiveScope();
  QCoro::Task<ChatRows> fetchFirstPage();
  QCoro::Task<> runNetworkRefresh();
  void onSyncError(std::exception_ptr error);
  void listenToSources(foundation::Ref& ref);
  void onUserEvent(const UserRealtimeEvent& event);
  void applyQueuedUserEvents();
  void prefetchActivityMedia(const ChatRows& current, const ChatActivityEvent& event);
  ChatRows withWatermarks(ChatRows rows) const;
  ChatRows keptReadHere(ChatRows rows, const QList<TimedUserRealtimeEvent>& events) const;
  // The rows now, after the queued user-channel events: every change of the rows starts from it, so that a
  // local change never lands before (and is then undone by) an event that arrived earlier.
  const ChatRows* rows();
  // The rows as last published.
  const ChatRows* shownRows() const;
  void publish(ChatRows rows);

  // Paging, top-up and named chats (chat_list_controller_paging.cpp)
  QCoro::Task<PageFetch> appendNextPage();
  QCoro::Task<> topUpForFolder();
  QCoro::Task<> fillNamedChatsForFolder();
  void startFolderPasses();
  int visibleRowCount() const;
  bool shouldTopUp() const;
  void publishTopUpState();
  std::optional<ChatFolderDef> selectedFolder() const;

  // Row actions (chat_list_controller_actions.cpp)
  QCoro::Task<ChatMembershipOutcome> patchAndPersist(qint64 chatId,
                                                     std::function<ChatListItem(ChatListItem)> patch,
                                                     std::function<QCoro::Task<>()> persist);
  void rollback(qint64 chatId, const std::optional<ChatListItem>& previous);
  // Takes the chat's row out; gives it and where it stood, none when the chat is not listed.
  std::optional<std::pair<qsizetype, ChatListItem>> takeRow(qint64 chatId);
  void putBack(qsizetype index, const ChatListItem& row);

  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<ChatReadWatermarks> watermarks_;
  std::shared_ptr<ChatFolderTopUp> topUp_;

  std::optional<qint64> meId_;
  std::optional<ListScope> scope_;
  std::optional<qint64> scopeWorkspaceId_;
  std::optional<QString> nextCursor_;
  bool hasMore_ = false;
  bool loadingMore_ = false;
  qint64 generation_ = 0;
  bool toppingUp_ = false;
  int topUpSteps_ = 0;
  int rowCapacity_ = 18;
  bool searchActive_ = false;
  bool fillingNamed_ = false;
  QSet<qint64> requestedNamedIds_;
  foundation::Timer silentRefreshTimer_;
  foundation::Subscription userChannelSub_;
  // User-channel events that arrived during this event-loop turn, applied together on the next one.
  QList<TimedUserRealtimeEvent> queuedUserEvents_;
  foundation::Timer userEventsTimer_;
  std::unique_ptr<SyncRetryLoop> loop_;
  // Only the first cached rows are listed: the rest of the cache is still to come.
  bool cachedRestPending_ = false;
  foundation::Timer cachedRestTimer_;
};

extern const foundation::AsyncNotifierProvider<ChatListController> chatListControllerProvider;

}  // namespace halvoren
