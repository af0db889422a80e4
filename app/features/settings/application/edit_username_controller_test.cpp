#include "app/features/settings/application/edit_username_controller.h"

#include "app/core/api/api_providers.h"
#include "app/features/home/application/current_user_profile.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include <deque>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace edit_username_controller_test {
namespace {

using foundation::FakeReply;
using foundation::Json;
using Outcome = EditUsernameSubmitOutcome;

const EditUsernameMessages kMessages{u"fallback"_s, u"invalid"_s, u"taken"_s};

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

FakeReply availability(bool available, const char* reason = nullptr, std::chrono::milliseconds delay = 0ms) {
  return FakeReply::json(200,
                         envelope({{"available", available}, {"reason", reason ? Json(reason) : Json()}}))
      .withResponseDelay(delay);
}

class EditUsernameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<foundation::FakeClock>();
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString path = r.url.path();
      if (r.method == "GET" && path == u"/api/v1/user/username-availability"_s) {
        checks_.append(QUrlQuery(r.url).queryItemValue(u"username"_s));
        if (!checkReplies_.empty()) {
          FakeReply reply = std::move(checkReplies_.front());
          checkReplies_.pop_front();
          return reply;
        }
        return availability(true);
      }
      if (r.method == "PUT" && path == u"/api/v1/user/username"_s) {
        changes_.append(foundation::parseJson(r.body.value_or(QByteArray())));
        if (changeReply_) return *changeReply_;
        return FakeReply::json(200, envelope({{"username", "x"}, {"phone", "+1"}, {"firstName", "A"}}));
      }
      return FakeReply::json(404, {{"success", false}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        currentUserProfileProvider.overrideWith(
            [this](foundation::Ref) -> QCoro::Task<api::UserProfileResponse> {
              ++profileFetches_;
              co_return api::UserProfileResponse{
                  .username = u"anna_k"_s, .phone = u"+1"_s, .firstName = u"Anna"_s};
            }),
    });
    foundation::testing::runTask(*clock_, currentUserProfileProvider.futureIn(*container_));
    profileSub_ = container_->listen(currentUserProfileProvider, [](auto, auto) {});
    sub_ = container_->listen(editUsernameControllerProvider, [](auto, auto) {});
    controller_ = container_->read(editUsernameControllerProvider.notifier());
    profileFetches_ = 0;
  }
  void TearDown() override {
    sub_.cancel();
    profileSub_.cancel();
    controller_.reset();
    container_.reset();
  }
  const EditUsernameState& state() const { return controller_->state(); }
  // Lets every due timer and reply land.
  void settle() {
    foundation::testing::driveUntil(*clock_, [] { return false; });
  }
  Outcome submit() { return foundation::testing::runTask(*clock_, controller_->submit(kMessages)); }

  std::shared_ptr<foundation::FakeClock> clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::deque<FakeReply> checkReplies_;
  std::optional<FakeReply> changeReply_;
  QStringList checks_;
  QList<Json> changes_;
  int profileFetches_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription profileSub_;
  foundation::Subscription sub_;
  std::shared_ptr<EditUsernameController> controller_;
};

TEST_F(EditUsernameControllerTest, StartsFromTheProfilesUsername) {
  EXPECT_EQ(state().username, u"anna_k"_s);
  EXPECT_EQ(state().initialUsername, u"anna_k"_s);
  EXPECT_EQ(state().status, UsernameStatus::idle);
  EXPECT_FALSE(state().canSave());
}

TEST_F(EditUsernameControllerTest, LocalRulesDecideWithoutAskingTheServer) {
  const std::pair<QString, UsernameStatus> cases[] = {
      {u"abcd"_s, UsernameStatus::tooShort},   {u"1abcde"_s, UsernameStatus::badStart},
      {u"_abcde"_s, UsernameStatus::badStart}, {u"ab-cde"_s, UsernameStatus::badChars},
      {u"anna_k"_s, UsernameStatus::idle},     {QString(), UsernameStatus::idle},
      {u"ANNA_K"_s, UsernameStatus::idle},  // the current name typed in capitals
  };
  for (const auto& [text, status] : cases) {
    controller_->onUsernameChanged(text);
    EXPECT_EQ(state().status, status) << text.toStdString();
    settle();
    EXPECT_EQ(state().status, status) << text.toStdString();
    EXPECT_FALSE(state().canSave());
  }
  EXPECT_TRUE(checks_.isEmpty());
}

TEST_F(EditUsernameControllerTest, OneLookupFourHundredMillisecondsAfterTheLastKeyInLowerCase) {
  for (const QString& text : {u"Mari"_s, u"Maria"_s, u"Maria_"_s, u"Maria_P"_s}) {
    controller_->onUsernameChanged(text);
    clock_->advance(300ms);
  }
  EXPECT_TRUE(checks_.isEmpty()) << "typing keeps postponing the lookup";
  EXPECT_EQ(state().status, UsernameStatus::checking);
  clock_->advance(99ms);
  EXPECT_TRUE(checks_.isEmpty());
  clock_->advance(1ms);
  settle();
  EXPECT_EQ(checks_, QStringList{u"maria_p"_s});
  EXPECT_EQ(state().username, u"maria_p"_s);
  EXPECT_EQ(state().status, UsernameStatus::available);
  EXPECT_TRUE(state().canSave());
}

