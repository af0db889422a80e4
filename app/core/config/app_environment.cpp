#include "app/core/config/app_environment.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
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
    {"prod", "https://api.halvoren.app", "wss://rt.halvoren.app/connection/websocket", "https://cdn.halvoren.app",
     "https://app.halvoren.app"},
};

QString endpoint(const char* overrideVariable, const char* builtIn) {
  const QString local = qEnvironmentVariable(overrideVariable);
  return local.isEmpty() ? QString::fromUtf8(builtIn) : local;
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

QString AppEnvironment::apiBaseUrl() const { return endpoint("HALVOREN_API_BASE_URL", kEndpoints[value_].api); }

QString AppEnvironment::realtimeUrl() const {
  return endpoint("HALVOREN_REALTIME_URL", kEndpoints[value_].realtime);
}

QString AppEnvironment::cdnBaseUrl() const { return endpoint("HALVOREN_CDN_BASE_URL", kEndpoints[value_].cdn); }

QString AppEnvironment::webBaseUrl() const { return endpoint("HALVOREN_WEB_BASE_URL", kEndpoints[value_].web); }

}  // namespace halvoren
