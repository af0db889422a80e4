#include "app/features/chat/presentation/media_viewer/media_viewer_screens.h"

#include "app/core/auth/media_auth_headers.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/features/chat/application/media_viewer_providers.h"
#include "app/features/chat/application/outbox/video_source_resolver.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The media headers of one URL: the token only for the configured REST and content hosts.
QCoro::Task<QMap<QString, QString>> viewerAuthHeadersFor(std::shared_ptr<MediaAuthHeaders> auth,
                                                         QString url) {
  if (!auth) co_return QMap<QString, QString>{};
  const QUrl target(url);
  co_return co_await auth->headers(target);
}

template <typename T>
T viewerReadOr(foundation::ProviderContainer& container, const auto& provider, T fallback) {
  try {
    return container.read(provider);
  } catch (...) {
    return fallback;
  }
}

}  // namespace

std::function<QCoro::Task<QMap<QString, QString>>(QString url)> mediaViewerAuthHeaders(
    std::shared_ptr<MediaAuthHeaders> auth) {
  return [auth](QString url) { return viewerAuthHeadersFor(auth, std::move(url)); };
}

std::optional<MediaViewerArgs> mediaViewerArgsOfExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const MediaViewerArgs>>(&extra)) {
    if (*shared && (*shared)->feed) return **shared;
  }
  if (const auto* value = std::any_cast<MediaViewerArgs>(&extra)) {
    if (value->feed) return *value;
  }
  return std::nullopt;
}

QWidget* buildMediaViewerScreen(foundation::ProviderContainer& container, MediaViewerArgs args) {
  MediaViewerServices services;
  services.cacheManager =
      viewerReadOr<std::shared_ptr<CacheManager>>(container, mediaCacheManagerProvider, nullptr);
  services.imageLoader = viewerReadOr<std::shared_ptr<ImageLoader>>(container, imageLoaderProvider, nullptr);
  services.video.playerFactory =
      viewerReadOr<foundation::VideoPlayerFactory>(container, videoPlayerFactoryProvider, {});
  services.video.sourceResolver =
      viewerReadOr<std::shared_ptr<VideoSourceResolver>>(container, videoSourceResolverProvider, nullptr);
  auto auth = viewerReadOr<std::shared_ptr<MediaAuthHeaders>>(container, mediaAuthHeadersProvider, nullptr);
  services.video.authHeaders = mediaViewerAuthHeaders(std::move(auth));
  return new MediaViewerScreen(container, std::move(args), std::move(services));
}

void registerChatMediaViewerScreens(AppScreenRegistry& registry) {
  registry.addExtraType(QString::fromLatin1(RouteExtraTypes::kMediaViewerArgs),
                        [](const std::any& extra) { return mediaViewerArgsOfExtra(extra).has_value(); });
  const auto builder = [](foundation::ProviderContainer& container,
                          const foundation::RouteState& state) -> QWidget* {
    std::optional<MediaViewerArgs> args = mediaViewerArgsOfExtra(state.extra);
    if (!args) return nullptr;
    return buildMediaViewerScreen(container, std::move(*args));
  };
  for (const QString& pattern : {u"/chat/:chatId/media"_s, u"/c/:slug/questions/:questionId/media"_s,
                                 u"/settings/storage/files/:workspaceId/view"_s}) {
    registry.add(pattern, builder);
  }
}

}  // namespace halvoren
