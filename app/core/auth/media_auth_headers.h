// MediaAuthHeaders: turns the current media token into request headers for one media URL.
//
// The bearer goes only to the configured REST and content-delivery hosts (same scheme, host and port as their
// base URLs): a media URL may be any absolute URL a server or user supplied, and a token sent to a foreign
// host would be leaked. For every other URL, and when signed out, the map is empty.
//
//   MediaAuthHeaders auth(tokenSource, MediaAuthHosts{restBase, contentBase});
//   QMap<QString, QString> h = co_await auth.headers(url);   // {"Authorization": "Bearer …"} or {}
//
// mediaAuthHeadersProvider builds one around mediaTokenProvider and mediaAuthHostsProvider; main overrides
// the hosts from the environment (without that, no URL gets a token). UI thread only.
#pragma once
#include <QtCore/QMap>
#include <QtCore/QUrl>
#include "app/core/auth/media_token_provider.h"

namespace halvoren {

struct MediaAuthHosts {
  QUrl restBaseUrl;
  QUrl contentBaseUrl;

  bool operator==(const MediaAuthHosts&) const = default;
  // True when `url` is on the REST or content-delivery origin.
  bool allows(const QUrl& url) const;
};

class MediaAuthHeaders {
 public:
  MediaAuthHeaders(std::shared_ptr<MediaTokenProvider> tokenProvider, MediaAuthHosts hosts);

  QCoro::Task<QMap<QString, QString>> headers(QUrl url) const;
  const std::shared_ptr<MediaTokenProvider>& tokenProvider() const { return tokenProvider_; }

 private:
  std::shared_ptr<MediaTokenProvider> tokenProvider_;
  MediaAuthHosts hosts_;
};

extern const foundation::Provider<MediaAuthHosts> mediaAuthHostsProvider;

extern const foundation::Provider<std::shared_ptr<MediaAuthHeaders>> mediaAuthHeadersProvider;

}  // namespace halvoren
