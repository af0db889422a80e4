// SongsCatalogRows: the songs list plan (songs_list_plan.h) as rows of the kit's VirtualListView: an optional
// header row (the resting search row's place), the songs and search hits ("song-row-<key>" with the song's
// de-duplication key), the lyrics header ("songs-lyrics-section"), the beyond-the-filter header
// ("songs-beyond-section", whose action part is "songs-beyond-show-all"), the failed-search hint
// ("songs-search-failed"), the empty text ("songs-list-empty") and the loader at the end ("songs-list-loader").
//
//   SongsCatalogRows rows;
//   rows.setContent({.plan = plan, .showLoader = data.loadingMore, .emptyText = u"Nothing found"_s});
//   list->setModel(&rows);
//
// UI thread only.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/songs/presentation/list/songs_list_plan.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <optional>

namespace halvoren {

class SongsCatalogRows : public ListRowModel {
  Q_OBJECT

 public:
  struct Content {
    SongsListPlan plan;
    bool showLoader = false;
    QString emptyText;
    bool operator==(const Content&) const = default;
  };

  static inline const QString kLyricsHeaderKey = QStringLiteral("songs-lyrics-section");
  static inline const QString kBeyondHeaderKey = QStringLiteral("songs-beyond-section");
  static inline const QString kShowAllPart = QStringLiteral("songs-beyond-show-all");
  static inline const QString kSearchFailedKey = QStringLiteral("songs-search-failed");
  static inline const QString kEmptyKey = QStringLiteral("songs-list-empty");
  static inline const QString kLoaderKey = QStringLiteral("songs-list-loader");
  static QString songKeyOf(const Song& song, bool beyond = false);

  explicit SongsCatalogRows(QObject* parent = nullptr);

  // False when nothing changed.
  bool setContent(Content content);
  const Content& content() const { return content_; }
  // The open song's rows are tinted: those of the song with this de-duplication key (songDedupKey), which a
  // summary of the server's catalogue (id 0) and the song opened from it share.
  void setSelectedSongKey(std::optional<QString> key);
  const std::optional<QString>& selectedSongKey() const { return selectedSongKey_; }
  bool isSelected(int index) const;
  // Songs whose body is being fetched before they open: spinner instead of badges, taps ignored.
  void setBusy(const QString& key, bool busy);
  bool isBusy(const QString& key) const { return busy_.contains(key); }

  // The song of a song row (with its snippet), or null.
  const SongsListSongRow* songRowOfKey(const QString& key) const;

  int rowCount() const override { return int(keys_.size()); }
  QString rowKey(int index) const override { return keys_[index]; }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override { return versions_[index]; }
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  QString selectableText(int index) const override;
  // A song row is read as it shows (SongsCatalogRow::spokenTexts); the others by their text.
  QString accessibleText(int index, double width, const QWidget* view) const override;

 private:
  enum class Kind { song, lyricsHeader, beyondHeader, searchFailed, empty, loader };
  struct Row {
    Kind kind = Kind::song;
    SongsListSongRow song;
    int count = 0;
    bool divider = false;
    bool operator==(const Row&) const = default;
  };

  Content content_;
  QList<Row> rows_;
  QStringList keys_;
  QList<quint64> versions_;
  QHash<QString, int> indexByKey_;
  quint64 nextVersion_ = 1;
  std::optional<QString> selectedSongKey_;
  QSet<QString> busy_;
  PaneSelectionTint tint_;
};

}  // namespace halvoren
