#include "app/features/events/presentation/session/session_material_opener.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/utils/external_links.h"

#include <exception>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QString> fetchMaterialFromCache(std::shared_ptr<CacheManager> cache, QString url) {
  QString key = url;
  co_return co_await cache->getSingleFile(std::move(url), std::move(key));
}

}  // namespace

SessionMaterialOpener::SessionMaterialOpener(FetchFile fetchFile, OpenLink openLink,
                                             MaterialFileShare shareFile)
    : fetchFile_(std::move(fetchFile)), openLink_(std::move(openLink)), shareFile_(std::move(shareFile)) {}

SessionMaterialOpener SessionMaterialOpener::fromCache(std::shared_ptr<CacheManager> cache, OpenLink openLink,
                                                       MaterialFileShare shareFile) {
  FetchFile fetch;
  if (cache) fetch = [cache](QString url) { return fetchMaterialFromCache(cache, std::move(url)); };
  return SessionMaterialOpener(std::move(fetch), std::move(openLink), std::move(shareFile));
}

bool SessionMaterialOpener::openLink(const SessionMaterial& material) const {
  if (!isOpenableLink(material) || !openLink_) return false;
  const QUrl url(material.url->trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return false;
  try {
    return openLink_(url);
  } catch (const std::exception&) {
    return false;
  }
}

QCoro::Task<bool> openMaterialFile(std::shared_ptr<const SessionMaterialOpener> opener,
                                   std::optional<QRect> origin, std::optional<QString> url,
                                   SessionMaterial material, qint64 eventId, qint64 sessionId) {
  if (!opener || !opener->fetchFile() || !url || url->isEmpty()) co_return false;
  const SessionMaterialOpener::FetchFile fetch = opener->fetchFile();
  const MaterialFileShare share = opener->shareFile();
  std::optional<QString> path;
  try {
    QCoro::Task<QString> fetching = fetch(*url);
    path = co_await std::move(fetching);
  } catch (const std::exception&) {
    path.reset();
  }
  if (!path || !share) co_return false;
  bool shared = true;
  MaterialFileHandOff handOff{.eventId = eventId,
                              .sessionId = sessionId,
                              .localPath = *path,
                              .url = *url,
                              .material = std::move(material),
                              .origin = origin};
  try {
    QCoro::Task<> sharing = share(std::move(handOff));
    co_await std::move(sharing);
  } catch (const std::exception&) {
    shared = false;
  }
  co_return shared;
}

const foundation::Provider<MaterialSizeFormatter> sessionMaterialSizeFormatterProvider =
    foundation::Provider<MaterialSizeFormatter>::keepAlive(
        u"sessionMaterialSizeFormatterProvider"_s, [](foundation::Ref&) { return MaterialSizeFormatter(); });

const foundation::Provider<MaterialFileShare> sessionMaterialShareProvider =
    foundation::Provider<MaterialFileShare>::keepAlive(u"sessionMaterialShareProvider"_s,
                                                       [](foundation::Ref&) { return MaterialFileShare(); });

const foundation::Provider<std::shared_ptr<const SessionMaterialOpener>> sessionMaterialOpenerProvider =
    foundation::Provider<std::shared_ptr<const SessionMaterialOpener>>::autoDispose(
        u"sessionMaterialOpenerProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<ExternalLinks> links = ref.watch(deepLinkExternalLinksProvider);
          // Server data: only http and https leave the client.
          SessionMaterialOpener::OpenLink openLink = [links](const QUrl& url) {
            return links && links->openServerLink(url);
          };
          return std::make_shared<const SessionMaterialOpener>(
              SessionMaterialOpener::fromCache(ref.watch(sessionMaterialCacheManagerProvider),
                                               std::move(openLink), ref.watch(sessionMaterialShareProvider)));
        });

}  // namespace halvoren
