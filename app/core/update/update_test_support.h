// Test helpers of the update check: a manifest source that counts fetches and answers from a script.
#pragma once

#include "app/core/update/release_manifest_source.h"
#include "foundation/async/clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/request_options.h"

#include <QtCore/QString>

#include <chrono>
#include <functional>

namespace halvoren::testing {

class ScriptedManifestSource final : public ReleaseManifestSource {
 public:
  explicit ScriptedManifestSource(foundation::Clock& clock) : clock_(clock) {}

  QString body;
  bool failNetwork = false;
  std::chrono::milliseconds delay{0};
  int fetches = 0;

  QCoro::Task<QString> fetchRaw() override {
    ++fetches;
    if (delay.count() > 0) co_await clock_.delay(delay);
    if (failNetwork)
      throw foundation::HttpException(foundation::HttpErrorKind::connectionError,
                                      std::make_shared<foundation::RequestOptions>());
    co_return QString(body);
  }

 private:
  foundation::Clock& clock_;
};

inline QString manifestWith(const QString& channelKey, const QString& entryJson) {
  return QStringLiteral("{\"schemaVersion\":1,\"") + channelKey + QStringLiteral("\":") + entryJson +
         QStringLiteral("}");
}

inline QString appImageEntry(const QString& version) {
  return QStringLiteral("{\"version\":\"") + version +
         QStringLiteral("\",\"url\":\"https://cdn.example/h.AppImage\",\"sha256\":\"") +
         QString(64, QLatin1Char('a')) + QStringLiteral("\"}");
}

}  // namespace halvoren::testing
