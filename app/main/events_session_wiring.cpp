#include "app/main/events_session_wiring.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/chat/presentation/file_preview/file_preview_screen.h"
#include "app/features/chat/presentation/format_file_size.h"
#include "app/features/chat/presentation/message_media_labels.h"
#include "app/features/events/presentation/badge/event_badge_screens.h"
#include "app/features/events/presentation/feed/event_feed_sheet.h"
#include "app/features/events/presentation/page/event_page_toolbar.h"
#include "app/features/events/presentation/public_page/public_event_screen.h"
#include "app/features/events/presentation/session/session_material_opener.h"
#include "app/features/events/presentation/session/session_screens.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMaterialFilePattern = u"/events/:eventId/sessions/:sessionId/file"_s;

QCoro::Task<QString> fetchMaterialForPreview(std::shared_ptr<CacheManager> cache, QString url, QString key) {
  if (!cache) throw Error(u"No file cache for materials"_s);
  co_return co_await cache->getSingleFile(std::move(url), std::move(key));
}

// The desktop has no share menu for a file: the downloaded material opens in the file preview, which offers
// saving it, sharing it and opening it in another application.
QCoro::Task<> openMaterialPreview(foundation::ProviderContainer* container, MaterialFileHandOff handOff) {
  std::shared_ptr<foundation::Router> router = container->read(appRouterProvider);
  if (!router) throw Error(u"No router"_s);
  const SessionMaterial& m = handOff.material;
  auto args = std::make_shared<const FilePreviewArgs>(FilePreviewArgs{
      .url = handOff.url,
      .fileName = m.fileName.value_or(m.title),
      .mimeType = m.contentType.value_or(QString()),
      .sizeBytes = m.sizeBytes.value_or(0),
      .cacheKey = handOff.url,
  });
  foundation::spawn(router->push(u"/events/"_s + QString::number(handOff.eventId) + u"/sessions/"_s +
                                     QString::number(handOff.sessionId) + u"/file"_s,
                                 args),
                    u"[SessionMaterials]"_s);
  co_return;
}

}  // namespace

void registerEventsSessionAreaScreens(AppScreenRegistry& registry) {
  registerEventsSessionScreens(registry);
  registerEventBadgeScreens(registry);
  registerPublicEventScreens(registry);
  registry.add(kMaterialFilePattern,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 std::optional<FilePreviewArgs> args = filePreviewArgsOfExtra(state.extra);
                 if (!args) return nullptr;
                 std::shared_ptr<CacheManager> cache = container.read(sessionMaterialCacheManagerProvider);
                 FilePreviewFetch fetch = [cache](QString url, QString key, auto) {
                   return fetchMaterialForPreview(cache, std::move(url), std::move(key));
                 };
                 return new FilePreviewScreen(container, std::move(*args), {.fetch = std::move(fetch)});
               });
}

void appendEventsSessionAreaPaneRoutes(std::vector<PaneRoute>& routes,
                                       foundation::ProviderContainer* container) {
  appendEventsSessionPaneRoutes(routes, container);
  appendEventBadgePaneRoutes(routes, container);
}

std::vector<foundation::Override> eventsSessionAreaOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(sessionMaterialSizeFormatterProvider.overrideWithValue(
      MaterialSizeFormatter([](qint64 bytes, const MaterialSizeUnits& units) {
        MessageMediaLabels labels;
        labels.bytes = units.bytes;
        labels.kilobytes = units.kilobytes;
        labels.megabytes = units.megabytes;
        labels.gigabytes = units.gigabytes;
        return formatFileSize(bytes, labels);
      })));
  overrides.push_back(sessionMaterialShareProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return MaterialFileShare([container](MaterialFileHandOff handOff) {
      return openMaterialPreview(container, std::move(handOff));
    });
  }));
  overrides.push_back(eventFeedSheetOpenerProvider.overrideWithValue(
      EventFeedSheetOpener([](QWidget* context, foundation::ProviderContainer& container, qint64 eventId) {
        foundation::spawn(showEventFeedSheet(QPointer<QWidget>(context), &container, eventId),
                          u"[EventFeed]"_s);
      })));
  return overrides;
}

}  // namespace halvoren
