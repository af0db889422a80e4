#include "foundation/di/async_notifier.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren::foundation {
namespace {

using di_testing::shown;

using di_testing::endTurn;
using di_testing::Gates;

using namespace std::chrono_literals;
using testing::runAsync;

class Filter : public StateNotifier<int> {
 public:
  Filter() : StateNotifier(0) {}
  void set(int value) { setState(value); }
};
const auto filterProvider = NotifierProvider<Filter>::keepAlive("filterProvider");

// A list controller: build() waits for the test's gate; methods change the data in between.
class WorkspacesController : public AsyncNotifier<int> {
 public:
  WorkspacesController(Ref& ref, Gates* gates) : filter_(ref.watch(filterProvider)), gates_(gates) {}
  QCoro::Task<int> build() override { return gates_->next(); }
  int filter() const { return filter_; }

 private:
  int filter_;
  Gates* gates_;
};

TEST(AsyncNotifierTest, BuildOutcomeBecomesTheState) {
  struct Case {
    const char* name;
    bool fails;
    QString expected;
  };
  const std::vector<Case> cases = {{"success", false, "data 3"}, {"failure", true, "error !forbidden"}};
  for (const auto& c : cases) {
    Gates gates;
    const auto workspacesProvider = AsyncNotifierProvider<WorkspacesController>::keepAlive(
        "workspacesProvider", [&](Ref& ref) { return std::make_shared<WorkspacesController>(ref, &gates); });
    ProviderContainer container;
    EXPECT_EQ(shown(container.read(workspacesProvider)), QStringLiteral("loading")) << c.name;
    if (c.fails) {
      gates.builds[0].completeError(std::make_exception_ptr(Error(QStringLiteral("forbidden"))));
    } else {
      gates.builds[0].complete(3);
    }
    endTurn();
    EXPECT_EQ(shown(container.read(workspacesProvider)), c.expected) << c.name;
  }
}

TEST(AsyncNotifierTest, HelpersKeepThePreviousDataVisible) {
  Gates gates;
  const auto workspacesProvider = AsyncNotifierProvider<WorkspacesController>::keepAlive(
      "workspacesProvider", [&](Ref& ref) { return std::make_shared<WorkspacesController>(ref, &gates); });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(workspacesProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });
  gates.builds[0].complete(1);
  endTurn();

  auto controller = container.read(workspacesProvider.notifier());
  controller->setLoadingKeepingData();
  controller->setError(std::make_exception_ptr(Error(QStringLiteral("timeout"))));
  controller->setLoadingKeepingData();
  controller->setData(2);
  EXPECT_EQ(heard, QStringList({"data 1", "loading 1", "error 1 !timeout", "loading 1 !timeout", "data 2"}));
}

TEST(AsyncNotifierTest, RebuildStartsANewNotifierLoadingWithThePreviousDataAndDropsSupersededBuilds) {
  Gates gates;
  const auto workspacesProvider = AsyncNotifierProvider<WorkspacesController>::keepAlive(
      "workspacesProvider", [&](Ref& ref) { return std::make_shared<WorkspacesController>(ref, &gates); });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(workspacesProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });
  gates.builds[0].complete(1);
  endTurn();
  auto first = container.read(workspacesProvider.notifier());

  auto filter = container.read(filterProvider.notifier());
  filter->set(1);
  endTurn();
  filter->set(2);
  endTurn();
  ASSERT_EQ(gates.builds.size(), 3u);
  gates.builds[1].complete(100);  // belongs to a superseded build
  endTurn();
  gates.builds[2].complete(3);
  endTurn();

  EXPECT_FALSE(first->mounted());
  EXPECT_EQ(container.read(workspacesProvider.notifier())->filter(), 2);
  EXPECT_EQ(heard, QStringList({"data 1", "loading 1", "data 3"}));
}

QCoro::Task<int> slowCount(Clock* clock, bool fails) {
  co_await clock->delay(3s);
  if (fails) throw Error(QStringLiteral("quota exceeded"));
  co_return 8;
}

class CountController : public AsyncNotifier<int> {
 public:
  CountController(Clock* clock, bool fails) : clock_(clock), fails_(fails) {}
  QCoro::Task<int> build() override { return slowCount(clock_, fails_); }

 private:
  Clock* clock_;
  bool fails_;
};

TEST(AsyncNotifierTest, FutureAwaitsTheBuildsOutcome) {
  FakeClock clock;
  const auto okProvider = AsyncNotifierProvider<CountController>::autoDispose(
      "okProvider", [&](Ref&) { return std::make_shared<CountController>(&clock, false); });
  const auto failingProvider = AsyncNotifierProvider<CountController>::autoDispose(
      "failingProvider", [&](Ref&) { return std::make_shared<CountController>(&clock, true); });
  ProviderContainer container;
  EXPECT_EQ(runAsync(clock, [&]() -> QCoro::Task<int> { co_return co_await container.future(okProvider); }),
            8);
  EXPECT_THROW(
      runAsync(clock, [&]() -> QCoro::Task<int> { co_return co_await container.future(failingProvider); }),
      Error);
}

class Greeter : public AsyncNotifier<QString> {
 public:
  QCoro::Task<QString> build() override { co_return QStringLiteral("hello"); }
  void personalise() { setData(state().requireValue() + QStringLiteral(", ") + ref().read(nameProvider)); }

  static inline const auto nameProvider =
      Provider<QString>::keepAlive("nameProvider", [](Ref&) { return QStringLiteral("Ann"); });
};

TEST(AsyncNotifierTest, NotifierReachesOtherProvidersThroughItsRef) {
  const auto greeterProvider = AsyncNotifierProvider<Greeter>::keepAlive("greeterProvider");
  ProviderContainer container;
  EXPECT_EQ(container.read(greeterProvider), AsyncValue<QString>::data(QStringLiteral("hello")))
      << "a build that completes at once is data straight away";
  container.read(greeterProvider.notifier())->personalise();
  EXPECT_EQ(container.read(greeterProvider), AsyncValue<QString>::data(QStringLiteral("hello, Ann")));
}

}  // namespace
}  // namespace halvoren::foundation
