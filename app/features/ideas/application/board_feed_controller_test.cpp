// The board feed over a scripted transport under the fake clock: a vote shows at once and then takes the
// server's values, a refused one puts the card back; the folder `mine` asks nothing; further pages are
// appended without repeats, asked for only when they can be, and retried after a failure; a page that
// answers after a rebuild is dropped; a vote answered while a page loads survives it; echoes of votes made
// elsewhere reach the list only when they change it; and the filters' lifetimes.
#include "app/features/ideas/application/board_feed_controller.h"
#include "app/features/ideas/application/board_counts_provider.h"
#include "app/features/ideas/application/board_filters_providers.h"
#include "app/features/ideas/application/board_vote_sync.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::SharedFuture;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct Card {
  qint64 id;
  qint64 votes = 5;
  bool voted = false;
};

Json cardJson(const Card& c) {
  return {{"id", c.id},
          {"type", "IDEA"},
          {"title", "Card"},
          {"description", "Text"},
          {"status", "OPEN"},
          {"voteCount", c.votes},
          {"votedByMe", c.voted},
          {"isMine", false},
          {"fixedInVersion", nullptr},
          {"attachments", Json::array()},
          {"publishedAt", "2026-03-01T10:00:00Z"}};
}

FakeReply page(std::vector<Card> cards, bool hasMore = false, const char* cursor = nullptr) {
  Json items = Json::array();
  for (const Card& c : cards) items.push_back(cardJson(c));
  Json pagination = {{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = cursor;
  return FakeReply::json(200, {{"success", true},
                               {"data", items},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}},
                               {"pagination", pagination}});
}

FakeReply votes(qint64 count, bool voted) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"voteCount", count}, {"votedByMe", voted}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

class BoardFeedControllerTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    std::vector<foundation::Override> overrides;
    overrides.push_back(apiClientProvider.overrideWithValue(client));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  void TearDown() override {
    keep.clear();
    container.reset();
  }

  // Watches the feed (counting its states) and waits for its first page.
  void open() {
    keep.push_back(
        container->listen(boardFeedControllerProvider, [this](const auto&, const auto&) { ++states; }));
    settle([this] { return !container->read(boardFeedControllerProvider).isLoading(); });
  }
  void settle(const std::function<bool()>& ready) {
    ASSERT_TRUE(foundation::testing::driveUntil(clock, ready));
  }
  template <typename T>
  void finish(const SharedFuture<T>& future) {
    settle([&] { return future.isReady(); });
  }
  std::shared_ptr<BoardFeedController> feed() {
    return container->read(boardFeedControllerProvider.notifier());
  }
  QList<BoardItem> shown() {
    const auto value = container->read(boardFeedControllerProvider);
    return value.valueOrNull() ? *value.valueOrNull() : QList<BoardItem>();
  }
  QList<qint64> shownIds() {
    QList<qint64> ids;
    for (const BoardItem& card : shown()) ids.append(card.id);
    return ids;
  }
  std::pair<qint64, bool> votesOf(qint64 id) {
    for (const BoardItem& card : shown()) {
      if (card.id == id) return {card.voteCount, card.votedByMe};
    }
    return {-1, false};
  }
  qsizetype sent() const { return transport->requests().size(); }
  QString lastQuery() const { return transport->requests().last().url.query(QUrl::FullyDecoded); }
  QString lastRequest() const {
    const auto& r = transport->requests().last();
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }

  std::unique_ptr<foundation::ProviderContainer> container;
  std::vector<foundation::Subscription> keep;
  int states = 0;
};

TEST_F(BoardFeedControllerTest, AVoteShowsAtOnceThenTheServersValues) {
  transport->enqueue(page({{4, 5, false}, {8, 2, true}}));
  open();
  EXPECT_EQ(lastQuery(), u"scope=ALL&folder=OPEN&sort=TOP&size=20"_s);

  transport->enqueue(votes(7, true).withResponseDelay(1s));
  SharedFuture<void> voting(feed()->toggleVote(4));
  EXPECT_EQ(votesOf(4), std::make_pair(qint64(6), true)) << "shown before the server answers";
  finish(voting);
  EXPECT_NO_THROW(voting.result());
  EXPECT_EQ(lastRequest(), u"PUT /api/v1/ideas/board/4/vote"_s);
  EXPECT_EQ(votesOf(4), std::make_pair(qint64(7), true));

  transport->enqueue(votes(1, false));
  SharedFuture<void> withdrawing(feed()->toggleVote(8));
  EXPECT_EQ(votesOf(8), std::make_pair(qint64(1), false));
  finish(withdrawing);
  EXPECT_EQ(lastRequest(), u"DELETE /api/v1/ideas/board/8/vote"_s);
}

