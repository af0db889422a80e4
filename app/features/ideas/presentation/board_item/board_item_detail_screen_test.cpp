// A card's page over a scripted server: a vote shows at once and then the server's counts, is echoed to the
// board feed, can be withdrawn, and is put back with the reason when refused; the page without a known card
// waits for it or says it could not be read; the release banner follows the running version.
#include "app/features/ideas/presentation/board_item/board_item_detail_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/ideas/application/board_item_detail_controller.h"
#include "app/features/ideas/application/board_vote_sync.h"
#include "app/features/ideas/presentation/board_item/ideas_board_item_screens.h"
#include "app/l10n/ideas_board_strings.h"

#include "foundation/di/async_notifier_provider.h"

#include <QtGui/QAccessible>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json cardJson(qint64 id, const char* status, qint64 votes, bool voted, Json fixedIn = nullptr) {
  return {{"id", id},
          {"type", "IDEA"},
          {"title", "Dark mode"},
          {"description", "Please"},
          {"status", status},
          {"voteCount", votes},
          {"votedByMe", voted},
          {"isMine", true},
          {"fixedInVersion", fixedIn},
          {"attachments", Json::array()},
          {"publishedAt", "2025-03-05T10:00:00Z"}};
}

BoardItem card(qint64 id, const char* status, qint64 votes, bool voted, std::optional<QString> fixedIn = {}) {
  BoardItem c;
  c.id = id;
  c.type = IdeaType::idea;
  c.rawType = u"IDEA"_s;
  c.title = u"Dark mode"_s;
  c.description = u"Please"_s;
  c.status = QString::fromLatin1(status);
  c.voteCount = votes;
  c.votedByMe = voted;
  c.isMine = true;
  c.fixedInVersion = std::move(fixedIn);
  c.publishedAt = foundation::DateTime::parse(u"2025-03-05T10:00:00Z");
  return c;
}

class BoardItemDetailScreenTest : public testing::ScreenFixture {
 protected:
  void open(std::optional<BoardItem> known, qint64 id = 7, std::optional<AppVersion> version = std::nullopt) {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(appVersionProvider.overrideWithValue(version));
    o.push_back(routerOverride({"/idea", "/idea/board/:itemId"}));
    start(std::move(o));
    // The feed's side of the echo: while something listens, the echoes are kept.
    echoes_ = container_->listen(
        boardVoteSyncProvider,
        [this](const std::optional<BoardVoteEchoes>&, const BoardVoteEchoes& next) { lastEchoes_ = next; });
    screen_ = place(new BoardItemDetailScreen(*container_, id, std::move(known)));
  }
  QString voteText() {
    QWidget* bar = find(u"board-detail-vote"_s);
    return bar ? bar->accessibleName() : QString();
  }
  QString text(const QString& key) {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : QString();
  }

  BoardItemDetailScreen* screen_ = nullptr;
  foundation::Subscription echoes_;
  BoardVoteEchoes lastEchoes_;
};

TEST_F(BoardItemDetailScreenTest, AVoteShowsAtOnceThenTheServersCountsAndReachesTheFeed) {
  answer(u"GET /api/v1/ideas/board/7"_s, ok(cardJson(7, "OPEN", 5, false)));
  answer(u"PUT /api/v1/ideas/board/7/vote"_s, ok({{"voteCount", 7}, {"votedByMe", true}}));
  open(card(7, "OPEN", 5, false));
  EXPECT_EQ(voteText(), u"Upvote · 5"_s);
  EXPECT_EQ(text(u"board-detail-title"_s), u"Dark mode"_s);
  EXPECT_EQ(text(u"board-detail-published"_s), u"Published March 5, 2025"_s);
  EXPECT_TRUE(shown(u"board-detail-stepper"_s));

  server_.delay = 200ms;
  click(u"board-detail-vote"_s);
  EXPECT_EQ(voteText(), u"Upvoted · 6"_s);
  EXPECT_TRUE(lastEchoes_.isEmpty());
  clock_.advance(200ms);
  settle();
  EXPECT_EQ(voteText(), u"Upvoted · 7"_s);
  EXPECT_EQ(hitsOf(u"PUT /api/v1/ideas/board/7/vote"_s), 1);
  EXPECT_EQ(lastEchoes_.value(7), (BoardVoteEcho{7, true}));
}

TEST_F(BoardItemDetailScreenTest, AVoteIsWithdrawn) {
  answer(u"GET /api/v1/ideas/board/7"_s, ok(cardJson(7, "PLANNED", 6, true)));
  answer(u"DELETE /api/v1/ideas/board/7/vote"_s, ok({{"voteCount", 5}, {"votedByMe", false}}));
  open(card(7, "PLANNED", 6, true));
  EXPECT_EQ(voteText(), u"Upvoted · 6"_s);
  click(u"board-detail-vote"_s);
  EXPECT_EQ(voteText(), u"Upvote · 5"_s);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/ideas/board/7/vote"_s), 1);
  EXPECT_EQ(hitsOf(u"PUT /api/v1/ideas/board/7/vote"_s), 0);
  EXPECT_EQ(lastEchoes_.value(7), (BoardVoteEcho{5, false}));
}

