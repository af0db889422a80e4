// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_repository_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/lists/list_scope.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class ChatRepositoryProviderTest : public testing::ChatRepositoryTestBase {
 protected:
  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        appDatabaseProvider.overrideWithValue(db),
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
    });
    watching = container->listen(chatRepositoryProvider, [](const auto&, const auto&) {});
  }
  void TearDown() override {
    watching = {};
    container.reset();
  }
  std::shared_ptr<ChatRepository> provided() { return container->read(chatRepositoryProvider); }

  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription watching;
};

TEST_F(ChatRepositoryProviderTest, TheRowCacheTagLivesInTheListScopeStoreAndTellsScopesApart) {
  EXPECT_EQ(await(provided()->readChatsCacheTag()), std::nullopt);
  await(provided()->saveChatsCacheTag(ListScopeStore::cacheTag(12, ListScope::all)));

  const std::optional<QString> stored = await(container->read(listScopeStoreProvider)->readChatsCacheTag());
  EXPECT_EQ(stored, u"12:ALL"_s) << "the list scope store's row";
  const std::optional<QString> tag = await(provided()->readChatsCacheTag());
  EXPECT_EQ(tag, ListScopeStore::cacheTag(12, ListScope::all));
  EXPECT_NE(tag, ListScopeStore::cacheTag(12, ListScope::activeWorkspace)) << "cached for another scope";
  EXPECT_NE(tag, ListScopeStore::cacheTag(15, ListScope::all)) << "cached for another workspace";
}

// A chats page in flight while the client signs out: the reply lands after the container is gone, and the
// repository reads its outbox through the container on the way. The page still comes back, with the server's
// rows and nothing of the gone outbox.
TEST_F(ChatRepositoryProviderTest, AChatsPageLandingAfterTheContainerIsGoneShowsTheServersRows) {
  using namespace std::chrono_literals;
  std::shared_ptr<ChatRepository> repository = provided();
  transport->enqueue(
      ok(paged(foundation::Json::array({row(1, "PERSONAL", 10), row(2, "GROUP", 20)}), {{"hasMore", false}}))
          .withResponseDelay(1s));
  foundation::SharedFuture<ChatListPage> page(repository->listChats(7));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return transport->requests().size() == 1; }, 10s))
      << "the page was never asked for";

  watching = {};
  container.reset();
  clock->advance(1s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return page.isReady(); }, 10s))
      << "the page never came back once its container was gone";
  QList<qint64> ids;
  for (const ChatListItem& item : page.result().items) ids.append(item.id);
  EXPECT_EQ(ids, (QList<qint64>{1, 2}));
}

}  // namespace
}  // namespace halvoren
