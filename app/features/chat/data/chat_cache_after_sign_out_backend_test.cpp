// ctest-label: realtime (loopback sockets and servers, on real time)
// A chats page still on its way when the member signs out: the session reset empties the caches, and the
// page that lands afterwards must not put the signed-out member's chats back on disk for the next member.
// The chat repository, its data access objects and the reset all come from one container on one database,
// against the local test backend over real HTTP; the held reply waits on the backend's fake clock.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/reset/local_data_reset.h"
#include "app/core/storage/db/daos/reset/local_data_reset_test_support.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendFault;
using testing::BackendSession;
using testing::TestBackend;

class ChatCacheAfterSignOutTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
    container_ = std::make_unique<foundation::ProviderContainer>(testing::localDataResetOverrides(db_));
  }

  std::shared_ptr<ChatRepository> repositoryOf(const BackendSession& session) {
    ChatRepository::Links links;
    links.isListable = isListableChat;
    return std::make_shared<ChatRepository>(session.client, container_->read(chatsDaoProvider),
                                            container_->read(chatMessagesDaoProvider),
                                            container_->read(chatMetaDaoProvider), clock_, std::move(links));
  }

  qint64 cachedChats() {
    testing::settleDatabase(*db_);
    auto count = [](foundation::SqlConnection& c) {
      return c.select(u"SELECT count(*) FROM chats"_s).first().at(0).toInt64();
    };
    return runAsync([&]() -> QCoro::Task<qint64> { co_return co_await db_->run(count); });
  }

  qint64 chatListRequests() const {
    const QList<testing::BackendRequest> requests = backend_.requests();
    return std::count_if(requests.begin(), requests.end(), [](const testing::BackendRequest& r) {
      return r.method == u"GET"_s && r.path == u"/api/v1/chats"_s;
    });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::SystemClock realClock_;
  TestBackend backend_{*clock_};
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
};

TEST_F(ChatCacheAfterSignOutTest, AChatsPageThatLandsAfterSignOutLeavesTheCacheEmpty) {
  const BackendSession ann = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
  const auto repo = repositoryOf(ann);
  runTask(repo->listChats(ann.userId));
  ASSERT_GT(cachedChats(), 0) << "a first page answered in the session is cached";

  backend_.setFault(u"GET"_s, u"/api/v1/chats"_s, BackendFault{.delay = 9s, .times = 1});
  bool landed = false;
  foundation::spawn(
      [repo, me = ann.userId, &landed]() -> QCoro::Task<> {
        co_await repo->listChats(me);
        landed = true;
      },
      u"[test]"_s);
  ASSERT_TRUE(spinUntil([&] { return chatListRequests() == 2; }, 10s)) << "the second page was not asked for";

  auto reset = container_->read(localDataResetProvider);
  runAsync([&]() -> QCoro::Task<> { co_await reset->run(); });
  ASSERT_EQ(cachedChats(), 0) << "the sign-out empties the chats";

  clock_->advance(9s);
  ASSERT_TRUE(spinUntil([&] { return landed; }, 10s)) << "the held page never landed";
  EXPECT_EQ(cachedChats(), 0) << "the page answered to the signed-out member was cached again";
}

}  // namespace
}  // namespace halvoren
