// The team people's values: the shown name, what a reply of either feature turns into, the query a search
// sends, and the state a message to the leaders goes through.
#include "app/core/teams/people/model/team_candidates_search.h"
#include "app/core/teams/people/model/team_leader_contact_controller.h"
#include "app/core/teams/people/model/team_member.h"
#include "app/core/teams/people/model/team_person_name.h"
#include "app/core/teams/people/model/team_responsible.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The fields the groups' and the ministries' member replies share.
struct MemberReply {
  qint64 userId = 0;
  bool isLeader = false;
  QString origin;
  std::optional<QString> membershipStatus;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
};

struct CandidateReply {
  qint64 userId = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> avatarUrl;
  std::optional<QString> displayTitle;
  QString membershipStatus;
};

struct CandidatesPage {
  QList<CandidateReply> data;
};

struct CandidatesEnvelope {
  std::optional<CandidatesPage> data;
};

TEST(TeamPersonNameTest, NamesFallBackToTheHandleThenNothing) {
  struct Case {
    std::optional<QString> first, last, username;
    QString shown;
  };
  const Case cases[] = {
      {u"Anna"_s, u"Petrova"_s, u"anna"_s, u"Anna Petrova"_s},
      {u"  "_s, u"Petrova"_s, u"anna"_s, u"Petrova"_s},
      {u" Anna "_s, std::nullopt, std::nullopt, u" Anna "_s},
      {u" "_s, u"\t"_s, u"anna"_s, u"@anna"_s},
      {std::nullopt, std::nullopt, u""_s, QString()},
      {std::nullopt, std::nullopt, std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(teamPersonDisplayName(c.first, c.last, c.username), c.shown) << c.shown.toStdString();
    TeamResponsible r{.userId = 1, .firstName = c.first, .lastName = c.last, .username = c.username};
    EXPECT_EQ(r.displayName(), c.shown);
  }
}

TEST(TeamMemberTest, OnlyTheExactOriginMakesAnExternalGuest) {
  const std::pair<QString, bool> cases[] = {{u"EXTERNAL_GUEST"_s, true},
                                            {u"external_guest"_s, false},
                                            {u"EXTERNAL_GUEST "_s, false},
                                            {u""_s, false}};
  for (const auto& [origin, guest] : cases) {
    MemberReply reply{
        .userId = 5, .isLeader = true, .origin = origin, .firstName = u"Vera"_s, .username = u"v"_s};
    const TeamMember member = TeamMember::fromResponse(reply);
    EXPECT_EQ(member.isExternalGuest, guest) << origin.toStdString();
    EXPECT_EQ(member.userId, 5);
    EXPECT_TRUE(member.isLeader);
    EXPECT_EQ(member.displayName(), u"Vera"_s);
  }
}

TEST(TeamCandidatesSearchTest, TheQuerySentAndTheCandidatesRead) {
  EXPECT_EQ(teamCandidatesQueryText(u"  Ann "_s), std::optional<QString>(u"Ann"_s));
  EXPECT_EQ(teamCandidatesQueryText(u" \t "_s), std::nullopt);
  EXPECT_EQ(teamCandidatesQueryText(QString()), std::nullopt);
  EXPECT_NE(TeamCandidatesQuery({7, u"  "_s}), TeamCandidatesQuery({7, QString()}))
      << "two texts that ask the same are still two searches";

  EXPECT_TRUE(teamCandidatesOf(CandidatesEnvelope{}).isEmpty());
  CandidatesPage page;
  page.data = {CandidateReply{.userId = 9, .firstName = u"Boris"_s, .lastName = u" "_s},
               CandidateReply{.userId = 4, .firstName = u" "_s, .lastName = u"Ivanova"_s}};
  const QList<TeamMemberCandidate> read = teamCandidatesOf(CandidatesEnvelope{page});
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].userId, 9) << "the server's order";
  EXPECT_EQ(read[0].displayName(), u"Boris"_s);
  EXPECT_EQ(read[1].displayName(), u"Ivanova"_s);
}

struct ContactReply {
  qint64 chatId = 0;
  bool operator==(const ContactReply&) const = default;
};

// The server's answer a second after the send.
QCoro::Task<ContactReply> answerLater(foundation::FakeClock* clock, qint64 chatId, bool refuse) {
  co_await clock->delay(1s);
  if (refuse) throw std::runtime_error("refused");
  co_return ContactReply{chatId};
}

class FakeContactController : public TeamLeaderContactController<ContactReply> {
 public:
  explicit FakeContactController(foundation::FakeClock& clock) : clock_(&clock) {}
  QCoro::Task<ContactReply> submit(qint64 chatId, bool refuse) {
    return track([clock = clock_, chatId, refuse] { return answerLater(clock, chatId, refuse); });
  }

 private:
  foundation::FakeClock* clock_;
};

TEST(TeamLeaderContactControllerTest, LoadingThenTheReplyOrTheFailure) {
  foundation::FakeClock clock;
  FakeContactController controller(clock);
  ASSERT_TRUE(controller.state().hasValue());
  EXPECT_EQ(*controller.state().valueOrNull(), std::nullopt) << "data without a reply at first";

  std::optional<ContactReply> got;
  foundation::spawn(
      [](FakeContactController* c, std::optional<ContactReply>* out) -> QCoro::Task<> {
        *out = co_await c->submit(77, false);
      }(&controller, &got),
      "[Test]");
  EXPECT_TRUE(controller.state().isLoading()) << "loading from before the send starts";
  clock.advance(1s);
  foundation::testing::settleUi();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->chatId, 77);
  EXPECT_EQ(*controller.state().valueOrNull(), std::optional<ContactReply>(ContactReply{77}));

  bool thrown = false;
  foundation::spawn(
      [](FakeContactController* c, bool* out) -> QCoro::Task<> {
        try {
          co_await c->submit(78, true);
        } catch (const std::runtime_error&) {
          *out = true;
        }
      }(&controller, &thrown),
      "[Test]");
  clock.advance(1s);
  foundation::testing::settleUi();
  EXPECT_TRUE(thrown) << "the failure is thrown on";
  EXPECT_TRUE(controller.state().hasError());
  EXPECT_FALSE(controller.state().isLoading());
}

TEST(TeamLeaderContactControllerTest, ASendOutlivingItsControllerChangesNothing) {
  foundation::FakeClock clock;
  auto controller = std::make_unique<FakeContactController>(clock);
  std::optional<ContactReply> got;
  foundation::spawn(
      [](FakeContactController* c, std::optional<ContactReply>* out) -> QCoro::Task<> {
        *out = co_await c->submit(77, false);
      }(controller.get(), &got),
      "[Test]");
  controller.reset();
  clock.advance(1s);
  foundation::testing::settleUi();
  EXPECT_TRUE(got.has_value()) << "the send still completes and touches the gone controller nowhere";
}

}  // namespace
}  // namespace halvoren
