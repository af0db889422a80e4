#include "app/core/config/app_environment.h"

#include "foundation/http/url_origin.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtCore/QtGlobal>

#ifndef HALVOREN_ENVIRONMENT
#define HALVOREN_ENVIRONMENT "prod"
#endif

namespace halvoren {

namespace {

struct Endpoints {
  const char* name;
  const char* api;
  const char* realtime;
  const char* cdn;
  const char* web;
};

// Indexed by AppEnvironment::Value. The development backend runs realtime and content on the local machine.
constexpr Endpoints kEndpoints[] = {
    {"dev", "https://api.dev.halvoren.app", "ws://localhost:8000/connection/websocket",
     "http://localhost:9000", "https://app.dev.halvoren.app"},
    {"beta", "https://api.beta.halvoren.app", "wss://rt.beta.halvoren.app/connection/websocket",
     "https://cdn.beta.halvoren.app", "https://app.beta.halvoren.app"},
    {"staging", "https://api.staging.halvoren.app", "wss://rt.staging.halvoren.app/connection/websocket",
     "https://cdn.staging.halvoren.app", "https://app.staging.halvoren.app"},
    {"prod", "https://api.halvoren.app", "wss://rt.halvoren.app/connection/websocket",
     "https://cdn.halvoren.app", "https://app.halvoren.app"},
};

enum class EndpointKind { http, websocket };

struct OverrideVariable {
  const char* name;
  EndpointKind kind;
};

constexpr OverrideVariable kOverrides[] = {
    {"HALVOREN_API_BASE_URL", EndpointKind::http},
    {"HALVOREN_REALTIME_URL", EndpointKind::websocket},
    {"HALVOREN_CDN_BASE_URL", EndpointKind::http},
    {"HALVOREN_WEB_BASE_URL", EndpointKind::http},
};

bool overrideAllowed(const QString& text, EndpointKind kind, bool production) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  const bool kindMatches = kind == EndpointKind::http
                               ? scheme == QLatin1String("http") || scheme == QLatin1String("https")
                               : scheme == QLatin1String("ws") || scheme == QLatin1String("wss");
  if (!kindMatches || !foundation::isSecureOrLoopback(url)) return false;
  return !production || foundation::isLoopbackUrl(url);
}

QString endpoint(const OverrideVariable& variable, const char* builtIn, bool production) {
  const QString local = qEnvironmentVariable(variable.name);
  if (local.isEmpty() || !overrideAllowed(local, variable.kind, production))
    return QString::fromUtf8(builtIn);
  return local;
}

}  // namespace

AppEnvironment AppEnvironment::fromString(const QString& name) {
  const QString lower = name.toLower();
  for (AppEnvironment env : values()) {
    if (env.name() == lower) return env;
  }
  return beta;
}

AppEnvironment AppEnvironment::resolve() { return fromString(QStringLiteral(HALVOREN_ENVIRONMENT)); }

QList<AppEnvironment> AppEnvironment::values() { return {dev, beta, staging, prod}; }

QString AppEnvironment::name() const { return QString::fromUtf8(kEndpoints[value_].name); }

QString AppEnvironment::toString() const { return QStringLiteral("AppEnvironment.") + name(); }

QString AppEnvironment::apiBaseUrl() const {
  return endpoint(kOverrides[0], kEndpoints[value_].api, isProduction());
}

QString AppEnvironment::realtimeUrl() const {
  return endpoint(kOverrides[1], kEndpoints[value_].realtime, isProduction());
}

QString AppEnvironment::cdnBaseUrl() const {
  return endpoint(kOverrides[2], kEndpoints[value_].cdn, isProduction());
}

QString AppEnvironment::webBaseUrl() const {
  return endpoint(kOverrides[3], kEndpoints[value_].web, isProduction());
}

bool AppEnvironment::usesLocalBackend() const { return foundation::isLoopbackUrl(QUrl(apiBaseUrl())); }

QStringList AppEnvironment::refusedOverrides() const {
  QStringList refused;
  for (const OverrideVariable& variable : kOverrides) {
    const QString local = qEnvironmentVariable(variable.name);
    if (!local.isEmpty() && !overrideAllowed(local, variable.kind, isProduction()))
      refused.append(QString::fromUtf8(variable.name));
  }
  return refused;
}

}  // namespace halvoren
