// AppEnvironment: which backend this build talks to, with the four endpoints of that backend.
//
// Start-up resolves it once (AppEnvironment::resolve()) and overrides appEnvironmentProvider with it; the
// HTTP clients, the realtime configuration and the media helpers read its endpoints from there.
//
//   auto env = AppEnvironment::resolve();
//   BaseOptions base; base.baseUrl = env.apiBaseUrl();     // "https://api.halvoren.app"
//
// Hosts are configuration. The environment name is fixed at build time by the CMake cache variable
// HALVOREN_ENVIRONMENT (default "prod": what users run). For a local backend, the process environment
// variables HALVOREN_API_BASE_URL, HALVOREN_REALTIME_URL, HALVOREN_CDN_BASE_URL and HALVOREN_WEB_BASE_URL,
// when set and not empty, replace the matching endpoint, but only with an absolute URL of the endpoint's kind
// (http(s), or ws(s) for realtime) whose plain-text form (http, ws) is on this machine (localhost,
// 127.0.0.0/8,
// ::1); in production, where whoever can set a variable must not be able to send the user's session
// elsewhere, only with a URL on this machine (the local test backend). Any other value is ignored
// (refusedOverrides() names it) and the built-in endpoint stays.
//
// A value type; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

class AppEnvironment {
 public:
  enum Value { dev, beta, staging, prod };

  constexpr AppEnvironment(Value value) : value_(value) {}  // NOLINT: implicit on purpose, like an enum

  // Lower-cases `name` and picks the environment of that name; any other text (the empty one included)
  // gives beta. No trimming.
  static AppEnvironment fromString(const QString& name);
  // The environment this build was fixed to.
  static AppEnvironment resolve();
  // In declaration order.
  static QList<AppEnvironment> values();

  Value value() const { return value_; }
  // "dev", "beta", "staging", "prod".
  QString name() const;
  // "AppEnvironment.prod".
  QString toString() const;

  // Scheme and host without a trailing slash; REST paths ("/api/v1/…") are appended to it.
  QString apiBaseUrl() const;
  // Full websocket URL ending in "/connection/websocket".
  QString realtimeUrl() const;
  QString cdnBaseUrl() const;
  QString webBaseUrl() const;

  // The environment users run; see the rule for overrides above.
  bool isProduction() const { return value_ == prod; }
  // The REST endpoint is on this machine: a local backend, for which test equipment (certificates of a test
  // server, the test trace) may be switched on.
  bool usesLocalBackend() const;
  // Test equipment read from the process environment applies outside production, and in production only
  // against a local backend.
  bool allowsTestEquipment() const { return !isProduction() || usesLocalBackend(); }
  // The override variables that are set but ignored, by name (never their value).
  QStringList refusedOverrides() const;

  bool operator==(const AppEnvironment&) const = default;

 private:
  Value value_;
};

}  // namespace halvoren
