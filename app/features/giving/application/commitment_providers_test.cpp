// The member's campaign list and one campaign over a scripted server: no request unless signed in with a
// workspace, a refused list read as empty and printed, a load again on each session change, and the
// mutations: a success refreshes the campaign and the list (even once the screen that asked is gone), a
// refusal refreshes nothing and is handed back.
#include "app/features/giving/application/commitment_providers.h"
#include "app/features/giving/application/commitment_mutations.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/auth/auth_state_controller.h"

#include "foundation/async/debug_print.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply commitmentEnvelope(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

const Json kCommitmentListJson = Json::array({{{"campaignId", 42},
                                               {"title", "Church covenant"},
                                               {"campaignStatus", "OPEN"},
                                               {"myState", "IN_PROGRESS"},
                                               {"agreedCount", 1},
                                               {"totalItems", 5}}});
const Json kCommitmentDetailJson = {
    {"campaignId", 42},
    {"title", "Church covenant"},
    {"versionNo", 1},
    {"myState", "IN_PROGRESS"},
    {"items", Json::array({{{"key", "faith"}, {"title", "Faith"}, {"body", "B"}}})}};

class CommitmentProvidersTest : public testing::ApiClientFixture {
 protected:
  CommitmentProvidersTest() {
    // The scripted server: the list, campaign 42, and the actions answered by `actionReply` when set.
    transport->setResponder([this](const foundation::TransportRequest& request) {
      const QString path = request.url.path();
      if (request.method == "GET" && path == u"/api/v1/commitment/my"_s) {
        ++listLoads;
        return listReply ? *listReply : commitmentEnvelope(kCommitmentListJson);
      }
      if (request.method == "GET" && path == u"/api/v1/commitment/my/42"_s) {
        ++detailLoads;
        return detailReply ? *detailReply : commitmentEnvelope(kCommitmentDetailJson);
      }
      ++actions;
      return actionReply ? *actionReply : commitmentEnvelope(kCommitmentDetailJson);
    });
  }

  void settle() { foundation::testing::settleUi(clock); }
  void signIn(AuthState state) {
    container.read(authStateControllerProvider.notifier())->setState(std::move(state));
    settle();
  }
  foundation::AsyncValue<QList<CommitmentCampaignSummary>> list() {
    return container.read(myCommitmentCampaignsProvider);
  }

  foundation::ProviderContainer container{std::vector<foundation::Override>{
      apiClientProvider.overrideWithValue(client),
  }};
  int listLoads = 0;
  int detailLoads = 0;
  int actions = 0;
  std::optional<FakeReply> listReply;
  std::optional<FakeReply> detailReply;
  std::optional<FakeReply> actionReply;
};

TEST_F(CommitmentProvidersTest, TheListAsksNothingUnlessSignedInWithAWorkspace) {
  auto watching = container.listen(
      myCommitmentCampaignsProvider, [](const auto&, const auto&) {}, true);
  const struct {
    const char* label;
    AuthState state;
  } cases[] = {
      {"signed out", AuthState::unauthenticated()},
      {"still resolving", AuthState::sessionResolving()},
      {"signed in without a workspace", AuthState::authenticatedNoWorkspace()},
  };
  for (const auto& c : cases) {
    signIn(c.state);
    ASSERT_TRUE(list().valueOrNull()) << c.label;
    EXPECT_TRUE(list().valueOrNull()->isEmpty()) << c.label;
  }
  EXPECT_TRUE(transport->requests().isEmpty());

  signIn(AuthState::authenticated(u"1"_s));
  ASSERT_TRUE(list().valueOrNull());
  ASSERT_EQ(list().valueOrNull()->size(), 1);
  EXPECT_EQ(list().valueOrNull()->first().title, u"Church covenant"_s);
  EXPECT_EQ(listLoads, 1);

  signIn(AuthState::authenticated(u"1"_s));
  EXPECT_EQ(listLoads, 2) << "a new session state loads the list again";
}

TEST_F(CommitmentProvidersTest, ARefusedListIsEmptyAndPrinted) {
  foundation::DebugPrintCapture printed;
  listReply = FakeReply::json(
      403,
      {{"success", false}, {"error", {{"code", "USER.NO_WORKSPACE"}, {"message", "No active workspace"}}}});
  signIn(AuthState::authenticated(u"1"_s));
  auto watching = container.listen(
      myCommitmentCampaignsProvider, [](const auto&, const auto&) {}, true);
  settle();
  EXPECT_FALSE(list().hasError());
  ASSERT_TRUE(list().valueOrNull());
  EXPECT_TRUE(list().valueOrNull()->isEmpty());
  EXPECT_TRUE(printed.lines().contains(
      u"[COMMITMENT] myCampaigns suppressed: CommitmentException(CommitmentErrorReason.noWorkspace): No active workspace"_s))
      << printed.lines().join(u'\n').toStdString();
}

