#include "app/features/songs/presentation/viewer/song_set_viewer_rules.h"

#include "app/features/songs/application/song_opener.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QList<qint64> leavingAudioIds(const QHash<qint64, QList<qint64>>& audioIds, const QList<SongSetItem>& pages,
                              int index) {
  if (index < 0 || index >= pages.size()) return {};
  return audioIds.value(pages.at(index).id);
}

Song songStubForSetItem(const SongSetItem& item) {
  Song song;
  song.id = item.id;
  song.slug = item.songSlug;
  song.title = item.songTitle.value_or(QString());
  song.author = item.songAuthors.value_or(QString());
  song.key = item.arrangementKey.value_or(QString());
  song.hasChords = item.hasChords.value_or(false);
  return song;
}

namespace {

QCoro::Task<Song> loadSongSetBody(std::shared_ptr<SongBodyResolver> resolver, SongSetItem item) {
  co_return co_await resolver->resolve(songStubForSetItem(item));
}

}  // namespace

const foundation::Provider<SongSetBodyLoader> songSetBodyLoaderProvider =
    foundation::Provider<SongSetBodyLoader>::autoDispose(
        u"songSetBodyLoaderProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<SongBodyResolver> resolver = ref.watch(songBodyResolverProvider);
          return SongSetBodyLoader(
              [resolver](SongSetItem item) { return loadSongSetBody(resolver, std::move(item)); });
        });

const foundation::NotifierProvider<SongSetViewerHint> songSetViewerHintProvider =
    foundation::NotifierProvider<SongSetViewerHint>::keepAlive(u"songSetViewerHintProvider"_s);

}  // namespace halvoren
