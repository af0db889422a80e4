#include "app/core/errors/maintenance_controller.h"
#include "app/core/api/api_providers.h"
#include "app/core/api/error_service_providers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::FakeHttpTransport;
using foundation::FakeReply;

class MaintenanceFixture : public ::testing::Test {
 protected:
  FakeClock clock;
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>(clock);
  std::shared_ptr<foundation::HttpClient> api = [this] {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    return std::make_shared<foundation::HttpClient>(base, transport);
  }();
  foundation::ProviderContainer container{{apiClientProvider.overrideWithValue(api)}};
  std::shared_ptr<MaintenanceController> controller =
      container.read(maintenanceControllerProvider.notifier());

  bool probe() {
    return foundation::testing::runAsync(
        clock, [this]() -> QCoro::Task<bool> { co_return co_await controller->probe(); });
  }
  static BlockingState maintenance(foundation::Duration wait, std::optional<QString> message = std::nullopt) {
    return BlockingState{BlockingKind::maintenance, wait, std::move(message)};
  }
};

TEST_F(MaintenanceFixture, EnterMaintenanceTrimsAndDropsTheStandardMessage) {
  const struct {
    std::optional<QString> given;
    std::optional<QString> stored;
  } cases[] = {
      {u"  Back at noon \n"_s, u"Back at noon"_s},
      {u" Идут технические работы. Попробуйте позже. "_s, std::nullopt},
      {u""_s, std::nullopt},
      {u"   "_s, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    controller->enterMaintenance(45s, c.given);
    EXPECT_EQ(controller->state(), std::optional(maintenance(45s, c.stored)))
        << qPrintable(c.given.value_or(u"<none>"_s));
  }
  controller->enterMaintenance(300s, u"later"_s);
  EXPECT_EQ(controller->state(), std::optional(maintenance(300s, u"later"_s)));
}

TEST_F(MaintenanceFixture, NonPositiveRetryAfterDoesNotMakeAProbeLoop) {
  controller->enterMaintenance(0s, std::nullopt);
  EXPECT_EQ(controller->state()->retryAfter, 120s);
  controller->enterMaintenance(-5s, std::nullopt);
  EXPECT_EQ(controller->state()->retryAfter, 120s);
}

TEST_F(MaintenanceFixture, UpdateRequiredIsStickyAndNeverProbes) {
  controller->enterMaintenance(45s, u"m"_s);
  controller->enterUpdateRequired();
  const BlockingState updateRequired{BlockingKind::updateRequired, 0s, std::nullopt};
  EXPECT_EQ(controller->state(), std::optional(updateRequired));
  controller->enterMaintenance(45s, u"m"_s);
  EXPECT_EQ(controller->state(), std::optional(updateRequired));
  EXPECT_FALSE(probe());
  EXPECT_EQ(controller->state(), std::optional(updateRequired));
  EXPECT_TRUE(transport->requests().isEmpty());
  EXPECT_EQ(blockingKindToString(BlockingKind::updateRequired), u"BlockingKind.updateRequired"_s);
}

TEST_F(MaintenanceFixture, ProbeClearsMaintenanceOnlyWhenHealthy) {
  EXPECT_FALSE(probe());
  EXPECT_TRUE(transport->requests().isEmpty());

  controller->enterMaintenance(45s, std::nullopt);
  transport->enqueue(FakeReply::json(503, {{"error", {{"code", "SYSTEM.MAINTENANCE"}}}}));
  EXPECT_FALSE(probe());
  EXPECT_EQ(controller->state(), std::optional(maintenance(45s)));

  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
  EXPECT_FALSE(probe());
  EXPECT_TRUE(controller->state());

  transport->enqueue(FakeReply::json(200, {{"success", true}}));
  EXPECT_TRUE(probe());
  EXPECT_EQ(controller->state(), std::nullopt);
  ASSERT_EQ(transport->requests().size(), 3);
  EXPECT_EQ(transport->requests()[2].url.path(), u"/api/v1/health"_s);
}

TEST_F(MaintenanceFixture, UpdateRequiredEnteredDuringAProbeStays) {
  controller->enterMaintenance(45s, std::nullopt);
  transport->enqueue(FakeReply::json(200, {{"success", true}}).withResponseDelay(1s));
  auto timer = clock.singleShot(500ms, [this] { controller->enterUpdateRequired(); });
  EXPECT_TRUE(probe());
  EXPECT_EQ(controller->state()->kind, BlockingKind::updateRequired);
}

}  // namespace
}  // namespace halvoren
