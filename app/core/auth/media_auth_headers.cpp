#include "app/core/auth/media_auth_headers.h"

#include "foundation/http/url_origin.h"

namespace halvoren {

bool MediaAuthHosts::allows(const QUrl& url) const {
  return foundation::isSameOrigin(url, restBaseUrl) || foundation::isSameOrigin(url, contentBaseUrl);
}

MediaAuthHeaders::MediaAuthHeaders(std::shared_ptr<MediaTokenProvider> tokenProvider, MediaAuthHosts hosts)
    : tokenProvider_(std::move(tokenProvider)), hosts_(std::move(hosts)) {}

QCoro::Task<QMap<QString, QString>> MediaAuthHeaders::headers(QUrl url) const {
  QMap<QString, QString> result;
  if (!hosts_.allows(url)) co_return result;
  const auto token = co_await tokenProvider_->currentAccessToken();
  if (token) result.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
  co_return result;
}

const foundation::Provider<MediaAuthHosts> mediaAuthHostsProvider =
    foundation::Provider<MediaAuthHosts>::keepAlive(QStringLiteral("mediaAuthHostsProvider"),
                                                    [](foundation::Ref&) { return MediaAuthHosts{}; });

const foundation::Provider<std::shared_ptr<MediaAuthHeaders>> mediaAuthHeadersProvider =
    foundation::Provider<std::shared_ptr<MediaAuthHeaders>>::keepAlive(
        QStringLiteral("mediaAuthHeadersProvider"), [](foundation::Ref& ref) {
          return std::make_shared<MediaAuthHeaders>(ref.watch(mediaTokenProvider),
                                                    ref.watch(mediaAuthHostsProvider));
        });

}  // namespace halvoren
