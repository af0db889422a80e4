#include "tests/support/backend/release_manifest_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>

namespace halvoren::testing {

using foundation::Json;

QString ReleaseManifestRoutes::builtVersion() {
  const QString full = QStringLiteral(HALVOREN_PRODUCT_VERSION);
  return full.left(full.indexOf(u'+') < 0 ? full.size() : full.indexOf(u'+'));
}

bool ReleaseManifestRoutes::announce(const QString& version) {
  static const QRegularExpression shape(QStringLiteral("^\\d+(\\.\\d+)*([+-][0-9A-Za-z.-]+)?$"));
  const QString trimmed = version.trimmed();
  if (!shape.match(trimmed).hasMatch()) return false;
  version_ = trimmed;
  return true;
}

void ReleaseManifestRoutes::withdraw() { version_.reset(); }

QString ReleaseManifestRoutes::fileName(const QString& version) {
  return QStringLiteral("halvoren-%1-x86_64.AppImage").arg(version);
}

QByteArray ReleaseManifestRoutes::releaseFile(const QString& version) {
  // A stand-in for the release: a program that, started, only notes its version where
  // HALVOREN_RELEASE_MARK says (nowhere when unset) and ends.
  return QStringLiteral(
             "#!/bin/sh\n"
             "# Halvoren %1 as the local test backend serves it: a stand-in that notes that it was started.\n"
             "[ -n \"$HALVOREN_RELEASE_MARK\" ] && printf 'started %1\\n' >>\"$HALVOREN_RELEASE_MARK\"\n"
             "exit 0\n")
      .arg(version)
      .toUtf8();
}

std::optional<BackendReply> ReleaseManifestRoutes::publicRoute(const BackendRequest& request) {
  if (request.method != u"GET") return std::nullopt;
  if (version_ && request.path == QStringLiteral("/downloads/") + fileName(*version_))
    return BackendState::raw("application/octet-stream", releaseFile(*version_));
  if (request.path != u"/downloads/release-manifest.json") return std::nullopt;
  Json manifest = {{"schemaVersion", 1}, {"generatedAt", wireTime(core_.clock.now())}};
  if (version_) {
    const QString file = fileName(*version_);
    // A wrong digest is that of other bytes: a client must refuse the file it downloads.
    const QByteArray served = wrongDigest_ ? releaseFile(*version_) + "altered" : releaseFile(*version_);
    const QByteArray digest = QCryptographicHash::hash(served, QCryptographicHash::Sha256).toHex();
    manifest["linux-appimage"] = {
        {"version", version_->toStdString()},
        {"url", (core_.baseUrl + QStringLiteral("/downloads/") + file).toStdString()},
        {"sha256", digest.toStdString()},
        {"releasedAt", wireTime(core_.clock.now())},
        {"notes", "Fixes and improvements."},
    };
  }
  return BackendState::raw("application/json", QByteArray::fromStdString(manifest.dump()));
}

}  // namespace halvoren::testing
