// The privacy controller: the settings as the server sent them, a change that shows at once and then the
// server's answer, one member in each PATCH, the presence option sent even when it is already chosen, a
// failure that reads the settings again, and answers that come back in another order than the changes.
#include "app/features/settings/application/user_privacy_controller.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <functional>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json privacy(std::function<void(Json&)> change = {}) {
  Json data{{"searchableByUsername", true},   {"searchableByName", true},    {"searchableByPhone", false},
            {"phoneSearchTooltipSeen", true}, {"presenceVisibility", "ALL"}, {"birthYearVisible", true},
            {"middleNameVisible", true},      {"showPhoneToComembers", true}};
  if (change) change(data);
  return data;
}

FakeReply privacyReply(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply failed() {
  return FakeReply::json(500, {{"success", false}, {"error", {{"code", "X"}, {"message", "no"}}}});
}

class UserPrivacyControllerTest : public ::testing::Test {
 protected:
  void build(FakeReply first = privacyReply(privacy())) {
    subscription_ = {};
    container_.reset();
    transport_->enqueue(std::move(first));
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
    });
    subscription_ = container_->listen(userPrivacyControllerProvider, [](const auto&, const auto&) {});
    foundation::testing::settleUi(clock_);
  }
  foundation::AsyncValue<api::UserPrivacyResponse> value() const {
    return container_->read(userPrivacyControllerProvider);
  }
  api::UserPrivacyResponse shown() const {
    const auto current = value();
    return current.valueOrNull() ? *current.valueOrNull() : api::UserPrivacyResponse{};
  }
  std::shared_ptr<UserPrivacyController> controller() const {
    return container_->read(userPrivacyControllerProvider.notifier());
  }
  Json sentBody(qsizetype index) const {
    return foundation::parseJson(transport_->requests().at(index).body.value_or(QByteArray()));
  }
  void settle(foundation::Duration by = 0s) {
    clock_.advance(by);
    foundation::testing::settleUi(clock_);
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(UserPrivacyControllerTest, LoadsTheSettingsOrFailsOnAReplyWithoutThem) {
  build();
  ASSERT_TRUE(value().hasValue());
  EXPECT_EQ(shown().presenceVisibility, u"ALL"_s);
  EXPECT_EQ(transport_->requests().at(0).url.path(), u"/api/v1/user/privacy"_s);

  transport_ = std::make_shared<foundation::FakeHttpTransport>(clock_);
  build(FakeReply::bytes(200, QByteArray()));
  ASSERT_TRUE(value().hasError());
  try {
    std::rethrow_exception(value().error());
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), u"Empty privacy response from getUserPrivacy"_s);
  }
}

TEST_F(UserPrivacyControllerTest, EachChangeShowsAtOnceAndSendsOnlyItsOwnMember) {
  build();
  struct Case {
    const char* what;
    std::function<QCoro::Task<>(UserPrivacyController&)> change;
    const char* member;
    Json sent;
    std::function<bool(const api::UserPrivacyResponse&)> optimistic;
  };
  const Case cases[] = {
      {"birth year", [](UserPrivacyController& c) { return c.setBirthYearVisible(false); },
       "birthYearVisible", false, [](const api::UserPrivacyResponse& p) { return !p.birthYearVisible; }},
      {"patronymic", [](UserPrivacyController& c) { return c.setMiddleNameVisible(false); },
       "middleNameVisible", false, [](const api::UserPrivacyResponse& p) { return !p.middleNameVisible; }},
      {"phone", [](UserPrivacyController& c) { return c.setShowPhoneToComembers(false); },
       "showPhoneToComembers", false,
       [](const api::UserPrivacyResponse& p) { return !p.showPhoneToComembers; }},
      {"presence",
       [](UserPrivacyController& c) { return c.setPresenceVisibility(PresenceVisibility::contacts); },
       "presenceVisibility", "CONTACTS",
       [](const api::UserPrivacyResponse& p) { return p.presenceVisibility == u"CONTACTS"_s; }},
  };
  for (const Case& c : cases) {
    const qsizetype sent = transport_->requests().size();
    Json stored = privacy();
    stored[c.member] = c.sent;
    transport_->enqueue(privacyReply(stored).withResponseDelay(1s));
    auto controller = this->controller();
    foundation::SharedFuture<void> done(c.change(*controller));
    settle();
    EXPECT_TRUE(c.optimistic(shown())) << c.what << ": shown before the answer";
    ASSERT_EQ(transport_->requests().size(), sent + 1) << c.what;
    EXPECT_EQ(transport_->requests().at(sent).method, QByteArray("PATCH")) << c.what;
    EXPECT_EQ(sentBody(sent), Json({{c.member, c.sent}})) << c.what;
    settle(1s);
    ASSERT_TRUE(done.isReady()) << c.what;
    EXPECT_TRUE(c.optimistic(shown())) << c.what << ": kept after the answer";
    EXPECT_FALSE(value().isLoading()) << c.what;
  }
}

