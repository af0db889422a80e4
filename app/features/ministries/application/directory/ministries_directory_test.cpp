// The ministries directory: the team directory's tests (team_directory_test_support.h) over ministries, the
// text form of a reason, the pages in one name order however the server interleaves them, a failed first page
// and its rebuild, the card requests, and the state of a message to the leaders.
#include "app/features/ministries/application/directory/ministries_directory_controller.h"
#include "app/features/ministries/application/directory/ministry_leader_contact_controller.h"
#include "app/features/ministries/data/ministries_directory_repository.h"
#include "app/features/ministries/domain/ministries_directory_exception.h"

#include "app/core/teams/data/team_directory_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

Json card(qint64 id, const char* name) {
  return {{"id", id},
          {"name", name},
          {"leaders", Json::array({{{"userId", 100 + id}, {"firstName", "Anna"}}})},
          {"viewerIsMember", false},
          {"viewerIsLeader", false}};
}

api::MinistryDirectoryCard cardOf(qint64 id, const char* name) {
  return api::MinistryDirectoryCard::fromJson(card(id, name));
}

QStringList namesOf(const QList<api::MinistryDirectoryCard>& cards) {
  QStringList names;
  for (const auto& c : cards) names << c.name;
  return names;
}

struct MinistriesDirectory {
  using Card = api::MinistryDirectoryCard;
  using Exception = MinistriesDirectoryException;
  using Reason = MinistriesDirectoryErrorReason;
  static constexpr const char* codePrefix = "MINISTRY";
  static constexpr const char16_t* unknownText =
      u"MinistriesDirectoryException(MinistriesDirectoryErrorReason.unknown, null)";

