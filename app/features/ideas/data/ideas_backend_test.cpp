// ctest-label: realtime (loopback sockets and servers, on real time)
// The ideas repositories against the local test backend: the board's folders, order, pages and counts, votes
// and their refusals, the similar cards, and the user's own submissions with a new one, refusals included.
#include "app/features/ideas/data/board_repository.h"
#include "app/features/ideas/data/idea_repository.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "foundation/async/fake_clock.h"
#include "halvoren_api/api/idea_api.h"
#include "halvoren_api/api/idea_board_api.h"
#include "halvoren_api/model/ideas_models.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;
using namespace Qt::StringLiterals;

constexpr qint64 kDarkTheme = 1;        // open, 41 others and two demo voters
constexpr qint64 kOfflineSongs = 13;    // planned, grew out of the demo user's submission
constexpr qint64 kPinnedMessages = 19;  // done: voting closed

template <typename T>
IdeaErrorReason reasonOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const IdeaException& e) {
    return e.reason();
  }
  ADD_FAILURE() << "no IdeaException";
  return IdeaErrorReason::unknown;
}

class IdeasBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    session_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
    board_ = std::make_shared<BoardRepository>(std::make_shared<api::IdeaBoardApi>(session_.client));
    ideas_ = std::make_shared<IdeaRepository>(
        std::make_shared<api::IdeaApi>(session_.client), nullptr,
        std::shared_ptr<foundation::Clock>(&clock_, [](foundation::Clock*) {}));
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession session_;
  std::shared_ptr<BoardRepository> board_;
  std::shared_ptr<IdeaRepository> ideas_;
};

TEST_F(IdeasBackendTest, FoldersOrderPagesAndCounts) {
  const BoardCounts counts = runTask(board_->counts());
  EXPECT_EQ(counts, (BoardCounts{.open = 15, .inProgress = 6, .released = 8, .mine = 14}));

  const BoardPage first = runTask(board_->listBoard(BoardFolder::open, BoardScope::all, BoardSort::top));
  ASSERT_EQ(first.items.size(), 15);
  EXPECT_FALSE(first.hasMore);
  for (int i = 1; i < first.items.size(); ++i) {
    EXPECT_GE(first.items[i - 1].voteCount, first.items[i].voteCount) << "most votes first";
    EXPECT_EQ(first.items[i].status, u"OPEN"_s);
  }
  const BoardPage bugs = runTask(board_->listBoard(BoardFolder::open, BoardScope::bugs, BoardSort::newest));
  for (const BoardItem& card : bugs.items) EXPECT_EQ(card.type, IdeaType::bug);

  const BoardItem offline = runTask(board_->getItem(kOfflineSongs));
  EXPECT_TRUE(offline.isMine);
  EXPECT_TRUE(offline.votedByMe);
  EXPECT_TRUE(offline.isVotingOpen());

  const BoardPage released =
      runTask(board_->listBoard(BoardFolder::released, BoardScope::all, BoardSort::top));
  EXPECT_EQ(released.items.size(), 8);
  for (const BoardItem& card : released.items) EXPECT_TRUE(card.fixedInVersion.has_value());
}

TEST_F(IdeasBackendTest, VotesAndTheirRefusals) {
  const BoardItem before = runTask(board_->getItem(kDarkTheme));
  EXPECT_FALSE(before.votedByMe);
  EXPECT_EQ(runTask(board_->vote(kDarkTheme)), (BoardVoteResult{before.voteCount + 1, true}));
  EXPECT_EQ(runTask(board_->vote(kDarkTheme)), (BoardVoteResult{before.voteCount + 1, true}))
      << "once per user";
  EXPECT_EQ(runTask(board_->unvote(kDarkTheme)), (BoardVoteResult{before.voteCount, false}));
  EXPECT_EQ(reasonOf(board_->vote(kPinnedMessages)), IdeaErrorReason::votingClosed);
  EXPECT_EQ(reasonOf(board_->vote(999)), IdeaErrorReason::notFound);
}

TEST_F(IdeasBackendTest, SimilarCardsShareTitleWords) {
  QList<qint64> found;
  for (const BoardItem& card : runTask(board_->similar(u"dark theme for songs"_s))) found.append(card.id);
  EXPECT_FALSE(found.isEmpty());
  EXPECT_EQ(found.value(0), kDarkTheme) << "the card sharing the most words first";
  EXPECT_TRUE(runTask(board_->similar(u"zzzz"_s)).isEmpty());
}

TEST_F(IdeasBackendTest, OwnSubmissionsAndANewOne) {
  const IdeaPage mine = runTask(ideas_->listMyIdeas());
  ASSERT_EQ(mine.items.size(), 14);
  EXPECT_EQ(mine.items[0].title, u"Bigger chords on the tablet"_s) << "newest first";
  EXPECT_EQ(mine.items[0].attachments.size(), 1);
  EXPECT_EQ(reasonOf(ideas_->getIdea(6)), IdeaErrorReason::notFound) << "someone else's";

  const QList<qint64> none;
  const QList<qint64> unknownUpload{424242};
  EXPECT_EQ(reasonOf(ideas_->createIdea(u"T"_s, u"D"_s, api::CreateIdeaRequestTypeEnum::IDEA, unknownUpload)),
            IdeaErrorReason::invalidAttachment);
  EXPECT_EQ(reasonOf(ideas_->createIdea(u" "_s, u"D"_s, api::CreateIdeaRequestTypeEnum::IDEA, none)),
            IdeaErrorReason::validation);
  const Idea created = runTask(ideas_->createIdea(u"Hymn numbers"_s, u"Show hymn numbers"_s,
                                                  api::CreateIdeaRequestTypeEnum::IDEA, none))
                           .value();
  EXPECT_EQ(created.status, u"NEW"_s);
  EXPECT_EQ(runTask(ideas_->getIdea(created.id)), created);
  EXPECT_EQ(runTask(ideas_->listMyIdeas()).items.value(0).id, created.id);
  EXPECT_EQ(runTask(board_->counts()).mine, 15);
}

}  // namespace
}  // namespace halvoren
