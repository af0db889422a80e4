#include "app/features/chat/presentation/file_preview/file_preview_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/features/chat/presentation/file_preview/file_preview_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<FilePreviewArgs> filePreviewArgsOfExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const FilePreviewArgs>>(&extra)) {
    if (*shared) return **shared;
  }
  if (const auto* value = std::any_cast<FilePreviewArgs>(&extra)) return *value;
  return std::nullopt;
}

void registerChatFilePreviewScreens(AppScreenRegistry& registry, VideoPreviewHosts videoHosts) {
  registry.addExtraType(QString::fromLatin1(RouteExtraTypes::kFilePreviewArgs),
                        [](const std::any& extra) { return filePreviewArgsOfExtra(extra).has_value(); });
  const auto builder = [videoHosts](foundation::ProviderContainer& container,
                                    const foundation::RouteState& state) -> QWidget* {
    std::optional<FilePreviewArgs> args = filePreviewArgsOfExtra(state.extra);
    if (!args) return nullptr;
    std::shared_ptr<CacheManager> cache;
    try {
      cache = container.read(mediaCacheManagerProvider);
    } catch (...) {
      cache = nullptr;
    }
    std::function<std::shared_ptr<VideoPreviewHost>()> videoHost;
    if (videoHosts) videoHost = [videoHosts, &container] { return videoHosts(container); };
    return new FilePreviewScreen(container, std::move(*args),
                                 {.fetch = filePreviewFetchOver(cache), .videoHost = std::move(videoHost)});
  };
  for (const QString& pattern : {u"/chat/:chatId/file"_s, u"/c/:slug/questions/:questionId/file"_s,
                                 u"/settings/storage/files/:workspaceId/preview"_s}) {
    registry.add(pattern, builder);
  }
}

}  // namespace halvoren