  static const auto& controller() { return ministriesDirectoryControllerProvider; }
  static std::vector<foundation::Override> overrides() { return {}; }
  static Json card(qint64 id, const char* name) { return halvoren::card(id, name); }
  static Exception map(const foundation::HttpException& e) { return mapMinistriesDirectoryHttpException(e); }
  static std::vector<TeamRefusalCase<Reason>> mappingCases() {
    return {
        {"no workspace", 403, "USER.NO_WORKSPACE", Reason::noWorkspace},
        {"module off", 403, "MINISTRY.MODULE_DISABLED", Reason::moduleDisabled},
        {"not listed", 403, "MINISTRY.NOT_IN_DIRECTORY", Reason::notInDirectory},
        {"gone, even as a 400", 400, "MINISTRY.NOT_FOUND", Reason::notInDirectory},
        {"no leader", 409, "MINISTRY.NO_LEADER", Reason::noLeader},
        {"writes to own ministry", 400, "MINISTRY.SELF_LEADER", Reason::selfLeader},
        {"400 without code", 400, nullptr, Reason::messageTooShort},
        {"400 with another code", 400, "VALIDATION.FAILED", Reason::messageTooShort},
        {"404 without code", 404, nullptr, Reason::notInDirectory},
        {"a group's code is not ours", 409, "GROUP.SELF_LEADER", Reason::unknown},
        {"403 without a known code", 403, "MINISTRY.NOT_ADMIN", Reason::unknown},
        {"429 limit on messages", 429, nullptr, Reason::unknown},
        {"500", 500, "INTERNAL", Reason::unknown},
    };
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(MinistriesDirectory, TeamDirectoryTest, ::testing::Types<MinistriesDirectory>);

TEST(MinistriesDirectoryErrorMappingTest, TheTextFormNamesTheReason) {
  EXPECT_EQ(MinistriesDirectoryException(MinistriesDirectoryErrorReason::selfLeader, std::nullopt).toString(),
            u"MinistriesDirectoryException(MinistriesDirectoryErrorReason.selfLeader, null)"_s);
}

TEST(SortMinistryDirectoryCardsTest, LowerCasedNamesByCodeUnits) {
  const QList<api::MinistryDirectoryCard> cards = {cardOf(1, "Worship"), cardOf(2, "choir"),
                                                   cardOf(3, "Ёлка"),    cardOf(4, "Youth"),
                                                   cardOf(5, "Choir"),   cardOf(6, "Алтарь")};
  // "Ё" lower-cases to "ё" (U+0451), after every basic Cyrillic letter; equal names keep their order.
  EXPECT_EQ(namesOf(sortMinistryDirectoryCards(cards)),
            (QStringList{u"choir"_s, u"Choir"_s, u"Worship"_s, u"Youth"_s, u"Алтарь"_s, u"Ёлка"_s}));
}

using MinistriesDirectoryFixture = TeamDirectoryTest<MinistriesDirectory>;

TEST_F(MinistriesDirectoryFixture, PagesInterleaveIntoOneNameOrder) {
  replies_ << FakeReply::json(200, envelope(Json::array({card(4, "Youth"), card(1, "Alpha")}), "p2", true))
           << FakeReply::json(200, envelope(Json::array({card(3, "Media"), card(2, "choir")}), std::nullopt));
  open();
  watchDirectory();
  EXPECT_EQ(names(), (QStringList{u"Alpha"_s, u"Youth"_s}));
  foundation::testing::runTask(clock_, loadMore());
  EXPECT_EQ(names(), (QStringList{u"Alpha"_s, u"choir"_s, u"Media"_s, u"Youth"_s}));
  EXPECT_EQ(requests_, (QStringList{u"GET /api/v1/ministries/directory?limit=100"_s,
                                    u"GET /api/v1/ministries/directory?cursor=p2&limit=100"_s}));
  EXPECT_FALSE(value().valueOrNull()->hasMore);
  EXPECT_FALSE(value().valueOrNull()->isLoadingMore);
}

TEST_F(MinistriesDirectoryFixture, AFailedFirstPageIsTheErrorAndARebuildReadsItAgain) {
  replies_ << FakeReply::json(403, refusal("MINISTRY.MODULE_DISABLED"))
           << FakeReply::json(200, envelope(Json::array({card(1, "Alpha")})));
  open();
  watchDirectory();
  ASSERT_TRUE(value().hasError());
  try {
    std::rethrow_exception(value().error());
  } catch (const MinistriesDirectoryException& e) {
    EXPECT_EQ(e.reason(), MinistriesDirectoryErrorReason::moduleDisabled);
  }
  container_->invalidate(ministriesDirectoryControllerProvider);
  settle();
  EXPECT_EQ(names(), QStringList{u"Alpha"_s});
}

TEST_F(MinistriesDirectoryFixture, CardsAndEmptyRepliesFailWithTheirOwnReason) {
  open();
  auto repository = container_->read(ministriesDirectoryRepositoryProvider);
  struct Case {
    const char* what;
    FakeReply reply;
    MinistriesDirectoryErrorReason reason;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"not listed", FakeReply::json(404, refusal(nullptr, nullptr)),
       MinistriesDirectoryErrorReason::notInDirectory, std::nullopt},
      {"no card in the reply", FakeReply::json(200, nullptr), MinistriesDirectoryErrorReason::unknown,
       u"Empty response from getMinistryDirectoryCard"_s},
  };
  for (const Case& c : cases) {
    replies_ = {c.reply};
    try {
      foundation::testing::runTask(clock_, repository->fetchCard(7));
      ADD_FAILURE() << c.what << ": succeeded";
    } catch (const MinistriesDirectoryException& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.what;
      EXPECT_EQ(e.message(), c.message) << c.what;
    }
  }
  EXPECT_EQ(requests_.last(), u"GET /api/v1/ministries/directory/7"_s);
}

TEST_F(MinistriesDirectoryFixture, TheContactControllerGoesFromNothingToLoadingToTheReplyOrTheRefusal) {
  const Json message = {{"id", 900},
                        {"chatId", 77},
                        {"type", "TEXT"},
                        {"content", "Hello, I would like to help"},
                        {"sentAt", "2026-01-10T10:00:00.000Z"}};
  replies_ << FakeReply::json(200, envelope({{"chatId", 77}, {"message", message}}))
                  .withResponseDelay(std::chrono::seconds(1))
           << FakeReply::json(400, refusal("MINISTRY.SELF_LEADER", "You lead it"));
  open();
  foundation::Subscription keep = container_->listen(
      ministryLeaderContactControllerProvider, [](const auto&, const auto&) {}, true);
  auto state = [&] { return container_->read(ministryLeaderContactControllerProvider); };
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ(*state().valueOrNull(), std::nullopt) << "starts as data with nothing";

  auto controller = container_->read(ministryLeaderContactControllerProvider.notifier());
  foundation::SharedFuture<api::MinistryContactLeaderResponse> sent(
      controller->submit(u"  Hello, I would like to help  "_s, 12));
  EXPECT_TRUE(state().isLoading());
  foundation::testing::driveUntil(clock_, [&] { return sent.isReady(); });
  EXPECT_EQ(sent.result().chatId, 77);
  ASSERT_TRUE(state().hasValue());
  EXPECT_EQ((*state().valueOrNull())->chatId, 77);
  EXPECT_EQ(requests_.last(), u"POST /api/v1/ministries/12/contact-leader"_s);
  EXPECT_EQ(Json::parse(bodies_.last().toStdString()), (Json{{"message", "  Hello, I would like to help  "}}))
      << "the controller sends the text as given";

  try {
    foundation::testing::runTask(clock_, controller->submit(u"Hello to my own team"_s, 12));
    ADD_FAILURE() << "a refusal succeeded";
  } catch (const MinistriesDirectoryException& e) {
    EXPECT_EQ(e.reason(), MinistriesDirectoryErrorReason::selfLeader);
  }
  EXPECT_TRUE(state().hasError());
}

}  // namespace
}  // namespace halvoren
