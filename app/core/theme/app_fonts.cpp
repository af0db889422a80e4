#include "app/core/theme/app_fonts.h"

#include "foundation/async/debug_print.h"

#include <QtGui/QFontDatabase>

// Fonts live in this library's resources; a static library must initialise them explicitly, and
// Q_INIT_RESOURCE must be used outside any namespace.
static void initFontResources() { Q_INIT_RESOURCE(halvoren_fonts); }

namespace halvoren {
namespace {

bool fontsLoaded = false;

// Any thread: the font database is thread-safe. Failures are printed from the UI thread by the callers.
QStringList registerFonts(const QStringList& files) {
  QStringList failed;
  for (const QString& file : files) {
    if (QFontDatabase::addApplicationFont(file) < 0) failed.append(file);
  }
  return failed;
}

bool reportFailures(const QStringList& failed) {
  for (const QString& file : failed) foundation::debugPrint(QStringLiteral("[fonts] could not load ") + file);
  return failed.isEmpty();
}

}  // namespace

QStringList bundledFontFiles() {
  return {
      QStringLiteral(":/halvoren/fonts/Inter-Regular.otf"),  QStringLiteral(":/halvoren/fonts/Inter-Medium.otf"),
      QStringLiteral(":/halvoren/fonts/Inter-SemiBold.otf"), QStringLiteral(":/halvoren/fonts/Inter-Bold.otf"),
      QStringLiteral(":/halvoren/fonts/Inter-Black.otf"),    QStringLiteral(":/halvoren/fonts/Phosphor.ttf"),
      QStringLiteral(":/halvoren/fonts/Phosphor-Fill.ttf"),  QStringLiteral(":/halvoren/fonts/Phosphor-Bold.ttf"),
  };
}

bool loadAppFonts() {
  if (fontsLoaded) return true;
  initFontResources();
  fontsLoaded = reportFailures(registerFonts(bundledFontFiles()));
  return fontsLoaded;
}

AppFontLoader::AppFontLoader() {
  if (fontsLoaded) {
    result_ = true;
    return;
  }
  initFontResources();
  QStringList early = bundledFontFiles();
  early.removeLast();
  worker_ = std::async(std::launch::async, [early] { return registerFonts(early); });
}

AppFontLoader::~AppFontLoader() {
  // The worker touches the font database, which must not outlive the application: never leave it running.
  if (worker_.valid()) worker_.wait();
}

bool AppFontLoader::finish() {
  if (result_) return *result_;
  QStringList failed = worker_.get();
  failed.append(registerFonts({bundledFontFiles().constLast()}));
  fontsLoaded = reportFailures(failed);
  result_ = fontsLoaded;
  return *result_;
}

}  // namespace halvoren
