// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/list_views/chat_list_lookups.h"

#include "app/features/chat/application/list_views/chat_views_test_support.h"

namespace halvoren {
namespace {

using foundation::Json;
using foundation::TransportRequest;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ChatListLookupsTest : public testing::ChatViewsTestBase {
 protected:
  static inline const QString listKey = u"GET /api/v1/chats"_s;

  void TearDown() override {
    sub_.cancel();
    ChatViewsTestBase::TearDown();
  }
  // Watches the search of `query` as the chats screen does while it is the field's text.
  void type(const QString& query) {
    sub_.cancel();
    sub_ = container->listen(
        chatListSearchResultsProvider(query), [](const auto&, const auto&) {}, true);
    settle();
  }
  foundation::AsyncValue<QList<ChatListItem>> results(const QString& query) {
    return container->read(chatListSearchResultsProvider(query));
  }

  foundation::Subscription sub_;
};

TEST_F(ChatListLookupsTest, OnlyTheSettledQueryOfTwoOrMoreCharactersIsSent350MillisecondsLater) {
  routes[listKey] = [](const TransportRequest&) { return ok(listReply({row(4, "GROUP")})); };
  for (const QString& tooShort : {u""_s, u"c"_s, u"  c  "_s}) {
    type(tooShort);
    const auto value = results(tooShort);
    ASSERT_TRUE(value.hasValue()) << tooShort.toStdString();
    EXPECT_TRUE(value.value()->isEmpty());
  }
  type(u"ch"_s);
  advance(200ms);
  type(u"cho"_s);
  advance(200ms);
  type(u" choir "_s);
  advance(349ms);
  EXPECT_EQ(requestsTo(listKey), 0);
  advance(1ms);
  EXPECT_EQ(requestsTo(listKey), 1);
  EXPECT_EQ(request().url.query(QUrl::FullyEncoded), u"size=50&archived=false&scope=ALL&q=choir"_s);
  const auto found = results(u" choir "_s);
  ASSERT_TRUE(found.hasValue());
  EXPECT_EQ(idsOf(*found.value()), QList<qint64>{4});
  // The queries left while waiting never reach the server.
  advance(1s);
  EXPECT_EQ(requestsTo(listKey), 1);
}

TEST_F(ChatListLookupsTest, ARefusedSearchFindsNothingRatherThanFailing) {
  routes[listKey] = [](const TransportRequest&) { return refusal(403, "MESSENGER.NOT_VISIBLE"); };
  type(u"choir"_s);
  advance(350ms);
  const auto value = results(u"choir"_s);
  ASSERT_TRUE(value.hasValue());
  EXPECT_FALSE(value.hasError());
  EXPECT_TRUE(value.value()->isEmpty());
}

TEST_F(ChatListLookupsTest, APersonalChatAlreadyListedIsAnsweredWithoutAskingTheServer) {
  ChatListItem group;
  group.id = 3;
  group.editAbout().isGroup = true;
  group.editAbout().peerUserId = 8;
  ChatListItem personal;
  personal.id = 5;
  personal.editAbout().peerUserId = 8;
  *loadedRows = ChatRows{group, personal};
  routes[u"GET /api/v1/chats/personal-with/9"_s] = [](const TransportRequest&) {
    return ok(envelope(chatObject(12, "PERSONAL")));
  };
  const auto lookup = [this](std::optional<qint64> user) {
    return foundation::testing::runAsync([this, user]() -> QCoro::Task<std::optional<qint64>> {
      co_return co_await container->future(personalChatIdForProvider(user));
    });
  };
  EXPECT_EQ(lookup(8), std::optional<qint64>(5));
  EXPECT_EQ(lookup(std::nullopt), std::nullopt);
  EXPECT_TRUE(transport->requests().isEmpty());
  EXPECT_EQ(lookup(9), std::optional<qint64>(12));
  EXPECT_EQ(requestsTo(u"GET /api/v1/chats/personal-with/9"_s), 1);
}

}  // namespace
}  // namespace halvoren