TEST_F(BoardFeedControllerTest, ARefusedVotePutsTheCardBackAndRaises) {
  transport->enqueue(page({{4, 5, false}}));
  open();
  const QList<BoardItem> before = shown();
  transport->enqueue(errorReply(409, "IDEA.VOTING_CLOSED").withResponseDelay(1s));
  SharedFuture<void> voting(feed()->toggleVote(4));
  EXPECT_EQ(votesOf(4), std::make_pair(qint64(6), true));
  finish(voting);
  EXPECT_EQ(shown(), before);
  try {
    voting.result();
    ADD_FAILURE() << "the refusal was swallowed";
  } catch (const IdeaException& e) {
    EXPECT_EQ(e.reason(), IdeaErrorReason::votingClosed);
  }
}

TEST_F(BoardFeedControllerTest, AVoteForACardNotShownDoesNothing) {
  transport->enqueue(page({{4}}));
  open();
  const qsizetype before = sent();
  const int statesBefore = states;
  foundation::testing::runTask(clock, feed()->toggleVote(99));
  EXPECT_EQ(sent(), before);
  EXPECT_EQ(states, statesBefore);
}

TEST_F(BoardFeedControllerTest, TheFolderMineAsksNothing) {
  container->read(selectedBoardFolderProvider.notifier())->setState(BoardFolder::mine);
  open();
  EXPECT_EQ(sent(), 0);
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_FALSE(feed()->hasMore());
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(sent(), 0);
}

TEST_F(BoardFeedControllerTest, AFilterChangeLoadsTheFirstPageOfTheNewFilters) {
  transport->enqueue(page({{1}, {2}}, true, "c1"));
  open();
  transport->enqueue(page({{7}}));
  container->read(selectedBoardScopeProvider.notifier())->setState(BoardScope::bugs);
  container->read(selectedBoardSortProvider.notifier())->setState(BoardSort::newest);
  settle([this] { return shownIds() == QList<qint64>{7}; });
  EXPECT_EQ(lastQuery(), u"scope=BUG&folder=OPEN&sort=NEW&size=20"_s);
  EXPECT_FALSE(feed()->hasMore());

  const qsizetype before = sent();
  container->read(selectedBoardFolderProvider.notifier())->setState(BoardFolder::mine);
  settle([this] { return shown().isEmpty() && !container->read(boardFeedControllerProvider).isLoading(); });
  EXPECT_EQ(sent(), before);
}

TEST_F(BoardFeedControllerTest, FurtherPagesAddOnlyNewCardsAndAFailureIsRetriedFromTheSameCursor) {
  transport->enqueue(page({{1}, {2}}, true, "c1"));
  open();

  transport->enqueue(page({{2}, {3}}, true, "c2").withResponseDelay(1s));
  SharedFuture<void> more(feed()->loadMore());
  EXPECT_TRUE(feed()->isLoadingMore());
  const qsizetype during = sent();
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(sent(), during) << "no second page while one is on its way";
  finish(more);
  EXPECT_EQ(QUrlQuery(transport->requests().last().url).queryItemValue(u"cursor"_s), u"c1"_s);
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 2, 3}));

  transport->enqueue(errorReply(500, nullptr));
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 2, 3}));
  EXPECT_TRUE(feed()->hasMore());
  EXPECT_FALSE(feed()->isLoadingMore());

  transport->enqueue(page({{4}}, false));
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(QUrlQuery(transport->requests().last().url).queryItemValue(u"cursor"_s), u"c2"_s);
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 2, 3, 4}));
  EXPECT_FALSE(feed()->hasMore());

  const qsizetype after = sent();
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(sent(), after) << "nothing more to ask for";
}

TEST_F(BoardFeedControllerTest, NoFurtherPageWithoutACursorOrWhileTheFirstFailed) {
  transport->enqueue(page({{1}}, true));  // more, but no cursor
  open();
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(sent(), 1);

  transport->enqueue(errorReply(500, nullptr));
  EXPECT_THROW(foundation::testing::runTask(clock, feed()->refresh()), IdeaException);
  EXPECT_TRUE(container->read(boardFeedControllerProvider).hasError());
  EXPECT_EQ(shownIds(), QList<qint64>{1}) << "the failed reload keeps the last list";
  foundation::testing::runTask(clock, feed()->loadMore());
  EXPECT_EQ(sent(), 2);
}

