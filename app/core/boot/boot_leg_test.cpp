#include "app/core/boot/boot_leg.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeClock;

struct Report {
  QString name;
  BootLegOutcome outcome;
  QString error;
};

QCoro::Task<int> valueAfter(foundation::Clock& clock, foundation::Duration delay, int value) {
  co_await clock.delay(delay);
  co_return value;
}

QCoro::Task<int> failAfter(foundation::Clock& clock, foundation::Duration delay) {
  co_await clock.delay(delay);
  throw foundation::StateError(u"disk gone"_s);
}

class BootLegTest : public ::testing::Test {
 protected:
  BootReporter reporter() {
    return [this](const QString& name, BootLegOutcome outcome, std::exception_ptr error) {
      reports.push_back({name, outcome, foundation::describeException(error)});
    };
  }
  foundation::SharedFuture<int> leg(std::function<QCoro::Task<int>()> work, foundation::Duration deadline) {
    return foundation::SharedFuture<int>(runBootLeg<int>(
        clock, std::move(work), [] { return -1; }, u"kv"_s, reporter(), deadline));
  }

  FakeClock clock;
  foundation::DebugPrintCapture printed;
  std::vector<Report> reports;
};

TEST_F(BootLegTest, AValueBeforeTheDeadlineIsTheResultWithoutAReport) {
  auto result = leg([this] { return valueAfter(clock, 3s, 7); }, 5s);
  clock.advance(3s);
  clock.flushMicrotasks();
  ASSERT_TRUE(result.isReady());
  EXPECT_EQ(result.result(), 7);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(printed.lines().isEmpty());
}

TEST_F(BootLegTest, ALateValueGivesTheFallbackAndOneTimedOutReport) {
  auto result = leg([this] { return valueAfter(clock, 8s, 7); }, 5s);
  clock.advance(5s);
  clock.flushMicrotasks();
  ASSERT_TRUE(result.isReady());
  EXPECT_EQ(result.result(), -1);
  clock.advance(5s);  // the late value arrives and is dropped
  clock.flushMicrotasks();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name, u"kv"_s);
  EXPECT_EQ(reports[0].outcome, BootLegOutcome::timedOut);
  ASSERT_EQ(printed.lines().size(), 1);
  EXPECT_TRUE(printed.lines()[0].startsWith(u"Boot leg \"kv\" timedOut, continuing degraded: "_s));
  EXPECT_FALSE(printed.lines()[0].contains(u'\n'));
}

TEST_F(BootLegTest, ALateFailureLeavesOnlyTheTimedOutReport) {
  auto result = leg([this] { return failAfter(clock, 8s); }, 5s);
  clock.advance(10s);
  clock.flushMicrotasks();
  EXPECT_EQ(result.result(), -1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].outcome, BootLegOutcome::timedOut);
}

TEST_F(BootLegTest, AFailureBeforeTheDeadlineIsReportedOnceAsFailed) {
  auto late = leg([this] { return failAfter(clock, 1s); }, 5s);
  auto atOnce = leg([]() -> QCoro::Task<int> { throw foundation::StateError(u"no database"_s); }, 5s);
  clock.advance(1s);
  clock.flushMicrotasks();
  EXPECT_EQ(late.result(), -1);
  EXPECT_EQ(atOnce.result(), -1);
  ASSERT_EQ(reports.size(), 2u);
  for (const Report& r : reports) EXPECT_EQ(r.outcome, BootLegOutcome::failed);
  EXPECT_TRUE(reports[0].error.contains(u"no database"_s));
  EXPECT_TRUE(reports[1].error.contains(u"disk gone"_s));
  EXPECT_TRUE(printed.lines()[0].startsWith(u"Boot leg \"kv\" failed, continuing degraded: "_s));
}

TEST_F(BootLegTest, TheDefaultDeadlineIsTenSeconds) {
  foundation::SharedFuture<int> result(runBootLeg<int>(
      clock, [this] { return valueAfter(clock, 20s, 7); }, [] { return -1; }, u"tokens"_s, reporter()));
  clock.advance(9999ms);
  clock.flushMicrotasks();
  EXPECT_FALSE(result.isReady());
  clock.advance(1ms);
  clock.flushMicrotasks();
  EXPECT_EQ(result.result(), -1);
  clock.advance(10s);  // the work is not cancelled: its late value arrives and is dropped
  clock.flushMicrotasks();
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(BootLegTest, AThrowingStepIsReportedAndTheNextStepsStillRun) {
  QStringList ran;
  runBootStep(
      u"realtimeLifecycle"_s, [&] { ran << u"first"_s; }, reporter());
  runBootStep(
      u"connectivity"_s, [&] { throw foundation::StateError(u"no socket"_s); }, reporter());
  runBootStep(
      u"syncCoordinatorBootstrap"_s, [&] { ran << u"third"_s; }, reporter());
  EXPECT_EQ(ran, (QStringList{u"first"_s, u"third"_s}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].name, u"connectivity"_s);
  EXPECT_EQ(reports[0].outcome, BootLegOutcome::failed);
  ASSERT_EQ(printed.lines().size(), 1);
  EXPECT_TRUE(printed.lines()[0].startsWith(u"Boot leg \"connectivity\" failed, continuing degraded: "_s));
}

TEST(ReportDegradedLegTest, AddsABootBreadcrumb) {
  auto crumbs = std::make_shared<BreadcrumbBuffer>();
  reportDegradedLeg(crumbs)(u"kv"_s, BootLegOutcome::timedOut,
                            std::make_exception_ptr(foundation::TimeoutError(u"Timed out"_s)));
  const auto items = crumbs->snapshot();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].category, u"boot"_s);
  EXPECT_TRUE(items[0].message.startsWith(u"kv timedOut: "_s));
  EXPECT_EQ(toString(BootLegOutcome::failed), u"BootLegOutcome.failed"_s);
}

}  // namespace
}  // namespace halvoren