TEST_F(UserPrivacyControllerTest, ChoosingThePresenceShownStillSendsItAndChangesNothing) {
  build();
  transport_->enqueue(privacyReply(privacy()).withResponseDelay(1s));
  int notified = 0;
  auto counter =
      container_->listen(userPrivacyControllerProvider, [&](const auto&, const auto&) { ++notified; });
  auto controller = this->controller();
  foundation::SharedFuture<void> done(controller->setPresenceVisibility(PresenceVisibility::all));
  settle(1s);
  ASSERT_TRUE(done.isReady());
  EXPECT_EQ(sentBody(1), Json({{"presenceVisibility", "ALL"}}));
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(shown().presenceVisibility, u"ALL"_s);
}

TEST_F(UserPrivacyControllerTest, TheServersAnswerWinsAndAMissingOneKeepsTheChange) {
  build();
  transport_->enqueue(privacyReply(privacy([](Json& p) { p["birthYearVisible"] = true; })));
  foundation::testing::runAsync(clock_, [c = controller()] { return c->setBirthYearVisible(false); });
  EXPECT_TRUE(shown().birthYearVisible) << "the server kept it on";

  transport_->enqueue(FakeReply::bytes(200, QByteArray()));
  foundation::testing::runAsync(clock_, [c = controller()] { return c->setMiddleNameVisible(false); });
  EXPECT_FALSE(shown().middleNameVisible) << "no settings in the answer: the change stays";
}

TEST_F(UserPrivacyControllerTest, AFailedChangeReadsTheSettingsAgainAndFails) {
  build();
  transport_->enqueue(failed().withResponseDelay(1s));
  transport_->enqueue(privacyReply(privacy([](Json& p) { p["searchableByPhone"] = true; })));
  auto controller = this->controller();
  foundation::SharedFuture<void> done(controller->setShowPhoneToComembers(false));
  settle();
  EXPECT_FALSE(shown().showPhoneToComembers);
  settle(1s);
  ASSERT_TRUE(done.isReady());
  EXPECT_THROW(done.result(), foundation::HttpException);
  ASSERT_EQ(transport_->requests().size(), 3);
  EXPECT_EQ(transport_->requests().at(2).method, QByteArray("GET"));
  EXPECT_TRUE(shown().showPhoneToComembers) << "back to the server's value";
  EXPECT_TRUE(shown().searchableByPhone) << "the whole reread is taken";
}

TEST_F(UserPrivacyControllerTest, AChangeMadeBeforeTheSettingsLoadedIsSentWithoutAnOptimisticValue) {
  build(failed());
  ASSERT_TRUE(value().hasError());
  transport_->enqueue(privacyReply(privacy([](Json& p) { p["birthYearVisible"] = false; })));
  foundation::testing::runAsync(clock_, [c = controller()] { return c->setBirthYearVisible(false); });
  ASSERT_TRUE(value().hasValue()) << "the answer's settings become the value";
  EXPECT_FALSE(shown().birthYearVisible);
}

