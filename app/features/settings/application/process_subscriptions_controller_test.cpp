// The process subscriptions controller: the list in the server's order, a switch that moves at once, the
// server's answer winning, and a failure that puts back only its own row, even while other changes run.
#include "app/features/settings/application/process_subscriptions_controller.h"

#include "app/core/api/api_providers.h"
#include "app/features/settings/data/process_notifications_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json subscription(qint64 id, bool muted) {
  return {{"processId", id},
          {"processName", "Process " + std::to_string(id)},
          {"muted", muted},
          {"firstNotifiedAt", "2025-03-05T10:00:00Z"}};
}

FakeReply envelope(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply notFound() {
  return FakeReply::json(
      404, {{"success", false}, {"error", {{"code", "WORKFLOW.PROCESS_NOT_FOUND"}, {"message", "Gone"}}}});
}

class ProcessSubscriptionsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subscription_ = {};
    container_.reset();
    transport_->enqueue(
        envelope(Json::array({subscription(3, false), subscription(1, false), subscription(2, true)})));
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
    });
    subscription_ =
        container_->listen(processSubscriptionsControllerProvider, [](const auto&, const auto&) {});
    foundation::testing::settleUi(clock_);
  }
  // "3:on 1:on 2:off": the rows in order with their switches.
  std::string shown() const {
    const auto value = container_->read(processSubscriptionsControllerProvider);
    if (!value.valueOrNull()) return "no list";
    std::string text;
    for (const auto& row : *value.valueOrNull())
      text += (text.empty() ? "" : " ") + std::to_string(row.processId) + (row.muted ? ":off" : ":on");
    return text;
  }
  std::shared_ptr<ProcessSubscriptionsController> controller() const {
    return container_->read(processSubscriptionsControllerProvider.notifier());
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

TEST_F(ProcessSubscriptionsControllerTest, AChangeMovesAtOnceAndTheServersAnswerWins) {
  EXPECT_EQ(shown(), "3:on 1:on 2:off") << "the server's order";
  transport_->enqueue(envelope(subscription(1, false)).withResponseDelay(1s));  // the server kept it on
  foundation::SharedFuture<void> done(controller()->setMuted(1, true));
  settle();
  EXPECT_EQ(shown(), "3:on 1:off 2:off");
  EXPECT_EQ(transport_->requests().at(1).url.path(), u"/api/v1/workflow/notifications/subscriptions/1"_s);
  EXPECT_EQ(foundation::parseJson(*transport_->requests().at(1).body), Json({{"muted", true}}));
  settle(1s);
  ASSERT_TRUE(done.isReady());
  EXPECT_EQ(shown(), "3:on 1:on 2:off");
}

TEST_F(ProcessSubscriptionsControllerTest, AnUnknownIdChangesNoRowAndItsAnswerAddsNone) {
  transport_->enqueue(envelope(subscription(9, true)));
  foundation::testing::runAsync(clock_, [c = controller()] { return c->setMuted(9, true); });
  EXPECT_EQ(shown(), "3:on 1:on 2:off");
}

TEST_F(ProcessSubscriptionsControllerTest, AFailureRestoresItsRowAndFailsWithTheError) {
  transport_->enqueue(notFound());
  try {
    foundation::testing::runAsync(clock_, [c = controller()] { return c->setMuted(3, true); });
    ADD_FAILURE() << "no failure";
  } catch (const ProcessNotificationsException& e) {
    EXPECT_EQ(e.code(), u"WORKFLOW.PROCESS_NOT_FOUND"_s);
  }
  EXPECT_EQ(shown(), "3:on 1:on 2:off");
}

// Two changes in flight, the earlier one failing after the later one succeeded (or before it is answered):
// only the failed row goes back.
TEST_F(ProcessSubscriptionsControllerTest, AFailureWhileOtherChangesRunRestoresOnlyItsOwnRow) {
  struct Case {
    const char* what;
    foundation::Duration failAfter;
    foundation::Duration succeedAfter;
  };
  const Case cases[] = {{"the other answered first", 2s, 1s}, {"the other answered later", 1s, 2s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    transport_->enqueue(notFound().withResponseDelay(c.failAfter));
    transport_->enqueue(envelope(subscription(2, false)).withResponseDelay(c.succeedAfter));
    auto controller = this->controller();
    foundation::SharedFuture<void> failing(controller->setMuted(1, true));
    foundation::SharedFuture<void> passing(controller->setMuted(2, false));
    settle();
    EXPECT_EQ(shown(), "3:on 1:off 2:on");
    settle(1s);
    settle(1s);
    ASSERT_TRUE(failing.isReady());
    ASSERT_TRUE(passing.isReady());
    EXPECT_THROW(failing.result(), ProcessNotificationsException);
    EXPECT_EQ(shown(), "3:on 1:on 2:on");
  }
}

// The same row switched twice: the answer to the first no longer speaks for it, nor does its failure.
TEST_F(ProcessSubscriptionsControllerTest, AnEarlierChangeOfTheSameRowNeverUndoesTheLaterOne) {
  struct Case {
    const char* what;
    FakeReply first;
  };
  const Case cases[] = {{"the first answered last", envelope(subscription(1, true)).withResponseDelay(2s)},
                        {"the first failing last", notFound().withResponseDelay(2s)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    transport_->enqueue(c.first);
    transport_->enqueue(envelope(subscription(1, false)).withResponseDelay(1s));
    auto controller = this->controller();
    foundation::SharedFuture<void> first(controller->setMuted(1, true));
    foundation::SharedFuture<void> second(controller->setMuted(1, false));
    settle(1s);
    settle(1s);
    ASSERT_TRUE(first.isReady());
    EXPECT_EQ(shown(), "3:on 1:on 2:off");
  }
}

}  // namespace
}  // namespace halvoren
