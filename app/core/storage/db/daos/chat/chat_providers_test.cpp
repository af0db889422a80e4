// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/chat/chat_providers.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using foundation::ProviderContainer;
using foundation::testing::runAsync;

class ChatProvidersTest : public testing::DbTestBase {};

TEST_F(ChatProvidersTest, EachDaoIsMadeOnceOnTheOverriddenDatabase) {
  auto db = openDatabase();
  ProviderContainer container({appDatabaseProvider.overrideWithValue(db)});
  EXPECT_EQ(container.read(chatsDaoProvider), container.read(chatsDaoProvider));
  EXPECT_EQ(container.read(outboxDaoProvider), container.read(outboxDaoProvider));
  runAsync([&]() {
    return container.read(chatMessagesDaoProvider)->cacheChatPage(1, {}, 5, db->writeGate().ticket());
  });
  runAsync([&]() {
    return container.read(chatMetaDaoProvider)
        ->upsertMeta(1, QStringLiteral("{}"), 5, db->writeGate().ticket());
  });
  runAsync([&]() { return container.read(chatContentCacheDaoProvider)->clearAll(); });
  runAsync([&]() { return container.read(chatFoldersDaoProvider)->clearAll(); });
  auto read = [](foundation::SqlConnection& c) {
    return c
        .select(
            QStringLiteral("SELECT (SELECT count(*) FROM cached_chats) + (SELECT count(*) FROM chat_meta)"))
        .first()
        .at(0)
        .toInt64();
  };
  EXPECT_EQ(runAsync([&]() { return db->run(read); }), 2);
}

}  // namespace
}  // namespace halvoren
