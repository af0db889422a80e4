// ctest-label: realtime (loopback sockets and servers, on real time)
// The commitment repository against the local test backend: the demo member's campaigns in Grace Church,
// going through a covenant item by item to its confirmation, a question and a second one on the same item,
// declining without a reason and starting over, and each refusal the server makes with the reason it gives.
#include "app/features/giving/data/commitment_repository.h"
#include "app/features/giving/domain/commitment_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/request_body.h"
#include "halvoren_api/api/commitment_my_api.h"
#include "tests/support/backend/giving_commitment_routes.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using foundation::testing::runTask;
using R = CommitmentErrorReason;
using namespace Qt::StringLiterals;

template <typename T>
std::optional<R> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const CommitmentException& e) {
    return e.reason();
  }
  return std::nullopt;
}

class CommitmentBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    member_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
    repository_ =
        std::make_shared<CommitmentRepository>(std::make_shared<api::CommitmentMyApi>(member_.client));
  }
  const CommitmentCampaignSummary* campaign(const QList<CommitmentCampaignSummary>& list, qint64 id) {
    for (const CommitmentCampaignSummary& c : list) {
      if (c.campaignId == id) return &c;
    }
    return nullptr;
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession member_;
  std::shared_ptr<CommitmentRepository> repository_;
};

TEST_F(CommitmentBackendTest, TheDemoMembersCampaignsInGraceChurch) {
  const QList<CommitmentCampaignSummary> mine = runTask(repository_->myCampaigns());
  ASSERT_EQ(mine.size(), 3) << "only the campaigns the member is part of, in the active workspace";
  EXPECT_EQ(mine[0], (CommitmentCampaignSummary{1, u"Church covenant 2027"_s, u"IN_PROGRESS"_s, 1, 5}));
  EXPECT_EQ(mine[1].myState, u"CONFIRMED"_s);
  EXPECT_EQ(mine[2].myState, u"DECLINED"_s);

  const CommitmentCampaignDetail covenant = runTask(repository_->myCampaignDetail(1));
  ASSERT_EQ(covenant.items.size(), 5);
  EXPECT_EQ(covenant.items[0].myAnswer, u"AGREED"_s);
  EXPECT_EQ(covenant.items[1].myAnswer, std::nullopt);
  EXPECT_TRUE(covenant.introBody && covenant.introBody->contains(u"> Let us consider"_s));
}

TEST_F(CommitmentBackendTest, AgreeingToEveryItemConfirmsTheCovenant) {
  for (const QString& key : {u"worship"_s, u"care"_s, u"serve"_s}) {
    const CommitmentCampaignDetail now = runTask(repository_->agree(1, key));
    EXPECT_EQ(now.myState, u"IN_PROGRESS"_s) << key.toStdString();
  }
  EXPECT_EQ(campaign(runTask(repository_->myCampaigns()), 1)->agreedCount, 4);
  EXPECT_EQ(runTask(repository_->agree(1, u"give"_s)).myState, u"CONFIRMED"_s);
  EXPECT_EQ(refusalOf(repository_->agree(1, u"give"_s)), R::participantStateInvalid) << "already confirmed";
}

TEST_F(CommitmentBackendTest, AQuestionWaitsForItsAnswer) {
  EXPECT_EQ(refusalOf(repository_->question(1, u"care"_s, u"Why?"_s)), R::validation) << "too short";
  const CommitmentCampaignDetail asked =
      runTask(repository_->question(1, u"care"_s, u"Who do I visit when someone is ill?"_s));
  EXPECT_EQ(asked.items[2].myAnswer, u"QUESTION"_s);
  EXPECT_EQ(refusalOf(repository_->question(1, u"care"_s, u"And a second question here?"_s)),
            R::questionPending);
  const Json record = backend_.inspect(u"commitments"_s).value();
  EXPECT_EQ(record[0]["participants"][0]["questions"]["care"],
            Json::array({"Who do I visit when someone is ill?"}));
}

TEST_F(CommitmentBackendTest, DecliningWithABlankReasonAndStartingOver) {
  const CommitmentCampaignDetail declined = runTask(repository_->decline(1, u"   "_s));
  EXPECT_EQ(declined.myState, u"DECLINED"_s);
  EXPECT_EQ(declined.declineReason, std::nullopt) << "a blank reason is not sent";
  EXPECT_EQ(refusalOf(repository_->decline(1, u"Again"_s)), R::participantStateInvalid);
  const CommitmentCampaignDetail again = runTask(repository_->resume(1));
  EXPECT_EQ(again.myState, u"IN_PROGRESS"_s);
  EXPECT_EQ(refusalOf(repository_->resume(1)), R::participantStateInvalid)
      << "only a declined one starts over";

  EXPECT_EQ(runTask(repository_->decline(1, u" Not this year "_s)).declineReason, u"Not this year"_s);
}

TEST_F(CommitmentBackendTest, EachRefusalOfTheServer) {
  EXPECT_EQ(refusalOf(repository_->myCampaignDetail(4)), R::notParticipant);
  EXPECT_EQ(refusalOf(repository_->myCampaignDetail(5)), R::unknown) << "another workspace's campaign: 404";
  EXPECT_EQ(refusalOf(repository_->agree(1, u"no such item"_s)), R::itemNotFound);
  EXPECT_EQ(refusalOf(repository_->agree(2, u"belong"_s)), R::participantStateInvalid);
  runTask(repository_->resume(3));
  EXPECT_EQ(refusalOf(repository_->question(3, u"team"_s, u"What does the team expect?"_s)),
            R::questionsNotEnabled);
  backend_.commitments().campaigns[1].status = u"CLOSED"_s;
  EXPECT_EQ(refusalOf(repository_->agree(1, u"worship"_s)), R::campaignClosed);

  member_.client->options().headers.remove(u"Authorization"_s);
  EXPECT_EQ(refusalOf(repository_->myCampaigns()), R::unauthorized);
}

TEST_F(CommitmentBackendTest, AGuestOfTheActiveWorkspaceIsRefusedWithoutACode) {
  auto options = member_.client->compose(u"POST"_s, u"/api/v1/auth/workspace/switch"_s);
  options->body =
      foundation::RequestBody::fromJson(Json{{"workspaceId", testing::TestBackend::demoGuestWorkspaceId}});
  const foundation::HttpResponse switched = runTask(member_.client->fetch(options));
  const Json* body = switched.data.json();
  ASSERT_TRUE(body);
  member_.client->options().headers.set(
      u"Authorization"_s,
      u"Bearer "_s + QString::fromStdString((*body)["data"]["accessToken"].get<std::string>()));
  EXPECT_EQ(refusalOf(repository_->myCampaigns()), R::noWorkspace);
}

}  // namespace
}  // namespace halvoren
