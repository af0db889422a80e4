#include "app/features/songs/presentation/editor/songs_editor_screens.h"

#include "app/features/songs/domain/song.h"
#include "app/features/songs/presentation/editor/song_lyrics_editor_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include <QtCore/QUrlQuery>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char kSongEditPattern[] = "/songs/edit";

std::optional<QString> editedSongTitle(const std::any& extra) {
  const auto* song = std::any_cast<std::shared_ptr<const Song>>(&extra);
  if (!song || !*song) return std::nullopt;
  return (*song)->title;
}

}  // namespace

void registerSongsEditorScreens(AppScreenRegistry& registry) {
  registry.add(QString::fromLatin1(kSongEditPattern),
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString slug = s.queryParameter(u"slug"_s).value_or(QString());
                 if (slug.isEmpty()) return nullptr;
                 auto* screen = new SongLyricsEditorScreen(c, slug, editedSongTitle(s.extra));
                 if (!s.pageKey.isEmpty())
                   c.read(appRouterProvider)->setPopVeto(s.pageKey, screen->popVeto());
                 return screen;
               });
}

void appendSongsEditorPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(
      PaneRoute{QString::fromLatin1(kSongEditPattern), [container](const PaneRouteMatch& m) -> QWidget* {
                  const QString slug = QUrlQuery(m.uri).queryItemValue(u"slug"_s, QUrl::FullyDecoded);
                  if (slug.isEmpty()) return nullptr;
                  return new SongLyricsEditorScreen(*container, slug, editedSongTitle(m.extra));
                }});
}

}  // namespace halvoren
