#include "foundation/reactive/stream.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

// Records everything a listener receives.
template <typename T>
struct Recorder {
  QList<T> values;
  QStringList errors;
  int done = 0;
  Subscription subscribe(const Stream<T>& stream) {
    return stream.listen([this](const T& v) { values.append(v); },
                         [this](std::exception_ptr e) { errors.append(describeException(e)); },
                         [this] { ++done; });
  }
};

TEST(StreamTest, BroadcastDeliversOnALaterTurnInOrderToEveryListener) {
  StreamController<int> controller;
  Recorder<int> a, b;
  auto sa = a.subscribe(controller.stream());
  auto sb = b.subscribe(controller.stream());
  controller.add(1);
  controller.add(2);
  controller.addError(std::make_exception_ptr(std::runtime_error("bad")));
  controller.close();
  EXPECT_TRUE(a.values.isEmpty()) << "delivery must not happen inside add()";
  drainMicrotasks();
  for (const auto* r : {&a, &b}) {
    EXPECT_EQ(r->values, (QList<int>{1, 2}));
    EXPECT_EQ(r->errors, QStringList{QStringLiteral("bad")});
    EXPECT_EQ(r->done, 1);
  }
  EXPECT_THROW(controller.add(3), StateError);
}

TEST(StreamTest, BroadcastReplaysNothingToALateListener) {
  StreamController<int> controller;
  controller.add(1);
  drainMicrotasks();
  Recorder<int> late;
  auto s = late.subscribe(controller.stream());
  controller.add(2);
  drainMicrotasks();
  EXPECT_EQ(late.values, QList<int>{2});
}

TEST(StreamTest, CancelledSubscriptionGetsNothingEvenIfAlreadyQueued) {
  StreamController<int> controller;
  Recorder<int> r;
  auto s = r.subscribe(controller.stream());
  controller.add(1);
  s.cancel();
  drainMicrotasks();
  EXPECT_TRUE(r.values.isEmpty());
  EXPECT_FALSE(controller.hasListener());
}

TEST(StreamTest, ListenAndCancelHooksFollowTheFirstAndLastListener) {
  StreamController<int> controller;
  int listens = 0, cancels = 0;
  controller.setOnListen([&] { ++listens; });
  controller.setOnCancel([&] { ++cancels; });
  {
    auto first = controller.stream().listen([](int) {});
    auto second = controller.stream().listen([](int) {});
    EXPECT_EQ(listens, 1);
  }
  EXPECT_EQ(cancels, 1);
}

TEST(StreamTest, SingleSubscriptionKeepsEarlyEventsAndRefusesASecondListener) {
  auto controller = StreamController<int>::single();
  controller.add(1);
  controller.add(2);
  Recorder<int> r;
  auto s = r.subscribe(controller.stream());
  EXPECT_THROW((void)controller.stream().listen([](int) {}), StateError);
  drainMicrotasks();
  EXPECT_EQ(r.values, (QList<int>{1, 2}));
}

TEST(StreamTest, PausedListenerBuffersAndResumesInOrder) {
  StreamController<int> controller;
  Recorder<int> r;
  auto s = r.subscribe(controller.stream());
  s.pause();
  controller.add(1);
  controller.add(2);
  drainMicrotasks();
  EXPECT_TRUE(r.values.isEmpty());
  s.resume();
  controller.add(3);
  drainMicrotasks();
  EXPECT_EQ(r.values, (QList<int>{1, 2, 3}));
}

// Counts its copies: a value added once must reach every listener without one.
struct StreamTestCounted {
  static inline int copies = 0;
  QString text;
  explicit StreamTestCounted(QString t) : text(std::move(t)) {}
  StreamTestCounted(const StreamTestCounted& other) : text(other.text) { ++copies; }
  StreamTestCounted(StreamTestCounted&&) = default;
};

TEST(StreamTest, AValueIsSharedByItsListenersAndOutlivesTheControllerInABuffer) {
  StreamTestCounted::copies = 0;
  QStringList seen;
  auto record = [&seen](const StreamTestCounted& v) { seen.append(v.text); };
  Subscription a, paused;
  {
    StreamController<StreamTestCounted> controller;
    a = controller.stream().listen(record);
    paused = controller.stream().listen(record);
    paused.pause();
    controller.add(StreamTestCounted(QStringLiteral("hymn")));
    drainMicrotasks();
  }
  EXPECT_EQ(seen, QStringList{QStringLiteral("hymn")});
  paused.resume();  // the buffered value is still alive though its controller is gone
  drainMicrotasks();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("hymn"), QStringLiteral("hymn")}));
  EXPECT_EQ(StreamTestCounted::copies, 0);
}

TEST(StreamTest, MapWhereAndDistinctAddNoExtraTurn) {
  StreamController<int> controller;
  Recorder<QString> r;
  auto s = r.subscribe(controller.stream()
                           .where([](int v) { return v >= 0; })
                           .map([](int v) { return QString::number(v / 10); })
                           .distinct());
  for (int v : {1, 5, -3, 12, 15, 3}) controller.add(v);
  drainMicrotasks();
  EXPECT_EQ(r.values, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
}

TEST(StreamTest, DerivedStreamListensToItsSourceOnlyWhileListened) {
  StreamController<int> controller;
  auto mapped = controller.stream().map([](int v) { return v + 1; });
  EXPECT_FALSE(controller.hasListener());
  {
    auto s = mapped.listen([](int) {});
    EXPECT_TRUE(controller.hasListener());
  }
  EXPECT_FALSE(controller.hasListener());
}

TEST(StreamTest, FirstYieldsTheFirstValueOrFailsWithoutOne) {
  FakeClock clock;
  StreamController<int> values;
  auto readFirst = [&]() -> QCoro::Task<int> { co_return co_await values.stream().first(); };
  auto task = SharedFuture<int>(readFirst());
  values.add(7);
  values.add(8);
  clock.flushMicrotasks();
  ASSERT_TRUE(task.isReady());
  EXPECT_EQ(task.result(), 7);
  EXPECT_FALSE(values.hasListener()) << "first() must stop listening once it has its value";

  StreamController<int> empty;
  auto none = SharedFuture<int>(empty.stream().first());
  empty.close();
  clock.flushMicrotasks();
  EXPECT_THROW(none.result(), StateError);
}

}  // namespace
}  // namespace halvoren::foundation
