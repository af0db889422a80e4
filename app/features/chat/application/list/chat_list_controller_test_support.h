// The chat list controller on a ChatRepository over the fake transport and a real database, in a container
// whose clock, signed-in user, active workspace, selected folder and realtime channel the test drives. The
// chat list answers from `listReply` (by cursor); every other route from `routes` (default: an empty
// success).
//
//   listReply = [](const ListCall& call) { return ok(listPage({row(1, "GROUP", 5)}, false)); };
//   open();                                       // the controller, started and settled
//   publishUser(ChatActivityEvent{.chatId = 9, .unreadCount = 1});
//
// Tests only. UI thread.
#pragma once

#include "app/core/auth/current_user.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/features/chat/application/folder_state/chat_folder_top_up.h"
#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/application/list/chat_list_media_prefetch.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/data/chat_repository_test_support.h"

#include "app/features/chat/domain/chat_list_visibility.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_desktop_notifications.h"

#include <QtCore/QHash>
#include <QtCore/QUrlQuery>

#include <functional>
#include <memory>

namespace halvoren::testing {

class ChatListControllerTestBase : public ChatRepositoryTestBase {
 protected:
  static constexpr qint64 kMe = 7;
  using Route = std::function<foundation::FakeReply(const foundation::TransportRequest&)>;
  struct ListCall {
    std::optional<QString> cursor;
    QList<qint64> ids;
  };

  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    ChatRepository::Links links;
    links.isListable = isListableChat;
    links.readChatsCacheTag = [tag = cacheTag] { return readTag(tag); };
    links.saveChatsCacheTag = [tag = cacheTag](QString value) { return saveTag(tag, std::move(value)); };
    repo = std::make_shared<ChatRepository>(client, chatsDao, messagesDao, metaDao, clock, std::move(links));
    transport->setResponder([this](const foundation::TransportRequest& request) {
      const QString key = QString::fromLatin1(request.method) + u' ' + request.url.path();
      if (key == QStringLiteral("GET /api/v1/chats")) {
        const QUrlQuery query(request.url);
        ListCall call;
        if (query.hasQueryItem(QStringLiteral("cursor")))
          call.cursor = query.queryItemValue(QStringLiteral("cursor"));
        for (const auto& [name, value] : query.queryItems()) {
          if (name == QStringLiteral("ids")) {
            for (const QString& part : value.split(u',', Qt::SkipEmptyParts))
              call.ids.append(part.toLongLong());
          }
        }
        calls.append(call);
        return listReply(call);
      }
      const auto it = routes.constFind(key);
      return it != routes.cend() ? (*it)(request) : ok(envelope(nullptr));
    });
  }
  void TearDown() override {
    stateSub_.cancel();
    container.reset();
    for (int i = 0; i < 100 && clock->advanceToNextTimer(); ++i) {
    }
    settleDatabase(*db);
  }

  static QCoro::Task<std::optional<QString>> readTag(std::shared_ptr<std::optional<QString>> tag) {
    co_return *tag;
  }
  static QCoro::Task<> saveTag(std::shared_ptr<std::optional<QString>> tag, QString value) {
    *tag = std::move(value);
    co_return;
  }
  static foundation::Json listPage(const std::vector<foundation::Json>& rows, bool hasMore,
                                   const char* cursor = nullptr) {
    return historyPage(rows, hasMore, cursor);
  }
  // Rows with ids first .. first + count - 1, newest first by id.
  static std::vector<foundation::Json> rowsFrom(qint64 first, int count, const char* type = "PERSONAL") {
    std::vector<foundation::Json> out;
    for (int i = 0; i < count; ++i) out.push_back(row(first + i, type, 1000 - static_cast<int>(first) - i));
    return out;
  }

