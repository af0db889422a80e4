#include "foundation/reactive/combine_latest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

struct Sources {
  StreamController<int> a;
  StreamController<QString> b;
  Stream<QString> combined() {
    return combineLatest2(a.stream(), b.stream(),
                          [](int x, const QString& y) { return QString::number(x) + QLatin1Char('/') + y; });
  }
};

struct Seen {
  QStringList values;
  QStringList errors;
  bool done = false;
  Subscription listen(const Stream<QString>& s) {
    return s.listen([this](const QString& v) { values.append(v); },
                    [this](std::exception_ptr e) { errors.append(describeException(e)); },
                    [this] { done = true; });
  }
};

TEST(CombineLatestTest, SilentUntilEverySourceHasEmittedThenUsesTheLatestOfEach) {
  Sources s;
  Seen seen;
  auto sub = seen.listen(s.combined());
  s.a.add(1);
  s.a.add(2);
  drainMicrotasks();
  EXPECT_TRUE(seen.values.isEmpty());
  s.b.add(QStringLiteral("x"));
  drainMicrotasks();
  EXPECT_EQ(seen.values, QStringList{QStringLiteral("2/x")});
  s.a.add(3);
  s.b.add(QStringLiteral("y"));
  drainMicrotasks();
  EXPECT_EQ(seen.values, (QStringList{QStringLiteral("2/x"), QStringLiteral("3/x"), QStringLiteral("3/y")}));
}

TEST(CombineLatestTest, ASourceThatNeverEmitsKeepsItSilentButItStillClosesWithAllSources) {
  Sources s;
  Seen seen;
  auto sub = seen.listen(s.combined());
  for (int i = 0; i < 5; ++i) s.a.add(i);
  s.a.close();
  drainMicrotasks();
  EXPECT_FALSE(seen.done);
  s.b.close();
  drainMicrotasks();
  EXPECT_TRUE(seen.values.isEmpty());
  EXPECT_TRUE(seen.done);
}

TEST(CombineLatestTest, AnErrorIsPassedOnAndLaterValuesStillCombine) {
  Sources s;
  Seen seen;
  auto sub = seen.listen(s.combined());
  s.a.add(1);
  s.b.add(QStringLiteral("x"));
  s.a.addError(std::make_exception_ptr(std::runtime_error("query failed")));
  s.a.add(2);
  drainMicrotasks();
  EXPECT_EQ(seen.errors, QStringList{QStringLiteral("query failed")});
  EXPECT_EQ(seen.values, (QStringList{QStringLiteral("1/x"), QStringLiteral("2/x")}));
  EXPECT_FALSE(seen.done);
}

TEST(CombineLatestTest, SourcesAreListenedToOnlyWhileTheCombinedStreamIsListened) {
  Sources s;
  auto combined = s.combined();
  EXPECT_FALSE(s.a.hasListener());
  EXPECT_FALSE(s.b.hasListener());
  {
    auto sub = combined.listen([](const QString&) {});
    EXPECT_TRUE(s.a.hasListener());
    EXPECT_TRUE(s.b.hasListener());
  }
  EXPECT_FALSE(s.a.hasListener());
  EXPECT_FALSE(s.b.hasListener());
}

TEST(CombineLatestTest, PausingPausesTheSources) {
  Sources s;
  Seen seen;
  auto sub = seen.listen(s.combined());
  sub.pause();
  s.a.add(1);
  s.b.add(QStringLiteral("x"));
  drainMicrotasks();
  EXPECT_TRUE(seen.values.isEmpty());
  sub.resume();
  drainMicrotasks();
  EXPECT_EQ(seen.values, QStringList{QStringLiteral("1/x")});
}

TEST(CombineLatestTest, FourSourcesCombineInArgumentOrder) {
  StreamController<int> a, b, c, d;
  QList<int> seen;
  auto sub = combineLatest4(a.stream(), b.stream(), c.stream(), d.stream(), [](int w, int x, int y, int z) {
               return w * 1000 + x * 100 + y * 10 + z;
             }).listen([&](int v) { seen.append(v); });
  d.add(4);
  c.add(3);
  b.add(2);
  a.add(1);
  d.add(5);
  drainMicrotasks();
  EXPECT_EQ(seen, (QList<int>{1234, 1235}));
}

}  // namespace
}  // namespace halvoren::foundation
