#include "tests/support/backend/release_manifest_routes.h"

#include "foundation/async/clock.h"
#include "tests/support/app_image/app_image_stand_in.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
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

QByteArray ReleaseManifestRoutes::releaseFile(const QString& version, Shape shape) {
  // The stand-in runtime, read once: the backend's releases are copies of it marked as AppImages.
  static const QByteArray runtime = [] {
    QFile file(QStringLiteral(HALVOREN_APP_IMAGE_RUNTIME_PATH));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  const QString kind = shape == Shape::endsAtOnce ? QStringLiteral("release %1")
                       : shape == Shape::hangs    ? QStringLiteral("hang %1")
                                                  : QStringLiteral("client %1");
  const std::string command =
      kind.arg(version)
          .append(QStringLiteral("\nHalvoren %1, as the local test backend serves it").arg(version))
          .toStdString();
  return QByteArray::fromStdString(appImageStandIn(runtime.toStdString(), command));
}

QByteArray ReleaseManifestRoutes::served(const QString& version) const {
  if (shape_ != Shape::script) return releaseFile(version, shape_);
  return QStringLiteral("#!/bin/sh\n# Halvoren %1, published as a script by mistake\nexit 0\n")
      .arg(version)
      .toUtf8();
}

std::optional<BackendReply> ReleaseManifestRoutes::publicRoute(const BackendRequest& request) {
  if (request.method != u"GET") return std::nullopt;
  if (version_ && request.path == QStringLiteral("/downloads/") + fileName(*version_)) {
    const QByteArray file = served(*version_);
    if (file.isEmpty()) {
      BackendReply missing =
          BackendState::raw("text/plain", "no stand-in runtime at " HALVOREN_APP_IMAGE_RUNTIME_PATH);
      missing.status = 500;
      return missing;
    }
    return BackendState::raw("application/octet-stream", file);
  }
  if (request.path != u"/downloads/release-manifest.json") return std::nullopt;
  Json manifest = {{"schemaVersion", 1}, {"generatedAt", wireTime(core_.clock.now())}};
  if (version_) {
    const QString file = fileName(*version_);
    // A wrong digest is that of other bytes: a client must refuse the file it downloads.
    const QByteArray bytes = wrongDigest_ ? served(*version_) + "altered" : served(*version_);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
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
