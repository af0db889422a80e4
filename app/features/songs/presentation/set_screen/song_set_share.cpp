#include "app/features/songs/presentation/set_screen/song_set_share.h"

#include "app/features/songs/presentation/set_screen/song_set_screen_rules.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/texts_locale.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<SongSetChatSharer> songSetChatSharerProvider =
    foundation::Provider<SongSetChatSharer>::keepAlive(u"songSetChatSharerProvider"_s,
                                                       [](foundation::Ref&) { return SongSetChatSharer(); });

QCoro::Task<> shareSongSetToChat(foundation::ProviderContainer& container, QPointer<QWidget> context,
                                 SongSet set, QString workspaceSlug) {
  const SongSetChatSharer sharer = container.read(songSetChatSharerProvider);
  if (!sharer || !context) co_return;
  const SongsSetsStrings strings = SongsSetsStrings::of(context);
  const QLocale locale(textsLocaleName(context));
  const QString message = songSetShareMessage(songSetShareHeading(strings, locale, set),
                                              buildSongSetShareUrl(workspaceSlug, set.id));
  co_await sharer(&container, context, strings.songSetShareTargetTitle(), message);
}

}  // namespace halvoren
