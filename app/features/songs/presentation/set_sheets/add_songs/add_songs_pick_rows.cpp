#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_pick_rows.h"

#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/received_text.h"

#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPickRowSide = 16;
constexpr double kPickRowTile = 38;
constexpr double kPickRowTileRadius = 10;
constexpr double kPickRowTileGap = 12;
constexpr double kPickRowMark = 24;
constexpr double kPickRowVertical = 10;
constexpr double kPickRowSubtitleGap = 1;
constexpr double kPickRowMinHeight = 58;

QFont pickRowTitleFont(const QWidget* view) { return kitFont(view, TextStyles::headline); }
QFont pickRowSubtitleFont(const QWidget* view) { return kitFont(view, TextStyles::footnote); }
double pickRowLine(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

}  // namespace

QString AddSongsPickRows::keyOf(const Song& song) {
  return u"add-songs-row-"_s + song.slug.value_or(QString());
}

QString AddSongsPickRows::subtitleOf(const Song& song) {
  QStringList parts;
  if (const QString a = song.author.trimmed(); !a.isEmpty()) parts << receivedRun(a);
  if (const QString k = song.key.trimmed(); !k.isEmpty()) parts << receivedRun(k);
  return parts.join(u" · "_s);
}

AddSongsPickRows::AddSongsPickRows(QObject* parent) : ListRowModel(parent) {}

void AddSongsPickRows::setContent(QList<Song> songs, QSet<QString> selectedSlugs) {
  if (songs == songs_) {
    if (selectedSlugs != selected_) {
      selected_ = std::move(selectedSlugs);
      emit repaintRequested();
    }
    return;
  }
  songs_ = std::move(songs);
  selected_ = std::move(selectedSlugs);
  keys_.clear();
  indexByKey_.clear();
  for (int i = 0; i < songs_.size(); ++i) {
    keys_.append(keyOf(songs_[i]));
    indexByKey_.insert(keys_.back(), i);
  }
  emit modelReset();
}

bool AddSongsPickRows::isSelected(const QString& key) const {
  const auto index = indexOfKey(key);
  return index && songs_[*index].slug && selected_.contains(*songs_[*index].slug);
}

const Song* AddSongsPickRows::songOfKey(const QString& key) const {
  const auto index = indexOfKey(key);
  return index ? &songs_[*index] : nullptr;
}

std::optional<int> AddSongsPickRows::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.constEnd()) return std::nullopt;
  return *it;
}

quint64 AddSongsPickRows::rowVersion(int index) const { return subtitleOf(songs_[index]).isEmpty() ? 0 : 1; }

double AddSongsPickRows::estimatedHeight(int) const { return kPickRowMinHeight; }

double AddSongsPickRows::measure(int index, double, const QWidget* view) const {
  double h = kPickRowVertical * 2 + pickRowLine(pickRowTitleFont(view));
  if (!subtitleOf(songs_[index]).isEmpty()) h += kPickRowSubtitleGap + pickRowLine(pickRowSubtitleFont(view));
  return std::max(kPickRowMinHeight, h);
}

QString AddSongsPickRows::accessibleText(int index, double, const QWidget*) const {
  return spokenRow({songs_[index].title, subtitleOf(songs_[index])});
}

void AddSongsPickRows::paint(int index, QPainter& p, const ListRowPaint& row) const {
  const Song& song = songs_[index];
  const QRectF box = row.rect;
  const QWidget* view = row.view;
  const HalvorenColors c = colors(view);
  const KitPalette k = kitColors(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (index > 0) {
    const double indent = kPickRowSide + kPickRowTile + kPickRowTileGap;
    p.fillRect(QRectF(box.left() + indent, box.top(), box.width() - indent, 0.5), k.separator);
  }
  QColor tint = c.accent;
  tint.setAlphaF(0.12);
  const QRectF tile(box.left() + kPickRowSide, box.center().y() - kPickRowTile / 2, kPickRowTile,
                    kPickRowTile);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawPath(roundedRect(tile, kPickRowTileRadius));
  paintIcon(p, tile, SongSetGlyphs::musicNotes, 20, c.accent, IconStyle::fill);

  const bool selected = song.slug && selected_.contains(*song.slug);
  const QRectF mark(box.right() - kPickRowSide - kPickRowMark, box.center().y() - kPickRowMark / 2,
                    kPickRowMark, kPickRowMark);
  if (selected) {
    paintIcon(p, mark, SongSetGlyphs::checkCircle, kPickRowMark, c.accent, IconStyle::fill);
  } else {
    paintIcon(p, mark, SongSetGlyphs::circle, kPickRowMark, k.labelTertiary);
  }

  const double left = tile.right() + kPickRowTileGap;
  const double width = std::max(0.0, mark.left() - 12 - left);
  const QFont title = pickRowTitleFont(view);
  const QFont sub = pickRowSubtitleFont(view);
  const QString subtitle = subtitleOf(song);
  const double block = pickRowLine(title) + (subtitle.isEmpty() ? 0 : kPickRowSubtitleGap + pickRowLine(sub));
  double y = box.center().y() - block / 2;
  drawText(p, QRectF(left, y, width, pickRowLine(title)), song.title, title, k.labelPrimary,
           {.maxLines = 1, .wrap = false});
  if (!subtitle.isEmpty()) {
    y += pickRowLine(title) + kPickRowSubtitleGap;
    drawText(p, QRectF(left, y, width, pickRowLine(sub)), subtitle, sub, k.labelSecondary,
             {.maxLines = 1, .wrap = false});
  }
  p.restore();
}

QString AddSongsPickRows::hitTest(int, QPointF, double, const QWidget*) const { return {}; }

}  // namespace halvoren
