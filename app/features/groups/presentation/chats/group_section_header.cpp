#include "app/features/groups/presentation/chats/group_section_header.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kHeaderSide = 16;
constexpr double kHeaderTop = 12;
constexpr double kHeaderBottom = 8;
constexpr double kHeaderBadgeGap = 6;
constexpr double kHeaderBadgeHeight = 18;
constexpr double kHeaderCaret = 14;
constexpr char32_t kCaretRightGlyph = 0xE13A;  // caret-right
constexpr double kHeaderActionGap = 4;

QFont headerFont(const QWidget* w) { return kitFont(w, TextStyles::footnote); }

}  // namespace

GroupSectionHeader::GroupSectionHeader(QString title, std::optional<qint64> count, QWidget* parent)
    : TapTarget(parent), title_(std::move(title)), count_(count) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(caption());
}

QString GroupSectionHeader::captionOf(const QString& title, std::optional<qint64> count) {
  QString text = title.toUpper();
  if (count) text += u" · "_s + QString::number(*count);
  return text;
}

void GroupSectionHeader::setCount(std::optional<qint64> count) {
  count_ = count;
  setAccessibleName(caption());
  update();
}

void GroupSectionHeader::setBadge(std::optional<qint64> badge) {
  badge_ = badge;
  update();
}

void GroupSectionHeader::setAction(std::function<void()> action, std::optional<QString> label) {
  hasAction_ = static_cast<bool>(action);
  actionLabel_ = hasAction_ ? std::move(label) : std::nullopt;
  setOnTap(std::move(action));
}

QSize GroupSectionHeader::sizeHint() const {
  const double line = std::max(QFontMetricsF(headerFont(this)).height(), kHeaderCaret);
  return QSize(320, int(std::ceil(kHeaderTop + line + kHeaderBottom)));
}

void GroupSectionHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const auto c = colors(this);
  const QFont font = headerFont(this);
  const double lineHeight = QFontMetricsF(font).height();
  const QRectF line(kHeaderSide, kHeaderTop, width() - 2 * kHeaderSide, std::max(lineHeight, kHeaderCaret));
  if (hasAction_) paintInk(p, roundedRect(rect().adjusted(4, 4, -4, -2), 10));
  double right = line.right();
  if (hasAction_) {
    const QColor caretColor = actionLabel_ ? c.accent : k.labelTertiary;
    paintIcon(p,
              QRectF(right - kHeaderCaret, line.center().y() - kHeaderCaret / 2, kHeaderCaret, kHeaderCaret),
              kCaretRightGlyph, kHeaderCaret, caretColor);
    right -= kHeaderCaret + kHeaderActionGap;
    if (actionLabel_) {
      const double w = std::ceil(textWidth(*actionLabel_, font));
      drawText(p, QRectF(right - w, line.center().y() - lineHeight / 2, w + 1, lineHeight + 1), *actionLabel_,
               font, c.accent, {.maxLines = 1, .wrap = false});
      right -= w + kHeaderActionGap * 2;
    }
  }
  const QString text = caption();
  const double textW = std::min(std::ceil(textWidth(text, font)), std::max(0.0, right - line.left()));
  drawText(p, QRectF(line.left(), line.center().y() - lineHeight / 2, textW + 1, lineHeight + 1), text, font,
           k.labelSecondary, {.maxLines = 1, .wrap = false});
  if (badge_ && *badge_ > 0) {
    const QString badgeText = countBadgeText(*badge_);
    const QFont badgeFont = kitFont(this, TextStyles::caption2Semibold);
    const double bw = std::max(kHeaderBadgeHeight, std::ceil(textWidth(badgeText, badgeFont)) + 10);
    const QRectF box(line.left() + textW + kHeaderBadgeGap, line.center().y() - kHeaderBadgeHeight / 2, bw,
                     kHeaderBadgeHeight);
    if (box.right() <= right) {
      p.fillPath(pillPath(box), k.red);
      drawText(p, box, badgeText, badgeFont, k.onColor,
               {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    }
  }
}

}  // namespace halvoren