TEST_F(EditUsernameControllerTest, TheServersAnswerSetsTheStatus) {
  struct Case {
    FakeReply reply;
    UsernameStatus status;
  };
  Case cases[] = {
      {availability(true), UsernameStatus::available},
      {availability(false, "TAKEN"), UsernameStatus::taken},
      {availability(false, "RESERVED"), UsernameStatus::invalidFormat},
      {availability(false, "INVALID_FORMAT"), UsernameStatus::invalidFormat},
      {availability(false), UsernameStatus::invalidFormat},
      {FakeReply::json(500, {{"success", false}}), UsernameStatus::idle},
      {FakeReply::fail(foundation::HttpErrorKind::connectionError), UsernameStatus::idle},
  };
  int n = 0;
  for (Case& c : cases) {
    checkReplies_.push_back(std::move(c.reply));
    controller_->onUsernameChanged(u"someone_"_s + QString::number(n++));
    clock_->advance(400ms);
    settle();
    EXPECT_EQ(state().status, c.status) << n;
  }
}

TEST_F(EditUsernameControllerTest, AStaleReplyNeverMarksALaterNameAvailable) {
  // The lookup of "maria_p" is slow; meanwhile the user deletes down to a name that fails locally.
  checkReplies_.push_back(availability(true, nullptr, 2s));
  controller_->onUsernameChanged(u"maria_p"_s);
  clock_->advance(400ms);
  ASSERT_EQ(checks_.size(), 1);
  controller_->onUsernameChanged(u"mar"_s);
  EXPECT_EQ(state().status, UsernameStatus::tooShort);
  settle();
  EXPECT_EQ(state().status, UsernameStatus::tooShort) << "the late 'available' belongs to another name";
  EXPECT_FALSE(state().canSave());

  // The same when the user types back the current name.
  checkReplies_.push_back(availability(true, nullptr, 2s));
  controller_->onUsernameChanged(u"maria_q"_s);
  clock_->advance(400ms);
  controller_->onUsernameChanged(u"anna_k"_s);
  settle();
  EXPECT_EQ(state().status, UsernameStatus::idle);

  // And a slow answer for an older valid name does not speak for a newer one.
  checkReplies_.push_back(availability(true, nullptr, 2s));
  checkReplies_.push_back(availability(false, "TAKEN"));
  controller_->onUsernameChanged(u"maria_r"_s);
  clock_->advance(400ms);
  controller_->onUsernameChanged(u"maria_s"_s);
  settle();
  EXPECT_EQ(state().status, UsernameStatus::taken);
}

TEST_F(EditUsernameControllerTest, SubmitSendsTheNameAndReloadsTheProfile) {
  controller_->onUsernameChanged(u"Maria_P"_s);
  clock_->advance(400ms);
  settle();
  EXPECT_EQ(submit(), Outcome::success);
  ASSERT_EQ(changes_.size(), 1);
  EXPECT_EQ(changes_[0], (Json{{"username", "maria_p"}}));
  settle();
  EXPECT_EQ(profileFetches_, 1);
  EXPECT_FALSE(state().isSubmitting);
}

TEST_F(EditUsernameControllerTest, SubmitOutcomes) {
  EXPECT_EQ(submit(), Outcome::noChange);

  controller_->onUsernameChanged(u"ab-cde"_s);
  EXPECT_EQ(submit(), Outcome::invalidInput);
  EXPECT_EQ(state().status, UsernameStatus::invalidFormat);
  EXPECT_EQ(state().inlineError, u"invalid"_s);
  EXPECT_TRUE(changes_.isEmpty());

  struct Case {
    FakeReply reply;
    Outcome outcome;
    UsernameStatus status;
    QString text;
  };
  const auto refusal = [](int status, const char* code, const char* message = nullptr) {
    Json error = {{"code", code}};
    if (message) error["message"] = message;
    return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
  };
  Case cases[] = {
      {refusal(409, "AUTH.USERNAME_TAKEN"), Outcome::usernameRejected, UsernameStatus::taken, u"taken"_s},
      {refusal(400, "AUTH.USERNAME_INVALID_FORMAT"), Outcome::usernameRejected, UsernameStatus::invalidFormat,
       u"invalid"_s},
      {refusal(429, "SYSTEM.RATE_LIMIT", "Slow down"), Outcome::failure, UsernameStatus::available,
       u"Slow down"_s},
      {refusal(500, "SYSTEM.ERROR"), Outcome::failure, UsernameStatus::available, u"fallback"_s},
  };
  for (Case& c : cases) {
    controller_->onUsernameChanged(u"maria_p"_s);
    clock_->advance(400ms);
    settle();
    ASSERT_EQ(state().status, UsernameStatus::available);
    changeReply_ = std::move(c.reply);
    EXPECT_EQ(submit(), c.outcome) << c.text.toStdString();
    EXPECT_EQ(state().status, c.status) << c.text.toStdString();
    EXPECT_EQ(state().inlineError, c.text);
    EXPECT_FALSE(state().isSubmitting);
  }
}

}  // namespace
}  // namespace edit_username_controller_test
}  // namespace halvoren
