#include "app/features/calendar/presentation/module/calendar_agenda_rows.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/form/halvoren_form_card.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace halvoren {

namespace {

// The gap between a day's card and what follows it, and between a caption and its card.
constexpr double kSectionGap = 8;
// A caption lines up with the cards' content and stands 6 px above its card.
constexpr double kCaptionInset = 16;
constexpr double kCaptionBelow = 6;
// The note stands 8 px further from the last card than the cards from each other.
constexpr double kNoteAbove = 2 * kSectionGap;
// The hairlines between tiles start past the dot (16 + 10 + 12).
constexpr double kDividerIndent = 38;
constexpr int kCaptionLines = 2;
constexpr int kNoteLines = 3;

// The column the rows stand in: the row's box, at most kMaxWidth wide, centred.
QRectF columnOf(const QRectF& box) {
  const double width = std::min(box.width(), CalendarAgendaRows::kMaxWidth);
  return QRectF(box.left() + (box.width() - width) / 2, box.top(), width, box.height());
}

double columnWidth(double width) { return std::min(width, CalendarAgendaRows::kMaxWidth); }

double captionTop(bool first) { return first ? 0 : kSectionGap; }

}  // namespace

void CalendarAgendaRows::setRows(const QList<Day>& days, const Footer& footer) {
  QList<Entry> rows;
  for (const Day& day : days) {
    rows.append(
        {.kind = Kind::caption, .key = captionKeyOf(day.day), .text = day.caption, .first = rows.isEmpty()});
    for (int i = 0; i < day.tiles.size(); ++i)
      rows.append({.kind = Kind::tile,
                   .key = day.tiles[i].key,
                   .tile = day.tiles[i],
                   .first = i == 0,
                   .last = i == day.tiles.size() - 1});
  }
  rows.append({.kind = Kind::note, .key = noteKey(), .text = footer.note});
  if (footer.buttonHeight > 0)
    rows.append({.kind = Kind::button, .key = buttonKey(), .buttonHeight = footer.buttonHeight});

  bool sameKeys = rows.size() == rows_.size();
  for (int i = 0; sameKeys && i < rows.size(); ++i) sameKeys = rows[i].key == rows_[i].key;
  int firstChanged = -1;
  int lastChanged = -1;
  for (int i = 0; i < rows.size(); ++i) {
    const auto before = indexByKey_.constFind(rows[i].key);
    const bool same = before != indexByKey_.cend() && rows_[*before] == rows[i];
    rows[i].version = same ? rows_[*before].version : nextVersion_++;
    if (!same) {
      if (firstChanged < 0) firstChanged = i;
      lastChanged = i;
    }
  }
  rows_ = std::move(rows);
  indexByKey_.clear();
  for (int i = 0; i < rows_.size(); ++i) indexByKey_.insert(rows_[i].key, i);
  if (!sameKeys) return emit modelReset();
  if (firstChanged >= 0) emit rowsChanged(firstChanged, lastChanged - firstChanged + 1);
}

const CalendarAgendaRows::Tile* CalendarAgendaRows::tileOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend() || !rows_[*it].tile) return nullptr;
  return &*rows_[*it].tile;
}

void CalendarAgendaRows::setFocusKey(const QString& key) {
  if (focusKey_ == key) return;
  focusKey_ = key;
  emit repaintRequested();
}

std::optional<int> CalendarAgendaRows::indexOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

double CalendarAgendaRows::estimatedHeight(int index) const {
  const Entry& row = rows_[index];
  switch (row.kind) {
    case Kind::caption:
      return captionTop(row.first) + 18 + kCaptionBelow + kSectionGap;
    case Kind::tile:
      return agendaTileHeight(row.tile->face) + (row.first ? 0 : HalvorenFormCard::kDividerWidth);
    case Kind::note:
      return kNoteAbove + 18;
    case Kind::button:
      return kSectionGap + row.buttonHeight;
  }
  return 0;
}

double CalendarAgendaRows::measure(int index, double width, const QWidget* view) const {
  const Entry& row = rows_[index];
  const double column = columnWidth(width);
  switch (row.kind) {
    case Kind::caption:
      return captionTop(row.first) +
             textHeight(row.text, kitFont(view, TextStyles::footnote), column - 2 * kCaptionInset,
                        {.maxLines = kCaptionLines}) +
             kCaptionBelow + kSectionGap;
    case Kind::note:
      return kNoteAbove + textHeight(row.text, kitFont(view, TextStyles::footnote), column,
                                     {.maxLines = kNoteLines, .alignment = Qt::AlignHCenter | Qt::AlignTop});
    case Kind::tile:
    case Kind::button:
      return estimatedHeight(index);
  }
  return 0;
}

QString CalendarAgendaRows::accessibleText(int index, double, const QWidget*) const {
  const Entry& entry = rows_[index];
  if (!entry.tile) return entry.text;
  return agendaTileSpokenText(entry.tile->face);
}

void CalendarAgendaRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  const Entry& row = rows_[index];
  const QRectF column = columnOf(paint.rect);
  const KitPalette k = kitColors(paint.view);
  switch (row.kind) {
    case Kind::caption: {
      const double top = column.top() + captionTop(row.first);
      drawText(p,
               QRectF(column.left() + kCaptionInset, top, column.width() - 2 * kCaptionInset,
                      column.bottom() - top),
               row.text, kitFont(paint.view, TextStyles::footnote), k.labelSecondary,
               {.maxLines = kCaptionLines});
      return;
    }
    case Kind::note:
      drawText(p, column.adjusted(0, kNoteAbove, 0, 0), row.text, kitFont(paint.view, TextStyles::footnote),
               k.labelTertiary, {.maxLines = kNoteLines, .alignment = Qt::AlignHCenter | Qt::AlignTop});
      return;
    case Kind::tile:
      paintTile(row, p, column, paint.view);
      return;
    case Kind::button:
      return;  // the screen's button stands over it
  }
}

void CalendarAgendaRows::paintTile(const Entry& row, QPainter& p, const QRectF& box,
                                   const QWidget* view) const {
  // This tile's part of its day's card: the first has the card's rounded top, the last its rounded bottom.
  const double radius = HalvorenFormCard::kDefaultRadius;
  const QRectF shapeBox = box.adjusted(0, row.first ? 0 : -2 * radius, 0, row.last ? 0 : 2 * radius);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(box);
  const QPainterPath card = roundedRect(shapeBox, radius);
  p.fillPath(card, colors(view).surface);
  const double divider = row.first ? 0 : HalvorenFormCard::kDividerWidth;
  if (divider > 0)
    p.fillRect(QRectF(box.left() + kDividerIndent, box.top(), box.width() - kDividerIndent, divider),
               kitColors(view).separatorOpaque);
  const QRectF face = box.adjusted(0, divider, 0, 0);
  QPainterPath faceShape;
  faceShape.addRect(face);
  faceShape = faceShape.intersected(card);
  p.setClipPath(faceShape);
  paintAgendaTile(p, face, row.tile->face, row.tile->highlighted, view);
  p.restore();
}

}  // namespace halvoren
