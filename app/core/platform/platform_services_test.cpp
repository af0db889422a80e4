#include "app/core/platform/platform_services.h"
#include "app/core/platform/application_icon.h"
#include "app/core/platform/transcode_to_png.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

QByteArray jpeg(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

// The window's icon is the application's picture, read without asking the image plugins, at any size asked.
TEST(ApplicationIconTest, ShowsThePictureAtEverySizeAsked) {
  const QIcon icon = applicationIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 48, 256}) {
    const QImage image = icon.pixmap(size, size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size)) << size;
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 200)
        << "the middle of the picture is painted at " << size;
  }
}

TEST(TranscodeToPngTest, DecodesAtTheLongerEdgeLimit) {
  const std::tuple<int, int, QSize> cases[] = {
      {4000, 3000, QSize(2048, 1536)},
      {3000, 4000, QSize(1536, 2048)},
      {3000, 3000, QSize(2048, 2048)},
      {2048, 1000, QSize(2048, 1000)},
  };
  for (const auto& [w, h, expected] : cases) {
    const auto png = transcodeToPng(jpeg(w, h), 2048);
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(*png).size(), expected) << w << "x" << h;
  }
}

TEST(TranscodeToPngTest, GivesNothingForEmptyOrNonImageBytes) {
  EXPECT_EQ(transcodeToPng({}), std::nullopt);
  EXPECT_EQ(transcodeToPng(QByteArray("plain text, no image")), std::nullopt);
  EXPECT_EQ(QImage::fromData(*transcodeToPng(jpeg(10, 5))).size(), QSize(10, 5));
}

TEST(InertPlatformServicesTest, AnswerAtOnceWithTheirDefinedResults) {
  const LocationFix fix = runAsync([] { return LocationService().currentPosition(); });
  EXPECT_EQ(fix.outcome, LocationOutcome::unsupported);
  EXPECT_FALSE(fix.latitude.has_value());
  EXPECT_FALSE(fix.longitude.has_value());
  runAsync([]() -> QCoro::Task<> {
    co_await ScreenWakelock::enable();
    co_await ScreenWakelock::disable();
    WindowAttention attention;
    co_await attention.request();
    co_await attention.cancel();
    co_await AlertSignal::incomingMessage();
  });
}

}  // namespace
}  // namespace halvoren
