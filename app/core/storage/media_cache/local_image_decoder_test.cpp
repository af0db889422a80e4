// ctest-label: realtime (the pictures are decoded on a worker thread)
// The thumbnail decoder of picked files: a picture comes back just large enough to cover the box (never
// enlarged), on the UI thread; an unreadable file gives a null image; a widget gone before the decode ends is
// never called.
#include "app/core/storage/media_cache/local_image_decoder.h"

#include "foundation/async/worker_pool.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QString saved(const QTemporaryDir& dir, const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkMagenta);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path));
  return path;
}

TEST(LocalImageDecoderTest, APictureIsDecodedToCoverTheBoxAndHandedBackOnTheUiThread) {
  QTemporaryDir dir;
  auto workers = std::make_shared<foundation::WorkerPool>(2);
  const LocalImageDecoder decode = localImageDecoderOn(workers);
  struct Case {
    const char* name;
    QString path;
    QSize box;
    QSize decoded;
  };
  const Case cases[] = {
      {"a wide photo: its height fills the box",
       saved(dir, u"wide.jpg"_s, {4000, 3000}),
       {128, 128},
       {170, 128}},
      {"a tall photo: its width does", saved(dir, u"tall.png"_s, {600, 1800}), {168, 168}, {168, 504}},
      {"a small picture is never enlarged", saved(dir, u"small.png"_s, {40, 30}), {128, 128}, {40, 30}},
      {"a file that is no picture", dir.filePath(u"missing.png"_s), {128, 128}, {0, 0}},
  };
  QObject context;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<QImage> got;
    QThread* deliveredOn = nullptr;
    decode(&context, c.path, c.box, [&](QImage image) {
      deliveredOn = QThread::currentThread();
      got = std::move(image);
    });
    ASSERT_TRUE(foundation::testing::spinUntil([&] { return got.has_value(); }, 30s));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(got->size(), c.decoded);
  }
}

TEST(LocalImageDecoderTest, AContextGoneBeforeTheDecodeEndsIsNeverCalled) {
  QTemporaryDir dir;
  const QString big = saved(dir, u"big.png"_s, {3000, 2000});
  auto workers = std::make_shared<foundation::WorkerPool>(1);
  const LocalImageDecoder decode = localImageDecoderOn(workers);
  bool lateCall = false;
  bool laterDone = false;
  {
    QObject gone;
    decode(&gone, big, {128, 128}, [&](QImage) { lateCall = true; });
  }
  QObject kept;
  // The pool takes work in order: once the second decode is back, the first has been delivered or dropped.
  decode(&kept, big, {128, 128}, [&](QImage) { laterDone = true; });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return laterDone; }, 30s));
  EXPECT_FALSE(lateCall);
}

}  // namespace
}  // namespace halvoren