// Two changes in flight, the second answered first: whatever order the answers take, each setting ends as
// its last change asked, and the settings the changes did not touch are the server's.
TEST_F(UserPrivacyControllerTest, AnswersInReverseOrderNeverUndoALaterChange) {
  struct Case {
    const char* what;
    std::function<QCoro::Task<>(UserPrivacyController&)> first;
    Json firstAnswer;  // what the server held after the first change alone
    std::function<QCoro::Task<>(UserPrivacyController&)> second;
    Json secondAnswer;  // after both
    std::function<void(const api::UserPrivacyResponse&)> expect;
  };
  const Case cases[] = {
      {"one setting flipped twice", [](UserPrivacyController& c) { return c.setBirthYearVisible(false); },
       privacy([](Json& p) { p["birthYearVisible"] = false; }),
       [](UserPrivacyController& c) { return c.setBirthYearVisible(true); },
       privacy([](Json& p) { p["birthYearVisible"] = true; }),
       [](const api::UserPrivacyResponse& p) { EXPECT_TRUE(p.birthYearVisible); }},
      {"two settings", [](UserPrivacyController& c) { return c.setBirthYearVisible(false); },
       privacy([](Json& p) { p["birthYearVisible"] = false; }),
       [](UserPrivacyController& c) { return c.setMiddleNameVisible(false); },
       privacy([](Json& p) { p["middleNameVisible"] = false; }),  // the server had not seen the first yet
       [](const api::UserPrivacyResponse& p) {
         EXPECT_FALSE(p.birthYearVisible);
         EXPECT_FALSE(p.middleNameVisible);
       }},
      {"presence chosen twice",
       [](UserPrivacyController& c) { return c.setPresenceVisibility(PresenceVisibility::nobody); },
       privacy([](Json& p) { p["presenceVisibility"] = "NOBODY"; }),
       [](UserPrivacyController& c) { return c.setPresenceVisibility(PresenceVisibility::contacts); },
       privacy([](Json& p) { p["presenceVisibility"] = "CONTACTS"; }),
       [](const api::UserPrivacyResponse& p) { EXPECT_EQ(p.presenceVisibility, u"CONTACTS"_s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport_ = std::make_shared<foundation::FakeHttpTransport>(clock_);
    build();
    transport_->enqueue(privacyReply(c.firstAnswer).withResponseDelay(2s));
    transport_->enqueue(privacyReply(c.secondAnswer).withResponseDelay(1s));
    auto controller = this->controller();
    foundation::SharedFuture<void> first(c.first(*controller));
    foundation::SharedFuture<void> second(c.second(*controller));
    settle(1s);
    ASSERT_TRUE(second.isReady());
    ASSERT_FALSE(first.isReady());
    c.expect(shown());
    settle(1s);
    ASSERT_TRUE(first.isReady());
    c.expect(shown());
  }
}

// The first change fails while a second is in flight: the reread that follows leaves the second alone.
TEST_F(UserPrivacyControllerTest, AFailureWhileAnotherChangeIsInFlightLeavesThatChangeAlone) {
  build();
  transport_->enqueue(failed().withResponseDelay(1s));
  transport_->enqueue(
      privacyReply(privacy([](Json& p) { p["middleNameVisible"] = false; })).withResponseDelay(3s));
  transport_->enqueue(privacyReply(privacy()));  // the reread: the server has not applied the second yet
  auto controller = this->controller();
  foundation::SharedFuture<void> first(controller->setBirthYearVisible(false));
  foundation::SharedFuture<void> second(controller->setMiddleNameVisible(false));
  settle(1s);
  ASSERT_TRUE(first.isReady());
  EXPECT_TRUE(shown().birthYearVisible) << "the failed change is undone";
  EXPECT_FALSE(shown().middleNameVisible) << "the change in flight is not";
  settle(2s);
  ASSERT_TRUE(second.isReady());
  EXPECT_FALSE(shown().middleNameVisible);
  EXPECT_TRUE(shown().birthYearVisible);
}

}  // namespace
}  // namespace halvoren
