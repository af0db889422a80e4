// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_conversation_cache.h"

#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_repository_types.h"

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

class ChatConversationCacheTest : public testing::ChatRepositoryTestBase {
 protected:
  static Json member(qint64 id, const char* role) {
    return {{"id", id}, {"role", role}, {"firstName", "M"}, {"joinedAt", "2026-01-01T00:00:00.000Z"}};
  }
  void cacheChat(const Json& chat, std::optional<Json> roster = std::nullopt) {
    const qint64 id = chat.at("id").get<qint64>();
    foundation::testing::runTask(metaDao->upsertMeta(id, QString::fromUtf8(foundation::dumpJson(chat)),
                                                     clock->nowMs(), metaDao->ticket()));
    if (roster) {
      foundation::testing::runTask(metaDao->upsertParticipants(
          id, QString::fromUtf8(foundation::dumpJson(*roster)), clock->nowMs(), metaDao->ticket()));
    }
  }
  std::optional<ChatConversation> cached(qint64 chatId) {
    return await(repo->readCachedConversation(chatId));
  }
};

TEST_F(ChatConversationCacheTest, AFetchedConversationAndRosterAreCachedAndReadBack) {
  Json chat = chatObject(3, "GROUP");
  chat["myRole"] = "ADMIN";
  transport->enqueue(ok(envelope(chat)));
  const ChatConversation fetched = await(repo->getConversation(3));
  EXPECT_EQ(fetched.serverRole, GroupRole::admin);
  EXPECT_EQ(cached(3), fetched);

  transport->enqueue(
      ok(envelope(Json::array({member(7, "OWNER"), member(8, "EXTERNAL_GUEST"), member(9, "MEMBER")}))));
  const QList<ChatParticipantInfo> roster = await(repo->listParticipants(3));
  ASSERT_EQ(roster.size(), 3);
  EXPECT_EQ(roster[1].role, GroupRole::externalGuest);
  EXPECT_EQ(cached(3)->participants, roster) << "a group takes the cached roster with its roles";
}

TEST_F(ChatConversationCacheTest, WhatTheCachedRowsYield) {
  Json old = chatObject(1, "GROUP");
  old.erase("historyVisibleToNewMembers");
  cacheChat(old);
  EXPECT_TRUE(cached(1)->historyVisibleToNewMembers) << "rows written before the flag existed";

  cacheChat(chatObject(2, "CHANNEL"), Json::array({member(7, "OWNER")}));
  EXPECT_EQ(cached(2)->participants.size(), 2) << "a channel keeps the chat object's participants";
  EXPECT_EQ(cached(2)->participants[0].role, GroupRole::member);

  cacheChat(chatObject(3, "GROUP"), Json::array());
  EXPECT_EQ(cached(3)->participants.size(), 2) << "an empty roster is ignored";
  cacheChat(chatObject(4, "GROUP"), Json::object());
  EXPECT_EQ(cached(4)->participants.size(), 2) << "a roster that is no list is ignored";

  EXPECT_EQ(cached(5), std::nullopt);
  transport->enqueue(ok(paged(Json::array({row(5, "GROUP", 1)}), {{"hasMore", false}})));
  await(repo->listChats(7));
  const std::optional<ChatConversation> fromRow = cached(5);
  ASSERT_TRUE(fromRow);
  EXPECT_EQ(fromRow->participants.size(), 2);
  EXPECT_TRUE(fromRow->historyVisibleToNewMembers);
  EXPECT_EQ(fromRow->description, std::nullopt);

  foundation::testing::runTask(metaDao->upsertMeta(5, u"{broken"_s, clock->nowMs(), metaDao->ticket()));
  EXPECT_TRUE(cached(5)) << "a broken meta row falls back to the list row";
}

TEST_F(ChatConversationCacheTest, TheHundredAndFirstChatEvictsTheOldestMetaRowAlone) {
  for (qint64 id = 1; id <= 101; ++id) {
    clock->advance(std::chrono::seconds(1));
    transport->enqueue(ok(envelope(chatObject(id, "GROUP"))));
    await(repo->getConversation(id));
  }
  transport->enqueue(ok(envelope(Json::array({member(7, "OWNER")}))));
  await(repo->listParticipants(1));
  EXPECT_FALSE(foundation::testing::runTask(metaDao->getMeta(1)));
  EXPECT_TRUE(foundation::testing::runTask(metaDao->getMeta(2)));
  EXPECT_TRUE(foundation::testing::runTask(metaDao->getParticipants(1)))
      << "the roster table is capped apart";
}

}  // namespace
}  // namespace halvoren
