// ctest-label: realtime (the loader's worker thread)
#include "app/core/theme/app_fonts.h"

#include "foundation/async/shared_future.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtGui/QFontDatabase>

namespace halvoren {
namespace {

using foundation::SharedFuture;
using foundation::testing::spinUntil;

// Start-up and the first screen's faces both wait for the fonts on the event loop: each gets the answer once
// the worker has registered them, the bundled families are in then, and a later wait answers at once. (In a
// process that loaded the fonts already the loader has no worker and every wait answers at once.)
TEST(AppFontLoaderTest, EveryWaitOnTheLoopGetsTheFontsOnceTheWorkerHasRegisteredThem) {
  AppFontLoader loader;
  loader.applicationReady();
  SharedFuture<bool> startUp(loader.whenFinished());
  SharedFuture<bool> faces(loader.whenFinished());
  ASSERT_TRUE(spinUntil([&] { return startUp.isReady() && faces.isReady(); }, std::chrono::seconds(30)));
  EXPECT_TRUE(startUp.result());
  EXPECT_TRUE(faces.result());
  const QStringList families = QFontDatabase::families();
  EXPECT_TRUE(families.contains(QStringLiteral("Inter"))) << families.join(u", ").toStdString();
  EXPECT_TRUE(families.contains(QStringLiteral("Phosphor-Bold")))
      << "the last font, registered on this thread";

  SharedFuture<bool> later(loader.whenFinished());
  EXPECT_TRUE(later.isReady());
  EXPECT_TRUE(later.result());
  EXPECT_TRUE(loader.finish());
}

}  // namespace
}  // namespace halvoren
