// The board over a scripted transport: the query each filter combination sends, the folder `mine` left out,
// pages and replies without a body, the single-record operations that need a body, and the vote's method.
#include "app/features/ideas/data/board_repository.h"

#include "app/core/api/api_test_support.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "halvoren_api/api/idea_board_api.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

Json cardJson(qint64 id, qint64 votes = 5, bool voted = false) {
  return {{"id", id},
          {"type", "IDEA"},
          {"title", "Card"},
          {"description", "Text"},
          {"status", "OPEN"},
          {"voteCount", votes},
          {"votedByMe", voted},
          {"isMine", false},
          {"fixedInVersion", nullptr},
          {"attachments", Json::array()},
          {"publishedAt", "2026-03-01T10:00:00Z"}};
}

FakeReply ok(Json data, std::optional<Json> pagination = std::nullopt) {
  Json body = {
      {"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  if (pagination) body["pagination"] = *pagination;
  return FakeReply::json(200, body);
}

class BoardRepositoryTest : public testing::ApiClientFixture {
 protected:
  template <typename T>
  T run(QCoro::Task<T> task) {
    return foundation::testing::runTask(clock, std::move(task));
  }
  QString lastQuery() const { return transport->requests().last().url.query(QUrl::FullyDecoded); }
  QString lastRequest() const {
    const auto& r = transport->requests().last();
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }

  BoardRepository board{std::make_shared<api::IdeaBoardApi>(client)};
};

TEST_F(BoardRepositoryTest, EachFilterCombinationSendsItsQuery) {
  const struct {
    BoardFolder folder;
    BoardScope scope;
    BoardSort sort;
    std::optional<QString> cursor;
    const char16_t* query;
  } cases[] = {
      {BoardFolder::open, BoardScope::all, BoardSort::top, std::nullopt,
       u"scope=ALL&folder=OPEN&sort=TOP&size=20"},
      {BoardFolder::inProgress, BoardScope::bugs, BoardSort::newest, std::nullopt,
       u"scope=BUG&folder=IN_PROGRESS&sort=NEW&size=20"},
      {BoardFolder::released, BoardScope::ideas, BoardSort::top, u"c40"_s,
       u"scope=IDEA&folder=RELEASED&sort=TOP&cursor=c40&size=20"},
      {BoardFolder::mine, BoardScope::all, BoardSort::newest, std::nullopt, u"scope=ALL&sort=NEW&size=20"},
  };
  for (const auto& c : cases) {
    transport->enqueue(ok(Json::array(), Json{{"hasMore", false}}));
    run(board.listBoard(c.folder, c.scope, c.sort, c.cursor));
    EXPECT_EQ(lastRequest(), u"GET /api/v1/ideas/board"_s);
    EXPECT_EQ(lastQuery(), QString::fromUtf16(c.query));
  }
}

TEST_F(BoardRepositoryTest, APageKeepsServerOrderCursorAndMore) {
  transport->enqueue(ok(Json::array({cardJson(9), cardJson(3)}), Json{{"hasMore", true}, {"cursor", "n2"}}));
  const BoardPage page = run(board.listBoard(BoardFolder::open, BoardScope::all, BoardSort::top));
  ASSERT_EQ(page.items.size(), 2);
  EXPECT_EQ(page.items[0].id, 9);
  EXPECT_EQ(page.items[1].id, 3);
  EXPECT_EQ(page.nextCursor, u"n2"_s);
  EXPECT_TRUE(page.hasMore);
}

TEST_F(BoardRepositoryTest, RepliesWithoutABody) {
  transport->enqueue(FakeReply::bytes(204, {}));
  EXPECT_EQ(run(board.listBoard(BoardFolder::open, BoardScope::all, BoardSort::top)), BoardPage{});
  transport->enqueue(FakeReply::bytes(204, {}));
  EXPECT_TRUE(run(board.similar(u"dark"_s)).isEmpty());

  // A single record needs its body; that is a plain failure, not a refusal of the feature.
  transport->enqueue(FakeReply::bytes(204, {}));
  try {
    run(board.vote(4));
    ADD_FAILURE() << "a vote without a body succeeded";
  } catch (const IdeaException&) {
    ADD_FAILURE() << "a missing body is no refusal";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), u"Empty response from voteBoardItem"_s);
  }
}

TEST_F(BoardRepositoryTest, VotesCountsSimilarAndOneCard) {
  transport->enqueue(ok(Json{{"voteCount", 7}, {"votedByMe", true}}));
  EXPECT_EQ(run(board.vote(4)), (BoardVoteResult{7, true}));
  EXPECT_EQ(lastRequest(), u"PUT /api/v1/ideas/board/4/vote"_s);

  transport->enqueue(ok(Json{{"voteCount", 6}, {"votedByMe", false}}));
  EXPECT_EQ(run(board.unvote(4)), (BoardVoteResult{6, false}));
  EXPECT_EQ(lastRequest(), u"DELETE /api/v1/ideas/board/4/vote"_s);

  transport->enqueue(ok(Json{{"open", 12}, {"inProgress", 3}, {"released", 8}, {"mine", 2}}));
  EXPECT_EQ(run(board.counts()), (BoardCounts{12, 3, 8, 2}));
  EXPECT_EQ(lastRequest(), u"GET /api/v1/ideas/board/counts"_s);

  transport->enqueue(ok(Json::array({cardJson(5)})));
  EXPECT_EQ(run(board.similar(u"dark mode"_s)).size(), 1);
  EXPECT_EQ(transport->requests().last().url.query(QUrl::FullyEncoded), u"query=dark+mode"_s)
      << "no type is sent";

  transport->enqueue(ok(cardJson(5, 9, true)));
  const BoardItem card = run(board.getItem(5));
  EXPECT_EQ(card.voteCount, 9);
  EXPECT_EQ(lastRequest(), u"GET /api/v1/ideas/board/5"_s);
}

TEST_F(BoardRepositoryTest, ARefusedVoteIsTheFeatureFailure) {
  transport->enqueue(errorReply(409, "IDEA.VOTING_CLOSED", "Voting is closed"));
  try {
    run(board.vote(4));
    ADD_FAILURE() << "the refusal was not raised";
  } catch (const IdeaException& e) {
    EXPECT_EQ(e.reason(), IdeaErrorReason::votingClosed);
    EXPECT_EQ(e.message(), u"Voting is closed"_s);
  }
}

}  // namespace
}  // namespace halvoren
