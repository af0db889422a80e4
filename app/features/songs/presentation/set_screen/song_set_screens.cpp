#include "app/features/songs/presentation/set_screen/song_set_screens.h"

#include "app/features/songs/presentation/set_screen/song_set_screen.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include <QtCore/QUrlQuery>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<SongSet> songSetOfExtra(const std::any& extra) {
  const auto* set = std::any_cast<std::shared_ptr<const SongSet>>(&extra);
  if (!set || !*set) return std::nullopt;
  return **set;
}

}  // namespace

std::any songSetRouteExtra(SongSet set) {
  return std::any(std::shared_ptr<const SongSet>(std::make_shared<const SongSet>(std::move(set))));
}

void registerSongSetScreens(AppScreenRegistry& registry) {
  registry.add(QString::fromLatin1(kSongSetDetailLocation),
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 return new SongSetScreen(c, RouteArguments::songSetId(s), songSetOfExtra(s.extra));
               });
}

void appendSongSetPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(
      PaneRoute{QString::fromLatin1(kSongSetDetailLocation), [container](const PaneRouteMatch& m) {
                  bool ok = false;
                  const qint64 id = QUrlQuery(m.uri).queryItemValue(u"id"_s).toLongLong(&ok);
                  if (!ok || id < 1) return static_cast<QWidget*>(nullptr);
                  return static_cast<QWidget*>(new SongSetScreen(*container, id, songSetOfExtra(m.extra)));
                }});
}

}  // namespace halvoren
