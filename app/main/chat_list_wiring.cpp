#include "app/main/chat_list_wiring.h"

#include "app/main/chat_row_summaries.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/list_sync_status.h"
#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/application/list/chat_list_rows_complete.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/data/chat_unread_snapshot.h"
#include "app/features/chat/data/chat_workspace_cache.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/application/user_profile_changed_realtime.h"

#include "foundation/di/provider_container.h"

#include <algorithm>
#include <memory>

namespace halvoren {

namespace {

using ChatListValue = foundation::AsyncValue<ChatRows>;

bool isSignedIn(const AuthState& state) {
  return state.kind() == AuthState::Kind::Authenticated ||
         state.kind() == AuthState::Kind::AuthenticatedNoWorkspace;
}

// The chat list's value while someone is signed in (watching it keeps the list running), none otherwise.
const auto signedInChatListProvider = foundation::Provider<std::optional<ChatListValue>>::keepAlive(
    QStringLiteral("signedInChatListProvider"), [](foundation::Ref& ref) -> std::optional<ChatListValue> {
      if (!isSignedIn(ref.watch(authStateControllerProvider))) return std::nullopt;
      return ref.watch(chatListControllerProvider);
    });

ChatListItem rowOfSummary(const ChatRowSummary& summary) {
  ChatListItem row;
  row.id = summary.id;
  row.unreadCount = summary.unreadCount;
  row.editAbout().muted = summary.muted;
  row.lastMessageId = summary.lastMessageId;
  return row;
}

// The list's error as the shell wants it: a module switch-off inside a chat failure is given as itself.
std::exception_ptr shellErrorOf(std::exception_ptr error) {
  if (!error) return error;
  try {
    std::rethrow_exception(error);
  } catch (const ChatException& e) {
    if (e.cause() && isModuleDisabledError(e.cause())) return e.cause();
  } catch (...) {
  }
  return error;
}

QCoro::Task<std::optional<qint64>> fetchServerUnreadTotal(foundation::ProviderContainer* container) {
  // The total asked for now no longer counts the chats whose read marks the server has answered.
  container->read(serverUnreadSnapshotProvider)->totalAsked();
  std::shared_ptr<ChatRepository> repo = container->read(chatRepositoryProvider);
  co_return co_await repo->fetchUnreadTotal();
}

// The avatar of a chat's member as the chat's cached roster holds it.
QCoro::Task<std::optional<QString>> cachedMemberAvatar(foundation::ProviderContainer* container,
                                                       qint64 chatId, qint64 userId) {
  std::optional<ChatConversation> conversation;
  try {
    std::shared_ptr<ChatRepository> repo = container->read(chatRepositoryProvider);
    conversation = co_await repo->readCachedConversation(chatId);
  } catch (...) {
    co_return std::nullopt;
  }
  if (!conversation) co_return std::nullopt;
  for (const ChatParticipantInfo& member : conversation->participants) {
    if (member.id == userId) co_return member.avatarUrl;
  }
  co_return std::nullopt;
}

QCoro::Task<> patchCachedPeer(foundation::ProviderContainer* container, UserProfileChangedEvent event) {
  std::shared_ptr<ChatRepository> repo = container->read(chatRepositoryProvider);
  co_await repo->patchCachedPeerAvatar(event.avatarUrl, event.firstName, event.lastName, event.userId,
                                       event.username);
}

}  // namespace

std::vector<foundation::Override> chatListOverrides() {
  std::vector<foundation::Override> overrides;
  auto summaries = std::make_shared<ChatRowSummaries>();
  overrides.push_back(chatListRowsProvider.overrideWith([summaries](foundation::Ref& ref) {
    const std::optional<ChatListValue> list = ref.watch(signedInChatListProvider);
    if (!list || !list->hasValue()) {
      summaries->clear();  // nothing of a signed-out user's list stays
      return std::optional<QList<ChatRowSummary>>();
    }
    // The first rows of a long cache alone would give a part of the unread sum: none until the rest is in.
    if (!ref.watch(chatListRowsCompleteProvider)) return std::optional<QList<ChatRowSummary>>();
    return std::optional<QList<ChatRowSummary>>(summaries->of(*list->valueOrNull()));
  }));
  overrides.push_back(notificationAuthorAvatarProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return AuthorAvatarLookup(
        [container](qint64 chatId, qint64 userId) { return cachedMemberAvatar(container, chatId, userId); });
  }));
  overrides.push_back(chatUnreadSourcesProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    ChatUnreadSources sources;
    sources.fetchUnreadTotal = [container] { return fetchServerUnreadTotal(container); };
    sources.serverSideVisibleUnread = [container](const QList<ChatRowSummary>& visible) {
      QList<ChatListItem> rows;
      rows.reserve(visible.size());
      for (const ChatRowSummary& summary : visible) rows.append(rowOfSummary(summary));
      return serverSideVisibleUnread(rows, *container->read(serverUnreadSnapshotProvider),
                                     container->read(chatReadWatermarksProvider)->entries());
    };
    sources.clearServerUnreadSnapshot = [container] {
      container->read(serverUnreadSnapshotProvider)->clear();
    };
    return sources;
  }));
  overrides.push_back(homeChatListHasPeerChatsProvider.overrideWith([](foundation::Ref& ref) {
    const std::optional<ChatListValue> list = ref.watch(signedInChatListProvider);
    if (!list || !list->hasValue()) return false;
    const ChatRows& rows = *list->valueOrNull();
    return std::any_of(rows.cbegin(), rows.cend(), [](const ChatListItem& row) { return !row.savedSelf(); });
  }));
  // The badge's first load ends with the chat list's first sync: until then its number is the stored rows'
  // coming in, then the server's, neither of them news.
  overrides.push_back(homeChatsBadgeProvider.overrideWith([](foundation::Ref& ref) {
    return HomeBadgeCount{ref.watch(chatsTabUnreadCountProvider),
                          ref.watch(listSyncStatusProvider(QStringLiteral("chats"))).synced};
  }));
  overrides.push_back(homeChatListErrorProvider.overrideWith([](foundation::Ref& ref) {
    const std::optional<ChatListValue> list = ref.watch(signedInChatListProvider);
    return list ? shellErrorOf(list->error()) : std::exception_ptr();
  }));
  overrides.push_back(cachedChatPeerPatchProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return CachedChatPeerPatch(
        [container](UserProfileChangedEvent event) { return patchCachedPeer(container, std::move(event)); });
  }));
  return overrides;
}

void registerChatListResetSteps(SessionResetRegistry& registry) {
  // Without it the previous user's chat-to-workspace map outlived the sign-out and named their workspaces
  // for the next user's uploads.
  registry.addSync(SessionResetStep::chatWorkspaceCache, QStringLiteral("chat workspace cache"),
                   [](foundation::ProviderContainer& c) { c.invalidate(chatWorkspaceCacheProvider); });
}

}  // namespace halvoren
