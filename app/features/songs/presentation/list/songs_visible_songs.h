// SongsVisibleSongs: the songs of the list that match the typed query by title or original title, folded
// (lower case, "ё" as "е"). The folded texts are built once per songs list and the last non-empty result is
// reused while the query, the source kind and the filter signature stay the same.
//
//   SongsVisibleSongs visible;                    // a member of the screen
//   QList<Song> shown = visible.filter(search.query(), data.songs, view.signature, data.source);
//
// UI thread only (not shared).
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/presentation/list/songs_list_view.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

class SongsVisibleSongs {
 public:
  // Trimmed, lower case, "ё" replaced by "е".
  static QString fold(const QString& text);

  QList<Song> filter(const QString& query, const QList<Song>& songs, const QString& signature,
                     SongsSourceKind source);

  // How many times the folded texts were built (tests).
  int haystackBuilds() const { return haystackBuilds_; }

 private:
  QList<Song> songs_;
  QStringList haystacks_;
  std::optional<QString> lastFiltered_;
  QList<Song> lastResult_;
  struct Cached {
    QString query;
    QList<Song> result;
    SongsSourceKind source = SongsSourceKind::online;
    QString signature;
  };
  std::optional<Cached> cached_;
  int haystackBuilds_ = 0;
};

}  // namespace halvoren
