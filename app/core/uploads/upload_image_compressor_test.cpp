// ctest-label: realtime (the photos are prepared on a worker thread)
// The upload compressor on its workers answers what compressUploadImage answers on the caller's thread, from
// bytes or from a file, and says when a file cannot be read.
#include "app/core/uploads/upload_image_compressor.h"

#include "app/core/uploads/upload_image_compression.h"

#include "foundation/async/worker_pool.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QByteArray png(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(UploadImageCompressorTest, TheWorkersAnswerWhatCompressUploadImageDoes) {
  QTemporaryDir dir;
  const QByteArray large = png({3200, 1600});
  const QString path = dir.filePath(u"large.png"_s);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(large);
  file.close();
  const UploadImageCompressor compress = uploadImageCompressorOn(std::make_shared<foundation::WorkerPool>(2));
  const QByteArray expected = compressUploadImage(large, 1600);
  ASSERT_EQ(QImage::fromData(expected).size(), QSize(1600, 800));

  EXPECT_EQ(foundation::testing::runTask(compress.bytes(large, 1600)), expected);
  EXPECT_EQ(foundation::testing::runTask(compress.file(path, 1600)), std::optional<QByteArray>(expected));
  EXPECT_EQ(foundation::testing::runTask(compress.file(dir.filePath(u"missing.png"_s), 1600)), std::nullopt);
}

}  // namespace
}  // namespace halvoren