TEST_F(CommitmentProvidersTest, AFailedCampaignIsTheProvidersError) {
  detailReply = FakeReply::json(404, {{"success", false}, {"error", {{"code", "COMMITMENT.NOT_FOUND"}}}});
  auto watching = container.listen(
      myCampaignDetailProvider(42), [](const auto&, const auto&) {}, true);
  settle();
  const auto value = container.read(myCampaignDetailProvider(42));
  ASSERT_TRUE(value.hasError());
  try {
    std::rethrow_exception(value.error());
  } catch (const CommitmentException& e) {
    EXPECT_EQ(e.reason(), CommitmentErrorReason::unknown);
  }
}

TEST_F(CommitmentProvidersTest, ASuccessfulChangeLoadsTheCampaignAndTheListAgain) {
  signIn(AuthState::authenticated(u"1"_s));
  auto listWatch = container.listen(
      myCommitmentCampaignsProvider, [](const auto&, const auto&) {}, true);
  auto detailWatch = container.listen(
      myCampaignDetailProvider(42), [](const auto&, const auto&) {}, true);
  auto mutationsWatch = container.listen(
      commitmentMutationsProvider, [](const auto&, const auto&) {}, true);
  settle();
  ASSERT_EQ(listLoads, 1);
  ASSERT_EQ(detailLoads, 1);
  auto mutations = container.read(commitmentMutationsProvider.notifier());

  const struct {
    const char* label;
    std::function<QCoro::Task<std::optional<CommitmentException>>()> change;
  } changes[] = {
      {"agree", [&] { return mutations->agree(42, u"faith"_s); }},
      {"question", [&] { return mutations->question(42, u"faith"_s, u"What does it mean?"_s); }},
      {"decline", [&] { return mutations->decline(42, u"Not now"_s); }},
      {"resume", [&] { return mutations->resume(42); }},
  };
  int round = 1;
  for (const auto& c : changes) {
    EXPECT_FALSE(foundation::testing::runTask(clock, c.change()).has_value()) << c.label;
    settle();
    ++round;
    EXPECT_EQ(detailLoads, round) << c.label;
    EXPECT_EQ(listLoads, round) << c.label;
  }
}

TEST_F(CommitmentProvidersTest, ARefusedChangeIsHandedBackAndLoadsNothing) {
  signIn(AuthState::authenticated(u"1"_s));
  auto listWatch = container.listen(
      myCommitmentCampaignsProvider, [](const auto&, const auto&) {}, true);
  auto detailWatch = container.listen(
      myCampaignDetailProvider(42), [](const auto&, const auto&) {}, true);
  settle();
  actionReply = FakeReply::json(
      409, {{"success", false}, {"error", {{"code", "COMMITMENT.QUESTION_PENDING"}, {"message", "Wait"}}}});
  auto mutations = container.read(commitmentMutationsProvider.notifier());
  const std::optional<CommitmentException> refused =
      foundation::testing::runTask(clock, mutations->agree(42, u"faith"_s));
  settle();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason(), CommitmentErrorReason::questionPending);
  EXPECT_EQ(refused->message(), u"Wait"_s);
  EXPECT_EQ(listLoads, 1);
  EXPECT_EQ(detailLoads, 1);
}

TEST_F(CommitmentProvidersTest, TheListIsRefreshedEvenWhenTheAskingScreenClosedMeanwhile) {
  signIn(AuthState::authenticated(u"1"_s));
  auto listWatch = container.listen(
      myCommitmentCampaignsProvider, [](const auto&, const auto&) {}, true);
  settle();
  actionReply = commitmentEnvelope(kCommitmentDetailJson).withResponseDelay(2s);
  std::optional<foundation::SharedFuture<std::optional<CommitmentException>>> pending;
  {
    auto screen = container.listen(
        commitmentMutationsProvider, [](const auto&, const auto&) {}, true);
    pending.emplace(container.read(commitmentMutationsProvider.notifier())->agree(42, u"faith"_s));
  }
  settle();
  EXPECT_FALSE(container.exists(commitmentMutationsProvider)) << "the mutations went with the screen";
  clock.advance(2s);
  settle();
  ASSERT_TRUE(pending->isReady());
  EXPECT_EQ(listLoads, 2) << "the church page's list still learns of the change";
}

}  // namespace
}  // namespace halvoren