  std::vector<foundation::Override> overrides() {
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    std::shared_ptr<NetworkInterfaceProbe> sharedProbe = probe;
    auto socketStream = socket.stream();
    auto userStream = userEvents.stream();
    return {
        appDatabaseProvider.overrideWithValue(db),
        appResumedProvider.overrideWithValue(true),
        chatRepositoryProvider.overrideWithValue(repo),
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(kMe)),
        networkInterfaceProbeProvider.overrideWithValue(sharedProbe),
        centrifugoConnectionStateProvider.overrideWith(
            [socketStream](foundation::Ref&) { return socketStream; }),
        reconnectSyncProvider.overrideWith(
            [](foundation::Ref&) { return std::make_shared<ReconnectSync>(); }),
        userRealtimeEventsProvider.overrideWith([userStream](foundation::Ref&) { return userStream; }),
        chatListActiveWorkspaceIdProvider.overrideWithValue(workspaceId),
        openChatIdProvider.overrideWithValue(openChatId),
        chatListSelectedFolderProvider.overrideWithValue(folder),
        desktopNotificationsProvider.overrideWithValue(
            std::shared_ptr<foundation::DesktopNotifications>(notifications)),
        effectiveChatScopeProvider.overrideWith(
            [scope = chatScope](foundation::Ref) -> QCoro::Task<ListScope> { co_return *scope; }),
        chatListMediaPrefetchProvider.overrideWithValue(ChatListMediaPrefetch(
            [asked = prefetchAsked](const ChatActivityEvent& event, PrefetchChatKind kind) {
              asked->append({event.chatId, kind});
            })),
    };
  }

  void open() {
    if (!container) container = std::make_unique<foundation::ProviderContainer>(overrides());
    stateSub_ = container->listen(
        chatListControllerProvider,
        [this](const auto&, const foundation::AsyncValue<ChatRows>& v) { states.append(v); }, true);
    settle();
  }
  // Ends the container (a following open() starts a fresh one on the same database).
  void closeList() {
    stateSub_.cancel();
    container.reset();
    settle();
  }
  std::shared_ptr<ChatListController> controller() {
    return container->read(chatListControllerProvider.notifier());
  }
  ChatRows rows() {
    const auto value = container->read(chatListControllerProvider);
    return value.value().value_or(ChatRows());
  }
  QList<qint64> rowIds() {
    QList<qint64> ids;
    for (const ChatListItem& r : rows()) ids.append(r.id);
    return ids;
  }
  std::optional<ChatListItem> rowOf(qint64 chatId) {
    for (const ChatListItem& r : rows()) {
      if (r.id == chatId) return r;
    }
    return std::nullopt;
  }
  ChatFolderTopUpStatus topUpStatus() { return container->read(chatFolderTopUpProvider); }
  int firstPageCalls() const {
    int n = 0;
    for (const ListCall& c : calls) n += !c.cursor && c.ids.isEmpty();
    return n;
  }
  int nextPageCalls() const {
    int n = 0;
    for (const ListCall& c : calls) n += c.cursor.has_value();
    return n;
  }

  void settle() { settleDatabase(*db, *clock); }
  void advance(foundation::Duration d) {
    clock->advance(d);
    settle();
  }
  void publishUser(const UserRealtimeEvent& event) {
    userEvents.add(event);
    settle();
  }

  std::function<foundation::FakeReply(const ListCall&)> listReply = [](const ListCall&) {
    return ok(listPage({}, false));
  };
  QHash<QString, Route> routes;
  QList<ListCall> calls;
  std::shared_ptr<std::optional<QString>> cacheTag = std::make_shared<std::optional<QString>>();
  std::optional<qint64> workspaceId;
  std::optional<qint64> openChatId;  // the chat on screen, in a window in front; set before open()
  std::optional<ChatFolderDef> folder;
  std::shared_ptr<foundation::FakeDesktopNotifications> notifications =
      std::make_shared<foundation::FakeDesktopNotifications>();
  // The scope the user chose; chooseScope() makes the list hear of a new choice.
  std::shared_ptr<ListScope> chatScope = std::make_shared<ListScope>(ListScope::all);
  void chooseScope(ListScope scope) {
    *chatScope = scope;
    container->invalidate(effectiveChatScopeProvider);
    settle();
  }
  // The chats whose activity media the list asked to prefetch, with the chat's kind.
  std::shared_ptr<QList<std::pair<qint64, PrefetchChatKind>>> prefetchAsked =
      std::make_shared<QList<std::pair<qint64, PrefetchChatKind>>>();
  std::shared_ptr<FakeNetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
  foundation::StreamController<CentrifugoConnectionState> socket;
  foundation::StreamController<UserRealtimeEvent> userEvents;
  std::unique_ptr<foundation::ProviderContainer> container;
  QList<foundation::AsyncValue<ChatRows>> states;

 private:
  foundation::Subscription stateSub_;
};

}  // namespace halvoren::testing
