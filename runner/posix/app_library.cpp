#include "runner/posix/app_library.h"

#include "runner/posix/start_failure_view.h"

#include <QtCore/QFileInfo>

#include <dlfcn.h>

#include <cstdio>

namespace halvoren::runner {

AppLibrary openAppLibraryFrom(const QStringList& paths, const QString& version) {
  const auto refused = [&version](StartFailure::Reason reason, QString details = {}, QString found = {}) {
    return AppLibrary{std::nullopt, StartFailure{reason, std::move(details), std::move(found), version}};
  };
  void* library = nullptr;
  QString loaderSays;
  for (const QString& path : paths) {
    // Bound as the loader would have bound it had the executable named it: lazily, its symbols its own.
    library = ::dlopen(path.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (library != nullptr) break;
    if (loaderSays.isEmpty()) loaderSays = QString::fromLocal8Bit(::dlerror());
  }
  if (library == nullptr) return refused(StartFailure::Reason::notOpened, loaderSays);
  const auto versionOf =
      reinterpret_cast<decltype(&halvoren_app_version)>(::dlsym(library, "halvoren_app_version"));
  if (versionOf == nullptr) return refused(StartFailure::Reason::versionUnknown);
  const QString found = QString::fromUtf8(versionOf());
  if (found != version) return refused(StartFailure::Reason::otherVersion, {}, found);
  AppEntries entries;
  entries.run = reinterpret_cast<decltype(entries.run)>(::dlsym(library, "halvoren_app_main"));
  entries.runShown =
      reinterpret_cast<decltype(entries.runShown)>(::dlsym(library, "halvoren_app_main_shown"));
  if (entries.run == nullptr || entries.runShown == nullptr)
    return refused(StartFailure::Reason::entriesMissing);
  return {entries, std::nullopt};
}

QStringList appLibraryPaths(const QString& runnerFolder, const QString& buildFolder) {
  QStringList paths{QStringLiteral(HALVOREN_APP_LIBRARY)};
  // The run path is searched only when the executable itself calls dlopen; a sanitizer's interceptor calls
  // it in its place, so in a build tree the folder the build put the library in is tried by name too. A
  // packaged client never looks there: that folder is one of the machine it was built on.
  const QString runner = QFileInfo(runnerFolder).canonicalFilePath();
  if (!runner.isEmpty() && runner == QFileInfo(buildFolder).canonicalFilePath())
    paths.append(QStringLiteral(HALVOREN_APP_LIBRARY_DIR "/" HALVOREN_APP_LIBRARY));
  return paths;
}

AppLibrary openAppLibrary() {
  const QString runnerFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  AppLibrary library =
      openAppLibraryFrom(appLibraryPaths(runnerFolder, QStringLiteral(HALVOREN_RUNNER_BUILD_DIR)),
                         QStringLiteral(HALVOREN_PRODUCT_VERSION));
  if (library.failure) {
    const QString english = startFailureText(*library.failure, QStringLiteral("en"));
    std::fprintf(stderr, "%s\n", english.toLocal8Bit().constData());
  }
  return library;
}

}  // namespace halvoren::runner
