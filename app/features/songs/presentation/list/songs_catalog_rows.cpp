#include "app/features/songs/presentation/list/songs_catalog_rows.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/songs/presentation/widgets/songs_catalog_row.h"
#include "app/l10n/songs_list_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kHintSide = 16;
constexpr double kHintTop = 16;
constexpr double kHintBottom = 8;
constexpr double kEmptyTop = 50;
constexpr double kLoaderRadius = 10;
constexpr double kLoaderGap = 16;

}  // namespace

QString SongsCatalogRows::songKeyOf(const Song& song, bool beyond) {
  return (beyond ? u"song-beyond-"_s : u"song-row-"_s) + songDedupKey(song);
}

// A song may show in more than one row: the tint goes by the selected song, and its fade repaints the list.
SongsCatalogRows::SongsCatalogRows(QObject* parent)
    : ListRowModel(parent), tint_([this](const QString&) { emit repaintRequested(); }) {}

bool SongsCatalogRows::setContent(Content content) {
  if (content == content_ && !rows_.isEmpty()) return false;
  QList<Row> rows;
  QStringList keys;
  const SongsListPlan& plan = content.plan;
  bool beyond = false;
  if (plan.isEmpty() && !content.showLoader) {
    rows.append(Row{.kind = Kind::empty});
    keys.append(kEmptyKey);
  }
  for (int i = 0; i < plan.length(); ++i) {
    const SongsListRow row = plan.rowAt(i);
    if (const auto* song = std::get_if<SongsListSongRow>(&row)) {
      rows.append(Row{.kind = Kind::song, .song = *song, .divider = i > 0 && plan.isSongAt(i - 1)});
      keys.append(songKeyOf(song->song, beyond));
    } else if (const auto* header = std::get_if<SongsListBeyondHeaderRow>(&row)) {
      beyond = true;
      rows.append(Row{.kind = Kind::beyondHeader, .count = header->count});
      keys.append(kBeyondHeaderKey);
    } else if (std::holds_alternative<SongsListLyricsHeaderRow>(row)) {
      rows.append(Row{.kind = Kind::lyricsHeader});
      keys.append(kLyricsHeaderKey);
    } else {
      rows.append(Row{.kind = Kind::searchFailed});
      keys.append(kSearchFailedKey);
    }
  }
  if (!plan.isEmpty() && content.showLoader) {
    rows.append(Row{.kind = Kind::loader});
    keys.append(kLoaderKey);
  }
  // Beyond-the-filter hits may repeat a song above them; a key stays unique by its first row.
  QHash<QString, int> indexByKey;
  QList<Row> unique;
  QStringList uniqueKeys;
  for (int i = 0; i < rows.size(); ++i) {
    if (indexByKey.contains(keys[i])) continue;
    indexByKey.insert(keys[i], int(unique.size()));
    uniqueKeys.append(keys[i]);
    unique.append(rows[i]);
  }
  QList<quint64> versions;
  versions.reserve(unique.size());
  for (int i = 0; i < unique.size(); ++i) {
    const auto before = indexByKey_.constFind(uniqueKeys[i]);
    const bool same = before != indexByKey_.cend() && rows_[*before] == unique[i];
    versions.append(same ? versions_[*before] : nextVersion_++);
  }
  content_ = std::move(content);
  rows_ = std::move(unique);
  keys_ = std::move(uniqueKeys);
  versions_ = std::move(versions);
  indexByKey_ = std::move(indexByKey);
  for (auto it = busy_.begin(); it != busy_.end();) {
    it = indexByKey_.contains(*it) ? std::next(it) : busy_.erase(it);
  }
  emit modelReset();
  return true;
}

void SongsCatalogRows::setSelectedSongKey(std::optional<QString> key) {
  if (selectedSongKey_ == key) return;
  selectedSongKey_ = std::move(key);
  tint_.select(selectedSongKey_);
}

bool SongsCatalogRows::isSelected(int index) const {
  if (!selectedSongKey_ || index < 0 || index >= rows_.size()) return false;
  const Row& row = rows_[index];
  return row.kind == Kind::song && songDedupKey(row.song.song) == *selectedSongKey_;
}

void SongsCatalogRows::setBusy(const QString& key, bool busy) {
  if (busy == busy_.contains(key)) return;
  if (busy) {
    busy_.insert(key);
  } else {
    busy_.remove(key);
  }
  emit repaintRequested();
}

