#include "foundation/di/stream_provider.h"

#include "foundation/async/microtask.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using di_testing::endTurn;
using di_testing::shown;

TEST(StreamProviderTest, IsLoadingUntilTheFirstEventThenHoldsTheLatestAndErrorsKeepIt) {
  StreamController<int> unread;
  const auto unreadProvider =
      StreamProvider<int>::keepAlive("unreadProvider", [&](Ref&) { return unread.stream(); });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(unreadProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });
  EXPECT_EQ(shown(container.read(unreadProvider)), QStringLiteral("loading"));

  unread.add(1);
  unread.add(2);
  unread.addError(std::make_exception_ptr(Error(QStringLiteral("socket closed"))));
  unread.add(3);
  endTurn();
  EXPECT_EQ(heard, QStringList({"data 1", "data 2", "error 2 !socket closed", "data 3"}));
}

TEST(StreamProviderTest, ReadOnceThenWatchedSeesEveryLaterEvent) {
  StreamController<QString> tokens;
  const auto authTokenChangesProvider =
      StreamProvider<QString>::keepAlive("authTokenChangesProvider", [&](Ref&) { return tokens.stream(); });
  ProviderContainer container;
  EXPECT_TRUE(container.read(authTokenChangesProvider).isLoading());
  tokens.add(QStringLiteral("a"));
  endTurn();
  EXPECT_EQ(container.read(authTokenChangesProvider), AsyncValue<QString>::data(QStringLiteral("a")));

  QStringList heard;
  Subscription s = container.listen(authTokenChangesProvider,
                                    [&](const auto&, const AsyncValue<QString>& v) { heard << shown(v); });
  tokens.add(QStringLiteral("b"));
  endTurn();
  EXPECT_EQ(heard, QStringList({"data b"}));
}

QCoro::Task<qint64> userIdFromToken(Ref ref, const StreamProvider<QString>* tokens) {
  const QString token = co_await ref.future(*tokens);
  co_return token.section(QLatin1Char(':'), 1).toLongLong();
}

TEST(StreamProviderTest, FutureOverTheLatestEventIsLoadingUntilTheFirstAndRecomputedPerEvent) {
  StreamController<QString> tokens;
  int builds = 0;
  const auto tokenChangesProvider =
      StreamProvider<QString>::keepAlive("tokenChangesProvider", [&](Ref&) { return tokens.stream(); });
  const auto currentUserIdProvider = FutureProvider<qint64>::keepAlive("currentUserIdProvider", [&](Ref ref) {
    ++builds;
    return userIdFromToken(std::move(ref), &tokenChangesProvider);
  });
  ProviderContainer container;
  QStringList heard;
  Subscription s = container.listen(currentUserIdProvider,
                                    [&](const auto&, const AsyncValue<qint64>& v) { heard << shown(v); });
  endTurn();
  EXPECT_EQ(shown(container.read(currentUserIdProvider)), QStringLiteral("loading"));

  tokens.add(QStringLiteral("user:42"));
  endTurn();
  tokens.add(QStringLiteral("user:43"));
  endTurn();
  tokens.add(QStringLiteral("user:43"));
  endTurn();
  EXPECT_EQ(builds, 3) << "recomputed for every event";
  // The latest event is already there when the recomputation awaits it, so no loading state shows in between,
  // and the equal third result notifies nobody.
  EXPECT_EQ(heard, QStringList({"data 42", "data 43"}));
}

TEST(StreamProviderTest, StreamSubscriptionEndsWithTheBuild) {
  StreamController<int> events;
  const auto eventsProvider =
      StreamProvider<int>::autoDispose("eventsProvider", [&](Ref&) { return events.stream(); });
  ProviderContainer container;
  {
    Subscription s = container.listen(eventsProvider, [](const auto&, const auto&) {});
    EXPECT_TRUE(events.hasListener());
    container.invalidate(eventsProvider);
    EXPECT_FALSE(events.hasListener()) << "the old build's subscription ends at once";
    endTurn();
    EXPECT_TRUE(events.hasListener());
  }
  endTurn();
  EXPECT_FALSE(container.exists(eventsProvider));
  EXPECT_FALSE(events.hasListener());
}

}  // namespace
}  // namespace halvoren::foundation
