#include "app/core/theme/app_fonts.h"

#include "foundation/async/debug_print.h"

#include <QtGui/QFontDatabase>

// Fonts live in this library's resources; a static library must initialise them explicitly, and
// Q_INIT_RESOURCE must be used outside any namespace.
static void initFontResources() { Q_INIT_RESOURCE(halvoren_fonts); }

namespace halvoren {

QStringList bundledFontFiles() {
  return {
      QStringLiteral(":/halvoren/fonts/Inter-Regular.otf"),  QStringLiteral(":/halvoren/fonts/Inter-Medium.otf"),
      QStringLiteral(":/halvoren/fonts/Inter-SemiBold.otf"), QStringLiteral(":/halvoren/fonts/Inter-Bold.otf"),
      QStringLiteral(":/halvoren/fonts/Inter-Black.otf"),    QStringLiteral(":/halvoren/fonts/Phosphor.ttf"),
      QStringLiteral(":/halvoren/fonts/Phosphor-Fill.ttf"),  QStringLiteral(":/halvoren/fonts/Phosphor-Bold.ttf"),
  };
}

bool loadAppFonts() {
  static bool loaded = false;
  if (loaded) return true;
  initFontResources();
  bool ok = true;
  for (const QString& file : bundledFontFiles()) {
    if (QFontDatabase::addApplicationFont(file) < 0) {
      foundation::debugPrint(QStringLiteral("[fonts] could not load ") + file);
      ok = false;
    }
  }
  loaded = ok;
  return ok;
}

}  // namespace halvoren