TEST_F(BoardFeedControllerTest, APageAnsweredAfterARebuildIsDropped) {
  transport->enqueue(page({{1}, {2}}, true, "c1"));
  open();
  transport->enqueue(page({{3}}, true, "stale").withResponseDelay(5s));
  SharedFuture<void> more(feed()->loadMore());
  transport->enqueue(page({{10}}, false));
  SharedFuture<void> refreshing(feed()->refresh());
  finish(refreshing);
  EXPECT_EQ(shownIds(), QList<qint64>{10});
  finish(more);
  EXPECT_EQ(shownIds(), QList<qint64>{10}) << "the old list's page neither extends nor replaces the new one";
  EXPECT_FALSE(feed()->hasMore()) << "nor changes its cursor";
}

TEST_F(BoardFeedControllerTest, AFirstPageAnsweredAfterAFilterChangeIsDropped) {
  transport->enqueue(page({{1}}).withResponseDelay(5s));
  transport->enqueue(page({{2}}).withResponseDelay(1s));
  keep.push_back(container->listen(boardFeedControllerProvider, [](const auto&, const auto&) {}));
  container->read(selectedBoardFolderProvider.notifier())->setState(BoardFolder::released);
  settle([this] { return sent() == 2 && !container->read(boardFeedControllerProvider).isLoading(); });
  clock.advance(10s);
  EXPECT_EQ(shownIds(), QList<qint64>{2});
}

TEST_F(BoardFeedControllerTest, AVoteAnsweredWhileAPageLoadsKeepsTheServersValues) {
  transport->enqueue(page({{1, 5, false}}, true, "c1"));
  open();
  transport->enqueue(page({{2}}, false).withResponseDelay(5s));
  SharedFuture<void> more(feed()->loadMore());
  transport->enqueue(votes(7, true).withResponseDelay(1s));
  SharedFuture<void> voting(feed()->toggleVote(1));
  finish(voting);
  finish(more);
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 2}));
  EXPECT_EQ(votesOf(1), std::make_pair(qint64(7), true));
}

TEST_F(BoardFeedControllerTest, EchoesReachTheListOnlyWhenTheyChangeIt) {
  transport->enqueue(page({{1, 5, false}, {2, 3, true}}));
  open();
  auto echoes = container->read(boardVoteSyncProvider.notifier());
  int before = states;
  echoes->publish(1, 6, true);
  EXPECT_EQ(votesOf(1), std::make_pair(qint64(6), true));
  EXPECT_EQ(states, before + 1);

  before = states;
  echoes->publish(2, 3, true);   // what the list shows already
  echoes->publish(77, 1, true);  // not in the list
  EXPECT_EQ(states, before);
  EXPECT_EQ(votesOf(2), std::make_pair(qint64(3), true));
}

TEST_F(BoardFeedControllerTest, ScopeAndFolderOutliveTheFeedButTheSortStartsAgain) {
  transport->setResponder([](const foundation::TransportRequest&) { return page({}); });
  open();
  container->read(selectedBoardScopeProvider.notifier())->setState(BoardScope::ideas);
  container->read(selectedBoardFolderProvider.notifier())->setState(BoardFolder::released);
  container->read(selectedBoardSortProvider.notifier())->setState(BoardSort::newest);
  settle([this] { return !container->read(boardFeedControllerProvider).isLoading(); });
  keep.clear();
  foundation::testing::settleUi();
  EXPECT_EQ(container->read(selectedBoardScopeProvider), BoardScope::ideas);
  EXPECT_EQ(container->read(selectedBoardFolderProvider), BoardFolder::released);
  EXPECT_EQ(container->read(selectedBoardSortProvider), BoardSort::top);
}

TEST_F(BoardFeedControllerTest, CountsAreFetchedAgainWhenInvalidated) {
  transport->enqueue(
      FakeReply::json(200, {{"success", true},
                            {"data", {{"open", 1}, {"inProgress", 2}, {"released", 3}, {"mine", 4}}},
                            {"error", nullptr},
                            {"meta", {{"requestId", "r"}}}}));
  keep.push_back(container->listen(boardCountsProvider, [](const auto&, const auto&) {}));
  EXPECT_EQ(foundation::testing::runTask(clock, container->future(boardCountsProvider)),
            (BoardCounts{1, 2, 3, 4}));
  transport->enqueue(errorReply(500, nullptr));
  container->invalidate(boardCountsProvider);
  settle([this] { return container->read(boardCountsProvider).hasError(); });
  EXPECT_EQ(lastRequest(), u"GET /api/v1/ideas/board/counts"_s);
}

}  // namespace
}  // namespace halvoren
