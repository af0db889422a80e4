#include "app/features/events/presentation/session/event_maps_launcher.h"

#include "app/core/config/map_links.h"
#include "app/core/config/maps_config.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/utils/external_links.h"
#include "app/l10n/events_session_strings.h"

#include <QtWidgets/QWidget>

#include <exception>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool mapsOpeningNow = false;

// Clears the guard however the opening ends.
struct MapsOpeningGuard {
  MapsOpeningGuard() { mapsOpeningNow = true; }
  ~MapsOpeningGuard() { mapsOpeningNow = false; }
};

}  // namespace

QUrl mapsUriFor(const QUrl& origin, const QString& text) { return yandexSearchUrl(origin, text.trimmed()); }

bool EventMapsLauncher::open(const QString& text) const {
  if (!openLink_) return false;
  try {
    return openLink_(mapsUriFor(origin_, text));
  } catch (const std::exception&) {
    return false;
  }
}

bool eventMapsOpening() { return mapsOpeningNow; }

const foundation::Provider<std::shared_ptr<const EventMapsLauncher>> eventMapsLauncherProvider =
    foundation::Provider<std::shared_ptr<const EventMapsLauncher>>::autoDispose(
        u"eventMapsLauncherProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<ExternalLinks> links = ref.watch(deepLinkExternalLinksProvider);
          return std::make_shared<const EventMapsLauncher>(
              ref.watch(yandexMapsOriginProvider),
              [links](const QUrl& url) { return links && links->openServerLink(url); });
        });

QCoro::Task<> openEventMaps(QPointer<QWidget> context, foundation::ProviderContainer* container,
                            QString text) {
  if (mapsOpeningNow || !context || !container) co_return;
  MapsOpeningGuard guard;
  const QString failure = EventsSessionStrings::of(context).eventsLocationMapsFailed();
  QPointer<AppOverlay> overlay(AppOverlay::of(context));
  const std::shared_ptr<const EventMapsLauncher> launcher = container->read(eventMapsLauncherProvider);
  const bool opened = launcher && launcher->open(text);
  if (!opened && overlay) showAppToastVia(overlay.data(), failure, {.kind = FeedbackKind::error});
  co_return;
}

}  // namespace halvoren
