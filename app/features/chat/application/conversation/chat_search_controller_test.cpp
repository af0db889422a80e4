// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/conversation/chat_search_controller.h"

#include "app/features/chat/application/conversation/chat_controller_test_support.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kSearch = u"GET /api/v1/chats/1/messages/search"_s;

class ChatSearchControllerTest : public testing::ChatControllerTestBase {
 protected:
  void SetUp() override {
    ChatControllerTestBase::SetUp();
    container = std::make_unique<foundation::ProviderContainer>(overrides());
    sub_ = container->listen(
        chatSearchControllerProvider(1), [](const auto&, const ChatSearchState&) {}, true);
    // Pages of 2 matches: ids 100, 99 without a cursor, then 98, 97 for "p2", then an empty page.
    routes[kSearch] = [](const foundation::TransportRequest& r) {
      const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
      if (cursor == u"p3"_s) return ok(paged(Json::array(), {{"hasMore", false}}));
      const qint64 top = cursor.isEmpty() ? 100 : 98;
      const Json hits = Json::array({hit(top), hit(top - 1)});
      return FakeReply(ok(paged(hits, {{"hasMore", true}, {"cursor", cursor.isEmpty() ? "p2" : "p3"}})))
          .withResponseDelay(100ms);
    };
  }
  void TearDown() override {
    sub_.cancel();
    ChatControllerTestBase::TearDown();
  }
  static Json hit(qint64 id) {
    return {{"messageId", id},
            {"chatId", 1},
            {"sentAt", "2026-03-01T09:00:00.000Z"},
            {"headline", "<mark>Easter</mark>"},
            {"messageType", "TEXT"}};
  }
  std::shared_ptr<ChatSearchController> search() {
    return container->read(chatSearchControllerProvider(1).notifier());
  }
  ChatSearchState searchState() { return container->read(chatSearchControllerProvider(1)); }
  QList<qint64> matchIds() {
    QList<qint64> out;
    for (const MessageMatch& m : searchState().matches) out.append(m.messageId);
    return out;
  }
  QStringList queries() const {
    QStringList out;
    for (const auto& r : transport->requests()) out.append(QUrlQuery(r.url).queryItemValue(u"q"_s));
    return out;
  }

 private:
  foundation::Subscription sub_;
};

TEST_F(ChatSearchControllerTest, SearchesTheTrimmedQueryOnce250MsAfterTheLastChange) {
  search()->open();
  search()->setQuery(u"E"_s);
  advance(1s);
  EXPECT_TRUE(transport->requests().isEmpty()) << "one character is not searched";
  EXPECT_FALSE(searchState().isLoading);

  search()->setQuery(u" Ea"_s);
  EXPECT_TRUE(searchState().isLoading);
  advance(200ms);
  search()->setQuery(u" Eas "_s);
  advance(249ms);
  EXPECT_TRUE(transport->requests().isEmpty());
  advance(1ms);
  advance(100ms);
  EXPECT_EQ(queries(), QStringList{u"Eas"_s});
  EXPECT_EQ(searchState().query, u" Eas "_s) << "the query keeps what was typed";
  EXPECT_EQ(matchIds(), (QList<qint64>{100, 99}));
  EXPECT_FALSE(searchState().isLoading);
}

TEST_F(ChatSearchControllerTest, SteppingOlderFetchesTheNextPageAtTheEnd) {
  search()->setQuery(u"Easter"_s);
  advance(350ms);
  search()->newer();
  EXPECT_EQ(searchState().index, 0) << "nothing newer than the first match";
  search()->older();
  EXPECT_EQ(searchState().index, 1);
  search()->older();
  advance(100ms);
  EXPECT_EQ(matchIds(), (QList<qint64>{100, 99, 98, 97}));
  EXPECT_EQ(searchState().index, 2) << "moved to the first match of the new page";
  search()->older();
  search()->older();
  advance(100ms);
  EXPECT_EQ(searchState().index, 3) << "an empty page leaves the position";
  EXPECT_FALSE(searchState().hasMore);
  search()->older();
  EXPECT_EQ(transport->requests().size(), 3) << "no more pages to ask for";
}

TEST_F(ChatSearchControllerTest, AFailureIsAStateUntilTheQueryChanges) {
  routes[kSearch] = [](const foundation::TransportRequest&) { return refusal(500, "INTERNAL"); };
  search()->setQuery(u"Easter"_s);
  advance(250ms);
  EXPECT_TRUE(searchState().failed);
  EXPECT_TRUE(searchState().matches.isEmpty());
  search()->setQuery(u"Easte"_s);
  EXPECT_FALSE(searchState().failed) << "a new query clears the failure";
}

TEST_F(ChatSearchControllerTest, ClosingDropsALateAnswer) {
  search()->open();
  search()->setQuery(u"Easter"_s);
  advance(250ms);
  search()->close();
  advance(100ms);
  EXPECT_EQ(searchState(), ChatSearchState{}) << "the late answer changed nothing";
}

}  // namespace
}  // namespace halvoren
