#include "app/features/songs/presentation/list/songs_visible_songs.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString foldText(const QString& text) { return text.toLower().replace(u'ё', u'е'); }

bool sameList(const QList<Song>& a, const QList<Song>& b) {
  if (a.size() != b.size()) return false;
  return a.constData() == b.constData() || a == b;
}

}  // namespace

QString SongsVisibleSongs::fold(const QString& text) { return foldText(text.trimmed()); }

QList<Song> SongsVisibleSongs::filter(const QString& query, const QList<Song>& songs,
                                      const QString& signature, SongsSourceKind source) {
  const QString q = fold(query);
  // The cached result belongs to one songs list as well: pages that arrive while a query stands must show.
  const bool listChanged = haystackBuilds_ == 0 || !sameList(songs, songs_);
  if (!listChanged && !q.isEmpty() && cached_ && cached_->query == q && cached_->source == source &&
      cached_->signature == signature)
    return cached_->result;
  if (listChanged) {
    songs_ = songs;
    haystacks_.clear();
    haystacks_.reserve(songs.size());
    for (const Song& song : songs) haystacks_.append(foldText(song.title + u'\n' + song.author));
    ++haystackBuilds_;
    lastFiltered_.reset();
  }
  if (lastFiltered_ != q) {
    lastFiltered_ = q;
    if (q.isEmpty()) {
      lastResult_ = songs_;
    } else {
      lastResult_.clear();
      for (int i = 0; i < songs_.size(); ++i) {
        if (haystacks_[i].contains(q)) lastResult_.append(songs_[i]);
      }
    }
  }
  if (!q.isEmpty()) {
    cached_ = Cached{.query = q, .result = lastResult_, .source = source, .signature = signature};
  } else {
    cached_.reset();
  }
  return lastResult_;
}

}  // namespace halvoren
