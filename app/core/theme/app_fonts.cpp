#include "app/core/theme/app_fonts.h"

#include "foundation/async/debug_print.h"

#include <QtCore/QResource>
#include <QtGui/QFontDatabase>

#if defined(HALVOREN_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

// Fonts live in this library's resources; a static library must initialise them explicitly, and
// Q_INIT_RESOURCE must be used outside any namespace.
static void initFontResources() { Q_INIT_RESOURCE(halvoren_fonts); }

namespace halvoren {
namespace {

bool fontsLoaded = false;

// The font straight from the library's image when its resource is stored uncompressed (the build stores the
// bundled fonts so): no copy, no decompression. Anything else is read through the resource file system.
int addFont(const QString& file) {
  const QResource resource(file);
  if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data()) {
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
        reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
  }
  return QFontDatabase::addApplicationFont(file);
}

// Any thread: the font database is thread-safe. Failures are printed from the UI thread by the callers.
QStringList registerFonts(const QStringList& files) {
  QStringList failed;
  for (const QString& file : files) {
    if (addFont(file) < 0) failed.append(file);
  }
  return failed;
}

// Where the system's font configuration is a library of its own (fontconfig), reads its configuration files
// and font caches, the slowest part of the first font lookup; it needs no application. Elsewhere nothing.
void readSystemFontConfiguration() {
#if defined(HALVOREN_HAS_FONTCONFIG)
  FcInit();
#endif
}

bool reportFailures(const QStringList& failed) {
  for (const QString& file : failed) foundation::debugPrint(QStringLiteral("[fonts] could not load ") + file);
  return failed.isEmpty();
}

}  // namespace

QStringList bundledFontFiles() {
  return {
      QStringLiteral(":/halvoren/fonts/Inter-Regular.ttf"),
      QStringLiteral(":/halvoren/fonts/Inter-Medium.ttf"),
      QStringLiteral(":/halvoren/fonts/Inter-SemiBold.ttf"),
      QStringLiteral(":/halvoren/fonts/Inter-Bold.ttf"),
      QStringLiteral(":/halvoren/fonts/Inter-Black.ttf"),
      QStringLiteral(":/halvoren/fonts/HalvorenNotoSansSC.otf"),
      QStringLiteral(":/halvoren/fonts/HalvorenNotoSansArabic.ttf"),
      QStringLiteral(":/halvoren/fonts/Phosphor.ttf"),
      QStringLiteral(":/halvoren/fonts/Phosphor-Fill.ttf"),
      QStringLiteral(":/halvoren/fonts/Phosphor-Bold.ttf"),
  };
}

QStringList bundledScriptFamilies() {
  return {QStringLiteral("Halvoren Noto Sans SC"), QStringLiteral("Halvoren Noto Sans Arabic")};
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
  worker_ =
      std::async(std::launch::async, [early, ready = ready_.get_future(), done = onRegistered_]() mutable {
        readSystemFontConfiguration();
        if (!ready.get()) return QStringList();
        QStringList failed = registerFonts(early);
        if (*done) (*done)();
        return failed;
      });
}

AppFontLoader::~AppFontLoader() {
  // The worker touches the font database, which must not outlive the application: never leave it running.
  if (!readySent_) ready_.set_value(false);
  if (worker_.valid()) worker_.wait();
  if (settle_.valid()) settle_.wait();
}

void AppFontLoader::applicationReady() {
  if (readySent_) return;
  readySent_ = true;
  receiver_ = std::make_unique<QObject>();
  *onRegistered_ = [receiver = receiver_.get(), registered = registered_] {
    QMetaObject::invokeMethod(
        receiver, [registered]() mutable { registered.tryComplete(); }, Qt::QueuedConnection);
  };
  ready_.set_value(true);
}

QCoro::Task<bool> AppFontLoader::whenFinished() {
  if (!result_) {
    applicationReady();
    const foundation::SharedFuture<> registered = registered_.future();
    co_await registered;
  }
  co_return finish();
}

bool AppFontLoader::finish() {
  if (result_) return *result_;
  applicationReady();
  QStringList failed = worker_.get();
  failed.append(registerFonts({bundledFontFiles().constLast()}));
  // Every registration empties the font database. It fills again on a worker while this thread goes on; the
  // first text laid out here waits for it if it is not done.
  settle_ = std::async(std::launch::async, [] { (void)QFontDatabase::families(); });
  fontsLoaded = reportFailures(failed);
  result_ = fontsLoaded;
  return *result_;
}

}  // namespace halvoren
