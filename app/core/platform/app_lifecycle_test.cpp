#include "app/core/platform/app_lifecycle.h"

#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeAppLifecycleSource;

class AppLifecycleTest : public ::testing::Test {
 protected:
  explicit AppLifecycleTest(std::optional<AppLifecycleState> initial = std::nullopt)
      : source(std::make_shared<FakeAppLifecycleSource>(initial)),
        container({appLifecycleSourceProvider.overrideWithValue(source)}) {}

  std::shared_ptr<FakeAppLifecycleSource> source;
  foundation::ProviderContainer container;
};

TEST_F(AppLifecycleTest, BeforeAnyReportTheAppIsAssumedResumedButNotKnown) {
  EXPECT_EQ(container.read(appLifecycleProvider), AppLifecycleState::resumed);
  EXPECT_TRUE(container.read(appResumedProvider));
  EXPECT_FALSE(container.read(appLifecycleProvider.notifier())->stateKnown());
}

TEST_F(AppLifecycleTest, ResumedReadersHearOnlyTheFlips) {
  QList<AppLifecycleState> states;
  QList<bool> resumed;
  auto s1 = container.listen(appLifecycleProvider, [&](const auto&, const auto& next) { states << next; });
  auto s2 = container.listen(appResumedProvider, [&](const auto&, const auto& next) { resumed << next; });

  for (auto state : {AppLifecycleState::inactive, AppLifecycleState::hidden, AppLifecycleState::resumed}) {
    source->report(state);
    foundation::drainMicrotasks();
  }

  EXPECT_EQ(states, (QList<AppLifecycleState>{AppLifecycleState::inactive, AppLifecycleState::hidden,
                                              AppLifecycleState::resumed}));
  EXPECT_EQ(resumed, (QList<bool>{false, true}));
  EXPECT_TRUE(container.read(appLifecycleProvider.notifier())->stateKnown());
}

class ReportedLifecycleTest : public AppLifecycleTest {
 protected:
  ReportedLifecycleTest() : AppLifecycleTest(AppLifecycleState::hidden) {}
};

TEST_F(ReportedLifecycleTest, StartsFromTheReportedState) {
  EXPECT_EQ(container.read(appLifecycleProvider), AppLifecycleState::hidden);
  EXPECT_FALSE(container.read(appResumedProvider));
  EXPECT_TRUE(container.read(appLifecycleProvider.notifier())->stateKnown());
}

}  // namespace
}  // namespace halvoren
