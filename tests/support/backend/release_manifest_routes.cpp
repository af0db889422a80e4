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

std::optional<BackendReply> ReleaseManifestRoutes::publicRoute(const BackendRequest& request) {
  if (request.method != u"GET" || request.path != u"/downloads/release-manifest.json") return std::nullopt;
  Json manifest = {{"schemaVersion", 1}, {"generatedAt", wireTime(core_.clock.now())}};
  if (version_) {
    const QString file = QStringLiteral("halvoren-%1-x86_64.AppImage").arg(*version_);
    // The digest of the file's name stands in for the file's own: nothing is ever downloaded from here.
    const QByteArray digest = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha256).toHex();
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
