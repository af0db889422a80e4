#include "foundation/async/microtask_queue.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

TEST(MicrotaskQueueTest, ANewerQueueTakesThePostsUntilItGoesAndDropsWhatItStillHolds) {
  MicrotaskQueue outer;
  int outerRuns = 0;
  int innerRuns = 0;
  {
    MicrotaskQueue inner;
    EXPECT_EQ(MicrotaskQueue::current(), &inner);
    postMicrotask([&] { ++innerRuns; });
    EXPECT_TRUE(inner.hasPending());
    EXPECT_FALSE(outer.hasPending());
  }
  EXPECT_EQ(MicrotaskQueue::current(), &outer);
  QCoreApplication::sendPostedEvents();  // the inner queue's drain went with it
  EXPECT_EQ(innerRuns, 0);
  postMicrotask([&] { ++outerRuns; });
  EXPECT_TRUE(drainMicrotasks());
  EXPECT_EQ(outerRuns, 1);
}

TEST(MicrotaskQueueTest, AFailingTaskIsPrintedAndTheRestStillRun) {
  MicrotaskQueue queue;
  DebugPrintCapture printed;
  bool after = false;
  postMicrotask([] { throw std::runtime_error("boom"); });
  postMicrotask([&] { after = true; });
  EXPECT_TRUE(drainMicrotasks());
  EXPECT_TRUE(after);
  EXPECT_EQ(printed.lines(), QStringList{QStringLiteral("[microtask] uncaught error: boom")});
}

TEST(DebugPrintCaptureTest, CapturesNestAndEachRestoresTheOneBefore) {
  DebugPrintCapture outer;
  {
    DebugPrintCapture inner;
    debugPrint(QStringLiteral("inner"));
    EXPECT_EQ(inner.lines(), QStringList{QStringLiteral("inner")});
  }
  debugPrint(QStringLiteral("outer"));
  EXPECT_EQ(outer.lines(), QStringList{QStringLiteral("outer")});
}

}  // namespace
}  // namespace halvoren::foundation
