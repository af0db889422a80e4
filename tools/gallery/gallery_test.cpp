#include "tools/gallery/gallery_catalog.h"

#include "app/core/theme/app_fonts.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::gallery {
namespace {

QStringList* capturedWarnings = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && capturedWarnings) capturedWarnings->append(message);
}

TEST(GalleryTest, EveryControlRendersInBothThemesWithoutAQtWarning) {
  ASSERT_TRUE(loadAppFonts());
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  QStringList warnings;
  capturedWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
  const QStringList files = renderGallery(directory.path());
  qInstallMessageHandler(previous);
  capturedWarnings = nullptr;

  EXPECT_EQ(files.size(), galleryEntries().size() * 2);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace halvoren::gallery
