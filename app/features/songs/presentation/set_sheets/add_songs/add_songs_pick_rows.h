// The rows of the add-songs sheet: the offered songs as rows of the kit's VirtualListView, each a music-note
// tile, the title, the authors and the key under it ("Author · G", each part only when not blank) and a
// selection mark — a filled check circle while the song is picked, an empty circle otherwise.
//
//   AddSongsPickRows rows;
//   rows.setContent(offered, selectedSlugs);
//   list->setModel(&rows);
//   connect(list, &VirtualListView::rowClicked, this, [&](const QString& key) { toggle(*rows.songOfKey(key)); });
//
// Row keys: "add-songs-row-" followed by the song's slug. UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"

#include "app/core/ui/list/list_row_model.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace halvoren {

class AddSongsPickRows : public ListRowModel {
  Q_OBJECT

 public:
  static QString keyOf(const Song& song);
  // The authors and the key, each trimmed and left out when empty, joined by " · ".
  static QString subtitleOf(const Song& song);

  explicit AddSongsPickRows(QObject* parent = nullptr);

  void setContent(QList<Song> songs, QSet<QString> selectedSlugs);
  const QList<Song>& songs() const { return songs_; }
  bool isSelected(const QString& key) const;
  const Song* songOfKey(const QString& key) const;

  int rowCount() const override { return int(songs_.size()); }
  QString rowKey(int index) const override { return keys_[index]; }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  // Read as shown: the title and the line under it.
  QString accessibleText(int index, double width, const QWidget* view) const override;

 private:
  QList<Song> songs_;
  QStringList keys_;
  QHash<QString, int> indexByKey_;
  QSet<QString> selected_;
};

}  // namespace halvoren
