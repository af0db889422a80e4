#include "app/features/calendar/presentation/form_sheets/event_sheet_option_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kSidePadding = 12;
constexpr double kLeadingGap = 10;
constexpr double kIconSize = 20;
constexpr double kCheckSize = 18;
constexpr double kTrailingGap = 8;
constexpr double kCornerRadius = 10;

}  // namespace

EventSheetOptionRow::EventSheetOptionRow(QString label, bool selected, QWidget* parent)
    : ToggleTarget(ToggleKind::radio, parent), label_(std::move(label)), selected_(selected) {
  setMinimumHeight(kMinHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  syncReading();
}

void EventSheetOptionRow::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  syncReading();
  update();
}

void EventSheetOptionRow::setDimmed(bool dimmed) {
  if (dimmed_ == dimmed) return;
  dimmed_ = dimmed;
  syncReading();
  update();
}

void EventSheetOptionRow::setTrailing(std::optional<QString> trailing) {
  trailing_ = std::move(trailing);
  syncReading();
  update();
}

void EventSheetOptionRow::syncReading() {
  // Read as it shows: chosen while the check is drawn, by the label and the text beside it.
  setChecked(showsCheck());
  const bool hasTrailing = trailing_ && !trailing_->trimmed().isEmpty();
  setAccessibleName(hasTrailing ? label_ + QStringLiteral(", ") + *trailing_ : label_);
}

void EventSheetOptionRow::setLeadingIcon(char32_t glyph) {
  leadingIcon_ = glyph;
  update();
}

void EventSheetOptionRow::setLeading(QWidget* leading) {
  if (leading_) leading_->deleteLater();
  leading_ = leading;
  if (leading_) {
    leading_->setParent(this);
    leading_->show();
  }
  resizeEvent(nullptr);
  update();
}

double EventSheetOptionRow::labelStart() const {
  if (leading_) return kSidePadding + leading_->sizeHint().width() + kLeadingGap;
  if (leadingIcon_) return kSidePadding + kIconSize + kLeadingGap;
  return kSidePadding;
}

QSize EventSheetOptionRow::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::body);
  const int height = std::max(kMinHeight, int(QFontMetricsF(font).height()) + 20);
  return QSize(int(labelStart() + textWidth(label_, font) + kCheckSize + 2 * kSidePadding), height);
}

void EventSheetOptionRow::resizeEvent(QResizeEvent*) {
  if (!leading_) return;
  const QSize size = leading_->sizeHint();
  leading_->setGeometry(int(kSidePadding), (height() - size.height()) / 2, size.width(), size.height());
}

void EventSheetOptionRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette kit = kitColors(this);
  const QRectF box = QRectF(rect());
  const QColor labelColor = dimmed_ ? kit.labelTertiary : kit.labelPrimary;
  if (leadingIcon_) {
    paintIcon(p, QRectF(kSidePadding, (box.height() - kIconSize) / 2, kIconSize, kIconSize), *leadingIcon_,
              kIconSize, dimmed_ ? kit.labelTertiary : kit.labelSecondary);
  }
  double end = box.width() - kSidePadding;
  if (showsCheck()) {
    paintIcon(p, QRectF(end - kCheckSize, (box.height() - kCheckSize) / 2, kCheckSize, kCheckSize),
              CalendarGlyphs::check, kCheckSize, colors(this).accent, IconStyle::bold);
    end -= kCheckSize + kTrailingGap;
  }
  const QFont font = kitFont(this, TextStyles::body);
  const double lineHeight = QFontMetricsF(font).height();
  const double top = (box.height() - lineHeight) / 2;
  if (trailing_ && !trailing_->isEmpty()) {
    const double width = std::min(textWidth(*trailing_, font), (end - labelStart()) * 0.6);
    drawText(p, QRectF(end - width, top, width, lineHeight), *trailing_, font, kit.labelSecondary,
             {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignTop, .wrap = false});
    end -= width + kTrailingGap;
  }
  drawText(p, QRectF(labelStart(), top, std::max(0.0, end - labelStart()), lineHeight), label_, font,
           labelColor, {.maxLines = 1, .wrap = false});
  paintInk(p, roundedRect(box, kCornerRadius));
}

}  // namespace halvoren
