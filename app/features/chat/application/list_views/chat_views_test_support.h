// The archive and the chat list look-ups in a container over a ChatRepository on the fake transport: user 7
// is signed in, the effective chat scope is whatever the test sets, and each "METHOD path" answers from a
// route the test may replace (the chat list answers with no rows by default).
//
//   routes[u"GET /api/v1/chats"_s] = [](auto& r) { return ok(listReply({row(1, "GROUP")})); };
//   setScope(ListScope::activeWorkspace);
//
// Tests only. UI thread.
#pragma once

#include "app/core/auth/current_user.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/features/chat/application/list_views/archive_list_refresh.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/data/chat_repository_test_support.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>

namespace halvoren::testing {

class TestChatScope : public foundation::StateNotifier<ListScope> {
 public:
  TestChatScope() : StateNotifier(ListScope::all) {}
  void set(ListScope scope) { setState(scope); }
};

inline const auto testChatScopeProvider =
    foundation::NotifierProvider<TestChatScope>::keepAlive(QStringLiteral("testChatScopeProvider"));

class ChatViewsTestBase : public ChatRepositoryTestBase {
 protected:
  using Route = std::function<foundation::FakeReply(const foundation::TransportRequest&)>;

  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    transport->setResponder([this](const foundation::TransportRequest& request) {
      const QString key = QString::fromLatin1(request.method) + u' ' + request.url.path();
      const auto it = routes.constFind(key);
      if (it != routes.cend()) return (*it)(request);
      if (key == QStringLiteral("GET /api/v1/chats")) return ok(listReply({}));
      return ok(envelope(nullptr));
    });
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    auto refreshes = listRefreshes;
    auto loaded = loadedRows;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        chatRepositoryProvider.overrideWithValue(repo),
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        effectiveChatScopeProvider.overrideWith([](foundation::Ref ref) -> QCoro::Task<ListScope> {
          co_return ref.watch(testChatScopeProvider);
        }),
        archiveListRefreshProvider.overrideWithValue(ArchiveListRefresh([refreshes] { ++*refreshes; })),
        chatListLoadedRowsProvider.overrideWithValue(ChatListLoadedRows([loaded] { return *loaded; })),
    });
  }
  void TearDown() override {
    container.reset();
    settle();
    ChatRepositoryTestBase::TearDown();
  }

  static foundation::Json listReply(const std::vector<foundation::Json>& rows, bool hasMore = false,
                                    const char* cursor = nullptr) {
    foundation::Json data = foundation::Json::array();
    for (const auto& r : rows) data.push_back(r);
    foundation::Json pagination = {{"hasMore", hasMore}};
    if (cursor) pagination["cursor"] = cursor;
    return paged(std::move(data), std::move(pagination));
  }
  static QList<qint64> idsOf(const ChatRows& rows) {
    QList<qint64> ids;
    for (const auto& r : rows) ids.append(r.id);
    return ids;
  }
  int requestsTo(const QString& key) const {
    int n = 0;
    for (const auto& r : transport->requests()) {
      n += QString::fromLatin1(r.method) + u' ' + r.url.path() == key ? 1 : 0;
    }
    return n;
  }

  void setScope(ListScope scope) {
    container->read(testChatScopeProvider.notifier())->set(scope);
    settle();
  }
  // Lets timers due now, posted events and database work run until all are quiet.
  void settle() { settleDatabase(*db, *clock); }
  void advance(foundation::Duration d) {
    clock->advance(d);
    settle();
  }

  QHash<QString, Route> routes;
  std::shared_ptr<int> listRefreshes = std::make_shared<int>(0);
  // What the chats list has loaded; none: the list is not loaded.
  std::shared_ptr<std::optional<ChatRows>> loadedRows = std::make_shared<std::optional<ChatRows>>();
  std::unique_ptr<foundation::ProviderContainer> container;
};

}  // namespace halvoren::testing
