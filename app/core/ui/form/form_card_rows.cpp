#include "app/core/ui/form/form_card_rows.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/list/pane_selectable_row.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace halvoren {

namespace {

using CardRowMetrics = HalvorenFormRow;

// The texts' column: 10 px above and below, the chip 4 px under them.
constexpr double kCardTextsPadV = 10;
constexpr double kCardChipGap = 4;
// Between a leading tile and the texts (HalvorenFormRow's).
constexpr double kCardTileGap = 10;

struct CardRowLayout {
  double textsWidth = 0;
  double titleHeight = 0;
  double detailHeight = 0;
  QSizeF chip;
  double textsHeight = 0;
  double height = 0;
};

double leadingSize(const FormCardRows::Row& row) {
  if (row.tile) return row.tile->size;
  return row.picture ? row.picture->size : 0;
}

QFont titleFont(const FormCardRows::Row& row, const QWidget* view) {
  return kitFont(view, TextStyle{TextStyles::body.size, row.titleWeight});
}

CardRowLayout layOut(const FormCardRows::Row& row, double width, const QWidget* view, bool divider) {
  CardRowLayout l;
  const double leading = leadingSize(row) > 0 ? leadingSize(row) + kCardTileGap : 0;
  const double available =
      std::max(0.0, width - 2 * CardRowMetrics::kPadH - CardRowMetrics::kChevron - leading);
  if (!row.chip.isEmpty()) l.chip = HalvorenStatusChip::sizeFor(row.chip, view);
  l.textsWidth = available;
  const QFont title = titleFont(row, view);
  if (row.chipAtEnd && !row.chip.isEmpty())
    l.textsWidth = formRowWidths(available, true, false, textWidth(row.title, title), l.chip.width()).title;
  l.titleHeight = textHeight(row.title, title, l.textsWidth, {.maxLines = 2});
  if (!row.detail.isEmpty())
    l.detailHeight = textHeight(row.detail, kitFont(view, TextStyles::footnote), l.textsWidth,
                                {.maxLines = row.detailLines});
  l.textsHeight = kCardTextsPadV + l.titleHeight + (row.detail.isEmpty() ? 0 : row.lineGap + l.detailHeight) +
                  (row.chip.isEmpty() || row.chipAtEnd ? 0 : kCardChipGap + l.chip.height()) + kCardTextsPadV;
  double content = std::max(l.textsHeight, row.chipAtEnd ? l.chip.height() : 0.0);
  content = std::max(content, leadingSize(row));
  l.height = std::max(CardRowMetrics::kMinHeight, content + 2 * CardRowMetrics::kPadV) +
             (divider ? HalvorenFormCard::kDividerWidth : 0);
  return l;
}

}  // namespace

void FormCardRows::setRows(QList<Row> rows, QList<Footer> footers) {
  bool sameKeys = rows.size() == rows_.size();
  for (int i = 0; sameKeys && i < rows.size(); ++i) sameKeys = rows[i].key == rows_[i].key;
  int firstChanged = -1;
  int lastChanged = -1;
  QHash<QString, quint64> versions;
  for (int i = 0; i < rows.size(); ++i) {
    const auto before = indexByKey_.constFind(rows[i].key);
    const bool same = before != indexByKey_.cend() && rows_[*before] == rows[i];
    versions.insert(rows[i].key, same ? versions_.value(rows[i].key) : nextVersion_++);
    if (!same) {
      if (firstChanged < 0) firstChanged = i;
      lastChanged = i;
    }
  }
  const QList<Footer> oldFooters = footers_;
  rows_ = std::move(rows);
  footers_ = std::move(footers);
  versions_ = std::move(versions);
  indexByKey_.clear();
  std::optional<QString> selected;
  for (int i = 0; i < rows_.size(); ++i) {
    indexByKey_.insert(rows_[i].key, i);
    if (rows_[i].selected) selected = rows_[i].key;
  }
  tint_.select(selected);
  if (!sameKeys) return emit modelReset();
  if (firstChanged >= 0) emit rowsChanged(firstChanged, lastChanged - firstChanged + 1);
  if (oldFooters != footers_) {
    // The card stays where it is: only what follows it changes (the spinner of a page that loads comes and goes).
    if (!oldFooters.isEmpty()) emit rowsRemoved(int(rows_.size()), int(oldFooters.size()));
    if (!footers_.isEmpty()) emit rowsInserted(int(rows_.size()), int(footers_.size()));
  }
}

void FormCardRows::setPictures(int thumbSize, RowThumbOf thumbOf) {
  pictures_ = std::make_unique<RowPictures>(
      thumbSize, [this] { emit repaintRequested(); }, std::move(thumbOf));
}

const FormCardRows::Row* FormCardRows::rowOfKey(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  return it == indexByKey_.cend() ? nullptr : &rows_[*it];
}

void FormCardRows::setFocusKey(const QString& key) {
  if (focusKey_ == key) return;
  focusKey_ = key;
  emit repaintRequested();
}

QString FormCardRows::rowKey(int index) const {
  return index < rows_.size() ? rows_[index].key : footers_[index - rows_.size()].key;
}

