// Whether the user belongs to a church: nothing is asked while signed out or while the session resolves, the
// slug must match exactly, a sign-in computes it again; and one question by id.
#include "app/features/questions/application/question_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/features/questions/domain/ask_question_exception.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

FakeReply workspaces(std::initializer_list<const char*> slugs) {
  Json list = Json::array();
  qint64 id = 1;
  for (const char* slug : slugs) {
    list.push_back({{"id", id++},
                    {"name", "W"},
                    {"slug", slug},
                    {"type", "CHURCH"},
                    {"role", "member"},
                    {"memberCount", 3}});
  }
  return FakeReply::json(
      200, {{"success", true}, {"data", list}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

class QuestionProvidersTest : public testing::ApiClientFixture {
 protected:
  void start(AuthState initial) {
    std::vector<foundation::Override> overrides;
    overrides.push_back(apiClientProvider.overrideWithValue(client));
    overrides.push_back(initialAuthStateProvider.overrideWithValue(std::move(initial)));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  void TearDown() override {
    keep.clear();
    container.reset();
  }
  bool member(const QString& slug) {
    keep.push_back(container->listen(isWorkspaceMemberProvider(slug), [](const auto&, const auto&) {}));
    return foundation::testing::runTask(clock, container->future(isWorkspaceMemberProvider(slug)));
  }

  std::unique_ptr<foundation::ProviderContainer> container;
  std::vector<foundation::Subscription> keep;
};

TEST_F(QuestionProvidersTest, NotAMemberWithoutARequestUntilSignedIn) {
  for (const AuthState& state : {AuthState::sessionResolving(), AuthState::unauthenticated()}) {
    start(state);
    EXPECT_FALSE(member(u"grace"_s));
    EXPECT_TRUE(transport->requests().isEmpty());
    keep.clear();
  }
}

TEST_F(QuestionProvidersTest, TheSlugMustMatchExactly) {
  start(AuthState::authenticatedNoWorkspace());
  transport->setResponder([](const foundation::TransportRequest&) {
    return workspaces({"grace", "riverside"});
  });
  EXPECT_TRUE(member(u"grace"_s));
  EXPECT_FALSE(member(u"Grace"_s));
  EXPECT_FALSE(member(u"grace-church"_s));
  EXPECT_EQ(transport->requests().first().url.path(), u"/api/v1/workspaces"_s);
}

TEST_F(QuestionProvidersTest, SigningInComputesItAgain) {
  start(AuthState::sessionResolving());
  EXPECT_FALSE(member(u"grace"_s));
  transport->setResponder([](const foundation::TransportRequest&) { return workspaces({"grace"}); });
  container->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  ASSERT_TRUE(foundation::testing::driveUntil(clock, [&] {
    const auto value = container->read(isWorkspaceMemberProvider(u"grace"_s));
    return !value.isLoading() && value.value() == true;
  }));
  EXPECT_EQ(transport->requests().size(), 1);
}

TEST_F(QuestionProvidersTest, OneQuestionByIdAndItsRefusal) {
  start(AuthState::authenticated(u"1"_s));
  transport->enqueue(FakeReply::json(200, {{"success", true},
                                           {"data",
                                            {{"id", 5},
                                             {"questionText", "Q"},
                                             {"status", "OPEN"},
                                             {"createdAt", "2026-02-01T10:00:00Z"},
                                             {"workspaceId", 1},
                                             {"answers", Json::array()}}},
                                           {"error", nullptr},
                                           {"meta", {{"requestId", "r"}}}}));
  keep.push_back(container->listen(myQuestionDetailProvider(5), [](const auto&, const auto&) {}));
  EXPECT_EQ(foundation::testing::runTask(clock, container->future(myQuestionDetailProvider(5))).id, 5);
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/users/me/questions/5"_s);

  transport->enqueue(errorReply(404, "QUESTIONS.NOT_FOUND"));
  keep.push_back(container->listen(myQuestionDetailProvider(6), [](const auto&, const auto&) {}));
  try {
    foundation::testing::runTask(clock, container->future(myQuestionDetailProvider(6)));
    ADD_FAILURE() << "read a question the server refused";
  } catch (const AskQuestionException& e) {
    EXPECT_EQ(e.reason(), AskQuestionErrorReason::notFound);
  }
}

}  // namespace
}  // namespace halvoren