const SongsListSongRow* SongsCatalogRows::songRowOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend() || rows_[*it].kind != Kind::song) return nullptr;
  return &rows_[*it].song;
}

std::optional<int> SongsCatalogRows::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

double SongsCatalogRows::estimatedHeight(int index) const {
  switch (rows_[index].kind) {
    case Kind::song:
      return SongsCatalogRow::kMinHeight;
    case Kind::empty:
      return 80;
    default:
      return 44;
  }
}

double SongsCatalogRows::measure(int index, double width, const QWidget* view) const {
  const Row& row = rows_[index];
  switch (row.kind) {
    case Kind::song:
      return SongsCatalogRow::measure(row.song.song, row.song.snippet, view);
    case Kind::lyricsHeader:
    case Kind::beyondHeader:
      return SongsSearchSectionHeader::measure(view);
    case Kind::searchFailed:
      return kHintTop +
             textHeight(SongsListStrings::of(view).songsListSearchFailed(),
                        kitFont(view, TextStyles::footnote), std::max(1.0, width - 2 * kHintSide),
                        {.maxLines = 0}) +
             kHintBottom;
    case Kind::empty:
      return kEmptyTop +
             textHeight(content_.emptyText, kitFont(view, TextStyles::body),
                        std::max(1.0, width - 2 * kHintSide), {.maxLines = 0}) +
             kEmptyTop;
    case Kind::loader:
      return 2 * kLoaderGap + 2 * kLoaderRadius;
  }
  return 0;
}

void SongsCatalogRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  const Row& row = rows_[index];
  const QWidget* view = paint.view;
  const QRectF box = paint.rect;
  const SongsListStrings s = SongsListStrings::of(view);
  switch (row.kind) {
    case Kind::song:
      SongsCatalogRow::paint(p, box, row.song.song, row.song.snippet,
                             {.divider = row.divider,
                              .selection = tint_.strength(songDedupKey(row.song.song), view),
                              .busy = busy_.contains(keys_[index])},
                             view);
      return;
    case Kind::lyricsHeader:
      SongsSearchSectionHeader::paint(p, box, s.songsListFoundInLyrics(), std::nullopt, view);
      return;
    case Kind::beyondHeader:
      SongsSearchSectionHeader::paint(p, box, s.songsListBeyondTitle(row.count), s.songsListShowAll(), view);
      return;
    case Kind::searchFailed:
      drawText(p, box.adjusted(kHintSide, kHintTop, -kHintSide, -kHintBottom), s.songsListSearchFailed(),
               kitFont(view, TextStyles::footnote), kitColors(view).labelSecondary,
               {.maxLines = 0, .alignment = Qt::AlignHCenter | Qt::AlignTop});
      return;
    case Kind::empty:
      drawText(p, box.adjusted(kHintSide, kEmptyTop, -kHintSide, 0), content_.emptyText,
               kitFont(view, TextStyles::body), kitColors(view).labelSecondary,
               {.maxLines = 0, .alignment = Qt::AlignHCenter | Qt::AlignTop});
      return;
    case Kind::loader: {
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      const QRectF ring(box.center().x() - kLoaderRadius, box.top() + kLoaderGap, 2 * kLoaderRadius,
                        2 * kLoaderRadius);
      p.setPen(QPen(kitColors(view).labelSecondary, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, 270 * 16);
      p.restore();
      return;
    }
  }
}

QString SongsCatalogRows::hitTest(int index, QPointF pos, double width, const QWidget* view) const {
  if (rows_[index].kind != Kind::beyondHeader) return {};
  const SongsListStrings s = SongsListStrings::of(view);
  const QRectF box(0, 0, width, measure(index, width, view));
  const QRectF action = SongsSearchSectionHeader::actionRect(box, s.songsListBeyondTitle(rows_[index].count),
                                                             s.songsListShowAll(), view);
  return action.contains(pos) ? kShowAllPart : QString();
}

QString SongsCatalogRows::selectableText(int index) const {
  const Row& row = rows_[index];
  if (row.kind == Kind::song) return row.song.song.title;
  if (row.kind == Kind::empty) return content_.emptyText;
  return {};
}

QString SongsCatalogRows::accessibleText(int index, double width, const QWidget* view) const {
  const Row& row = rows_[index];
  if (row.kind != Kind::song) return ListRowModel::accessibleText(index, width, view);
  return spokenRow(SongsCatalogRow::spokenTexts(row.song.song, row.song.snippet, view));
}

}  // namespace halvoren