std::optional<int> FormCardRows::indexOfKey(const QString& key) const {
  for (int i = 0; i < footers_.size(); ++i)
    if (footers_[i].key == key) return int(rows_.size()) + i;
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

quint64 FormCardRows::rowVersion(int index) const {
  return index < rows_.size() ? versions_.value(rows_[index].key) : 0;
}

double FormCardRows::estimatedHeight(int index) const {
  return index < rows_.size() ? 72 : footers_[index - rows_.size()].height;
}

double FormCardRows::measure(int index, double width, const QWidget* view) const {
  if (index >= rows_.size()) return footers_[index - rows_.size()].height;
  return layOut(rows_[index], width, view, index > 0).height;
}

QString FormCardRows::accessibleText(int index, double, const QWidget*) const {
  if (!isCardRow(index)) return {};
  const Row& row = rows_[index];
  return spokenRow({row.title, row.detail, row.chip});
}

void FormCardRows::paint(int index, QPainter& p, const ListRowPaint& paint) const {
  if (index >= rows_.size()) return;  // a footer: the screen's widget stands over it
  const Row& row = rows_[index];
  const QWidget* view = paint.view;
  const bool divider = index > 0;
  const CardRowLayout l = layOut(row, paint.rect.width(), view, divider);
  const auto c = colors(view);
  const auto k = kitColors(view);
  p.setRenderHint(QPainter::Antialiasing);

  // This row's part of the card: the first row has its rounded top, the last its rounded bottom.
  const double radius = HalvorenFormCard::kDefaultRadius;
  const bool first = index == 0;
  const bool last = index == rows_.size() - 1;
  const QRectF box = paint.rect;
  const QRectF shapeBox = box.adjusted(0, first ? 0 : -2 * radius, 0, last ? 0 : 2 * radius);
  p.setClipRect(box);
  const QPainterPath card = roundedRect(shapeBox, radius);
  p.fillPath(card, c.surface);
  const QRectF face = box.adjusted(0, divider ? HalvorenFormCard::kDividerWidth : 0, 0, 0);
  if (divider)
    p.fillRect(QRectF(box.left(), box.top(), box.width(), HalvorenFormCard::kDividerWidth),
               k.separatorOpaque);
  QPainterPath faceShape;
  faceShape.addRect(face);
  faceShape = faceShape.intersected(card);
  if (const double tint = tint_.strength(row.key, view); tint > 0)
    p.fillPath(faceShape, withOpacity(paneSelectedRowColor(view), std::min(tint, 1.0)));

  double textsLeft = face.left() + CardRowMetrics::kPadH;
  if (row.tile) {
    const double size = row.tile->size;
    const QRectF tile(textsLeft, face.top() + (face.height() - size) / 2, size, size);
    // Corner radius 7 and an 18 px icon in a 30 px tile, scaled with the tile.
    p.fillPath(roundedRect(tile, 7 * size / 30.0), row.tile->fill);
    paintIcon(p, tile, row.tile->icon, 18 * size / 30.0, row.tile->ink);
    textsLeft += size + kCardTileGap;
  } else if (row.picture) {
    const double size = row.picture->size;
    const QRectF square(textsLeft, face.top() + (face.height() - size) / 2, size, size);
    // On the neutral fill, which shows through a logo's transparent parts, once the picture is there.
    if (pictures_ && pictures_->pictureOf(row.picture->source, size, view)) {
      const QPainterPath shape = roundedRect(square, row.picture->radius);
      p.fillPath(shape, k.fillTertiary);
      pictures_->paintPicture(p, shape, square, row.picture->source, view);
    }
    textsLeft += size + kCardTileGap;
  }
  double y = face.top() + (face.height() - l.textsHeight) / 2 + kCardTextsPadV;
  y += drawText(p, QRectF(textsLeft, y, l.textsWidth, l.titleHeight), row.title, titleFont(row, view),
                row.titleInk.value_or(k.labelPrimary), {.maxLines = 2});
  if (!row.detail.isEmpty()) {
    y += row.lineGap;
    y += drawText(p, QRectF(textsLeft, y, l.textsWidth, l.detailHeight), row.detail,
                  kitFont(view, TextStyles::footnote), row.detailInk.value_or(k.labelSecondary),
                  {.maxLines = row.detailLines});
  }
  const double right = face.right() - CardRowMetrics::kPadH - CardRowMetrics::kChevron;
  if (!row.chip.isEmpty()) {
    const QPointF at =
        row.chipAtEnd ? QPointF(right - l.chip.width(), face.top() + (face.height() - l.chip.height()) / 2)
                      : QPointF(textsLeft, y + kCardChipGap);
    HalvorenStatusChip::paint(p, QRectF(at, l.chip), row.chip, row.chipTone, view);
  }
  paintIcon(p,
            QRectF(face.right() - CardRowMetrics::kPadH - CardRowMetrics::kChevron,
                   face.top() + (face.height() - CardRowMetrics::kChevron) / 2, CardRowMetrics::kChevron,
                   CardRowMetrics::kChevron),
            Icons::caretRight, CardRowMetrics::kChevron, k.labelTertiary);
}

}  // namespace halvoren