TEST_F(BoardItemDetailScreenTest, ARefusedVoteIsPutBackWithTheReason) {
  struct Case {
    foundation::FakeReply reply;
    QString toast;
  };
  const std::vector<Case> cases = {
      {refusal(409, "IDEA.VOTING_CLOSED", "closed"), u"Voting is closed for this card"_s},
      {refusal(429, "IDEA.VOTE_RATE_LIMIT"), u"Too many submissions. Try again later."_s},
      {refusal(400, "VALIDATION.FAILED", "Bad card"), u"Bad card"_s},
      {refusal(500, "INTERNAL"), u"Couldn't load submissions"_s},
  };
  for (const Case& c : cases) {
    answer(u"GET /api/v1/ideas/board/7"_s, ok(cardJson(7, "OPEN", 5, false)));
    answer(u"PUT /api/v1/ideas/board/7/vote"_s, c.reply);
    open(card(7, "OPEN", 5, false));
    click(u"board-detail-vote"_s);
    EXPECT_EQ(voteText(), u"Upvote · 5"_s) << c.toast.toStdString();
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_TRUE(lastEchoes_.isEmpty());
  }
}

TEST_F(BoardItemDetailScreenTest, ClosedVotingShowsTheCountInWordsAndTakesNoTap) {
  answer(u"GET /api/v1/ideas/board/7"_s, ok(cardJson(7, "DONE", 21, true)));
  open(card(7, "DONE", 21, true));
  EXPECT_EQ(voteText(), u"21 votes"_s);
  click(u"board-detail-vote"_s);
  EXPECT_EQ(hitsOf(u"PUT /api/v1/ideas/board/7/vote"_s), 0);
  EXPECT_EQ(hitsOf(u"DELETE /api/v1/ideas/board/7/vote"_s), 0);
  EXPECT_EQ(text(u"board-detail-banner-text"_s), u"Already built — coming in the next app update"_s);
}

TEST_F(BoardItemDetailScreenTest, WithoutAKnownCardItWaitsOrSaysItCouldNotRead) {
  answer(u"GET /api/v1/ideas/board/9"_s, refusal(404, "IDEA.BOARD_ITEM_NOT_FOUND"));
  server_.delay = 100ms;
  open(std::nullopt, 9);
  EXPECT_TRUE(shown(u"board-detail-loading"_s));
  clock_.advance(100ms);
  settle();
  EXPECT_TRUE(shown(u"board-detail-error"_s));
  EXPECT_EQ(text(u"board-detail-error"_s), u"Couldn't load submissions"_s);

  server_.reset();
  answer(u"GET /api/v1/ideas/board/9"_s, ok(cardJson(9, "DECLINED", 3, false)));
  open(std::nullopt, 9);
  EXPECT_EQ(text(u"board-detail-title"_s), u"Dark mode"_s);
  EXPECT_FALSE(shown(u"board-detail-stepper"_s));
  EXPECT_EQ(voteText(), u"3 votes"_s);
}

// The page is read by the submission's title as the keyboard enters it, not by its bar's "Idea" or "Bug";
// while the submission loads, by its bar.
TEST_F(BoardItemDetailScreenTest, ThePageIsReadByItsSubmissionsTitle) {
  answer(u"GET /api/v1/ideas/board/9"_s, ok(cardJson(9, "OPEN", 3, false)));
  server_.delay = 100ms;
  open(std::nullopt, 9);
  const auto read = [this] {
    return QAccessible::queryAccessibleInterface(screen_)->text(QAccessible::Name);
  };
  EXPECT_EQ(read(), IdeasBoardStrings::of(screen_).ideasBoardHubTitle()) << "while it loads";
  clock_.advance(100ms);
  settle();
  EXPECT_EQ(read(), u"Dark mode"_s) << "once loaded";
}

TEST_F(BoardItemDetailScreenTest, TheReleaseBannerFollowsTheRunningVersion) {
  struct Case {
    std::optional<AppVersion> version;
    QString banner;
  };
  const std::vector<Case> cases = {
      {AppVersion{u"3.4.9"_s, u"349"_s}, u"Available in version 3.5 — update the app"_s},
      {AppVersion{u"3.5.0"_s, u"350"_s}, u"Shipped in version 3.5"_s},
      {std::nullopt, u"Shipped in version 3.5"_s},
  };
  for (const Case& c : cases) {
    answer(u"GET /api/v1/ideas/board/7"_s, ok(cardJson(7, "RELEASED", 40, false, "3.5")));
    open(card(7, "RELEASED", 40, false, u"3.5"_s), 7, c.version);
    EXPECT_EQ(text(u"board-detail-banner-text"_s), c.banner);
  }
}

TEST_F(BoardItemDetailScreenTest, ThePaneRouteBuildsOnlyForAWholeNumber) {
  open(card(7, "OPEN", 5, false));
  std::vector<PaneRoute> routes;
  appendIdeasBoardItemPaneRoutes(routes, container_.get());
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes.front().pattern, u"/idea/board/:itemId"_s);
  for (const char* segment : {"submit", "", "4x", "-3"}) {
    PaneRouteMatch match;
    match.params.insert(u"itemId"_s, QString::fromLatin1(segment));
    EXPECT_EQ(routes.front().builder(match), nullptr) << segment;
  }
  PaneRouteMatch match;
  match.params.insert(u"itemId"_s, u"42"_s);
  std::unique_ptr<QWidget> built(routes.front().builder(match));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->objectName(), u"board-item-detail-42"_s);
}

}  // namespace
}  // namespace halvoren
