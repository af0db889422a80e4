// ctest-label: realtime (the loads run on the turns of the real event loop)
#include "app/main/face_loads.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

namespace halvoren {
namespace {

// Runs the loop until `done` holds or a generous deadline passes.
bool turnUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// One load per turn, in order, none inside the constructor, with what else comes in between them.
TEST(FaceLoadsTest, LoadsOnePerTurnInOrderWithWhatElseComesBetween) {
  QStringList ran;
  int postedSeen = 0;
  FaceLoads loads({[&] { ran.append(QStringLiteral("a")); }, [&] { ran.append(QStringLiteral("b")); },
                   [&] { ran.append(QStringLiteral("c")); }});
  EXPECT_TRUE(ran.isEmpty());
  // A call queued meanwhile comes in between the loads, not after all of them.
  QMetaObject::invokeMethod(
      qApp, [&] { postedSeen = static_cast<int>(ran.size()); }, Qt::QueuedConnection);
  ASSERT_TRUE(turnUntil([&] { return loads.done(); }));
  EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_LT(postedSeen, 3);
}

// Paused, the loads take none of the turns that go by; resumed, they go on where they were, in order.
TEST(FaceLoadsTest, APausedRunTakesNoTurnUntilResumed) {
  QStringList ran;
  FaceLoads loads({[&] { ran.append(QStringLiteral("a")); }, [&] { ran.append(QStringLiteral("b")); }});
  loads.pause();
  bool turned = false;
  // Queued after the loads' first turn would have been: once it has run, that turn has gone by.
  QTimer::singleShot(0, qApp, [&] { turned = true; });
  ASSERT_TRUE(turnUntil([&] { return turned; }));
  EXPECT_TRUE(ran.isEmpty());
  loads.resume();
  ASSERT_TRUE(turnUntil([&] { return loads.done(); }));
  EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  // A resume with nothing paused, or after the last load, starts nothing.
  loads.resume();
  EXPECT_TRUE(loads.done());
}

}  // namespace
}  // namespace halvoren
