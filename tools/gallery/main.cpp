// halvoren-gallery: renders every kit control in the light and the dark theme to PNG files, for a person to
// look at.
//
//   halvoren-gallery /tmp/kit-gallery
#include "app/core/theme/app_fonts.h"
#include "tools/gallery/gallery_catalog.h"

#include "foundation/async/microtask_queue.h"

#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  halvoren::foundation::MicrotaskQueue microtasks;
  if (argc < 2) {
    std::fprintf(stderr, "usage: halvoren-gallery <output directory>\n");
    return 2;
  }
  if (!halvoren::loadAppFonts()) std::fprintf(stderr, "warning: some bundled fonts did not load\n");
  const QStringList files = halvoren::gallery::renderGallery(QString::fromLocal8Bit(argv[1]));
  for (const QString& file : files) std::printf("%s\n", qPrintable(file));
  return files.isEmpty() ? 1 : 0;
}
