#include "app/features/songs/presentation/viewer/songs_viewer_screens.h"

#include "app/features/songs/domain/song_set.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_screen.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include <QtCore/QUrlQuery>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char kSongSetViewerPattern[] = "/song-sets/play";

std::optional<SongSet> viewerSetOf(const std::any& extra) {
  if (const auto* set = std::any_cast<SongSet>(&extra)) return *set;
  if (const auto* shared = std::any_cast<std::shared_ptr<const SongSet>>(&extra); shared && *shared)
    return **shared;
  return std::nullopt;
}

}  // namespace

void registerSongsViewerScreens(AppScreenRegistry& registry) {
  registry.add(QString::fromLatin1(kSongSetViewerPattern),
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const SongSetViewerStart start = RouteArguments::songSetViewerStart(s);
                 return new SongSetViewerScreen(c, start.setId, static_cast<int>(start.startIndex),
                                                viewerSetOf(s.extra));
               });
}

void appendSongsViewerPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(
      PaneRoute{QString::fromLatin1(kSongSetViewerPattern), [container](const PaneRouteMatch& m) -> QWidget* {
                  const QUrlQuery query(m.uri);
                  bool idOk = false;
                  const qint64 id = query.queryItemValue(u"id"_s).toLongLong(&idOk);
                  if (!idOk) return nullptr;
                  bool indexOk = false;
                  const int index = query.queryItemValue(u"index"_s).toInt(&indexOk);
                  return new SongSetViewerScreen(*container, id, indexOk ? std::max(0, index) : 0,
                                                 viewerSetOf(m.extra));
                }});
}

}  // namespace halvoren
