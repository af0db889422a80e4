#include "foundation/reactive/state_notifier.h"

#include "foundation/reactive/async_value.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

struct Settings {
  QString locale;
  double fontScale = 1.0;
  bool operator==(const Settings&) const = default;
};

TEST(StateNotifierTest, NotifiesWithPreviousAndNextOnlyForADifferentState) {
  StateNotifier<Settings> notifier(Settings{QStringLiteral("en"), 1.0});
  QList<std::pair<QString, QString>> changes;
  auto sub = notifier.addListener([&](const Settings& prev, const Settings& next) {
    changes.append({prev.locale, next.locale});
  });
  notifier.setState(Settings{QStringLiteral("en"), 1.0});  // equal: silent
  notifier.setState(Settings{QStringLiteral("ru"), 1.0});
  EXPECT_EQ(changes, (QList<std::pair<QString, QString>>{{QStringLiteral("en"), QStringLiteral("ru")}}));
}

TEST(StateNotifierTest, AlwaysPolicyNotifiesEveryAssignment) {
  StateNotifier<int> notifier(1, NotifyPolicy::Always);
  int calls = 0;
  auto sub = notifier.addListener([&](int, int) { ++calls; });
  notifier.setState(1);
  notifier.setState(1);
  EXPECT_EQ(calls, 2);
}

TEST(StateNotifierTest, ListenersMayUnsubscribeDuringDeliveryAndDisposeSilencesIt) {
  StateNotifier<int> notifier(0);
  Subscription second;
  int firstCalls = 0, secondCalls = 0;
  auto first = notifier.addListener([&](int, int) {
    ++firstCalls;
    second.cancel();
  });
  second = notifier.addListener([&](int, int) { ++secondCalls; });
  notifier.setState(1);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0) << "cancelled during delivery";

  auto token = notifier.lifetimeToken();
  notifier.dispose();
  notifier.setState(2);
  EXPECT_EQ(notifier.state(), 1);
  EXPECT_FALSE(token);
  EXPECT_FALSE(first.isActive());
}

TEST(StateNotifierTest, FireImmediatelyDeliversTheCurrentState) {
  StateNotifier<int> notifier(5);
  QList<int> seen;
  auto sub = notifier.addListener([&](int, int next) { seen.append(next); }, true);
  EXPECT_EQ(seen, QList<int>{5});
}

TEST(AsyncValueTest, KeepsThePreviousDataWhileReloadingAndAfterAFailedReload) {
  const auto data = AsyncValue<QString>::data(QStringLiteral("list"));
  const auto reloading = data.toLoading();
  EXPECT_TRUE(reloading.isLoading());
  EXPECT_TRUE(reloading.isReloading());
  EXPECT_EQ(reloading.requireValue(), QStringLiteral("list"));

  const auto failed = AsyncValue<QString>::error(std::make_exception_ptr(std::runtime_error("offline")))
                          .copyWithPrevious(reloading);
  EXPECT_TRUE(failed.hasError());
  ASSERT_TRUE(failed.hasValue());
  EXPECT_EQ(failed.requireValue(), QStringLiteral("list"));

  const auto retrying = failed.toLoading();
  EXPECT_TRUE(retrying.hasError());
  EXPECT_TRUE(retrying.hasValue());
}

TEST(AsyncValueTest, WhenPicksWhatAScreenShows) {
  auto show = [](const AsyncValue<int>& v) {
    return v.when([](int x) { return QString::number(x); },
                  [](std::exception_ptr) { return QStringLiteral("error"); },
                  [] { return QStringLiteral("spinner"); });
  };
  const auto error = std::make_exception_ptr(std::runtime_error("x"));
  EXPECT_EQ(show(AsyncValue<int>::loading()), QStringLiteral("spinner"));
  EXPECT_EQ(show(AsyncValue<int>::data(3)), QStringLiteral("3"));
  EXPECT_EQ(show(AsyncValue<int>::data(3).toLoading()), QStringLiteral("3"));
  EXPECT_EQ(show(AsyncValue<int>::error(error)), QStringLiteral("error"));
  EXPECT_EQ(show(AsyncValue<int>::error(error).toLoading()), QStringLiteral("error"));
  EXPECT_THROW((void)AsyncValue<int>::error(error).requireValue(), std::runtime_error);
  EXPECT_THROW((void)AsyncValue<int>::loading().requireValue(), StateError);
}

}  // namespace
}  // namespace halvoren::foundation
