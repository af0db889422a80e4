// CentrifugoConfig: where the realtime connection goes, and which extra certificates it trusts.
//
// The application entry point overrides centrifugoConfigProvider (realtime_providers.h) with the
// environment's realtime URL; tests and the local test backend add their self-signed certificate:
//
//   centrifugoConfigProvider.overrideWithValue(CentrifugoConfig{env.realtimeUrl(), {}});
//   centrifugoConfigProvider.overrideWithValue(CentrifugoConfig{server.url(),
//   RealtimeTestServer::caCertificates()});
//
// A value type.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtNetwork/QSslCertificate>

namespace halvoren {

struct CentrifugoConfig {
  QString url;
  // Trusted in addition to the system's certificates; empty in production.
  QList<QSslCertificate> trustedCertificates;
  bool operator==(const CentrifugoConfig&) const = default;
};

}  // namespace halvoren
