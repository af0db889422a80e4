#include "app/core/teams/people/team_section_header.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kHeaderSide = 16;
constexpr double kHeaderTop = 12;
constexpr double kHeaderBottom = 8;
constexpr double kHeaderBadgeGap = 6;
constexpr double kHeaderBadgeHeight = 18;
constexpr double kHeaderCaretGap = 4;
constexpr char32_t kCaretRightGlyph = 0xE13A;  // caret-right

QFont headerFont(const QWidget* w) { return kitFont(w, TextStyles::footnote); }

}  // namespace

TeamSectionHeader::TeamSectionHeader(QString title, std::optional<qint64> count, TeamSectionHeaderStyle style,
                                     QWidget* parent)
    : TapTarget(parent), title_(std::move(title)), count_(count), style_(style) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(caption());
}

QString TeamSectionHeader::captionOf(const QString& title, std::optional<qint64> count) {
  QString text = title.toUpper();
  if (count) text += u" · "_s + QString::number(*count);
  return text;
}

void TeamSectionHeader::setCount(std::optional<qint64> count) {
  count_ = count;
  setAccessibleName(caption());
  updateGeometry();
  update();
}

void TeamSectionHeader::setBadge(std::optional<qint64> badge) {
  badge_ = badge;
  update();
}

void TeamSectionHeader::setAction(std::function<void()> action, std::optional<QString> label) {
  hasAction_ = static_cast<bool>(action);
  actionLabel_ = hasAction_ ? std::move(label) : std::nullopt;
  setOnTap(std::move(action));
  setAccessibleName(caption());
  // The action's word ("Edit") is painted at the end of the line: it tells what a press does.
  setAccessibleDescription(actionLabel_.value_or(QString()));
  updateGeometry();
  update();
}

double TeamSectionHeader::lineHeight() const {
  const bool caretLine = style_.lineHoldsCaret || hasAction_;
  return std::max(QFontMetricsF(headerFont(this)).height(), caretLine ? style_.caret : 0.0);
}

QSize TeamSectionHeader::sizeHint() const {
  return QSize(320, int(std::ceil(kHeaderTop + lineHeight() + kHeaderBottom)));
}

void TeamSectionHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const auto c = colors(this);
  const QFont font = headerFont(this);
  const double textHeight = QFontMetricsF(font).height();
  const QRectF line(kHeaderSide, kHeaderTop, std::max(0.0, width() - 2 * kHeaderSide), lineHeight());
  const double textTop = line.center().y() - textHeight / 2;
  double right = line.right();
  if (hasAction_) {
    paintInk(p, roundedRect(rect().adjusted(4, 4, -4, -2), 10));
    const double caret = style_.caret;
    paintIcon(p, QRectF(right - caret, line.center().y() - caret / 2, caret, caret), kCaretRightGlyph, caret,
              actionLabel_ ? c.accent : k.labelTertiary);
    right -= caret + kHeaderCaretGap;
    if (actionLabel_) {
      const double w = std::ceil(textWidth(*actionLabel_, font));
      drawText(p, QRectF(right - w, textTop, w + 1, textHeight + 1), *actionLabel_, font, c.accent,
               {.maxLines = 1, .wrap = false});
      right -= w + style_.labelGap;
    }
  }
  const double room = std::max(0.0, right - line.left());
  const QString text = QFontMetricsF(font).elidedText(caption(), Qt::ElideRight, room);
  const double textW = std::min(std::ceil(textWidth(text, font)), room);
  drawText(p, QRectF(line.left(), textTop, textW + 1, textHeight + 1), text, font, k.labelSecondary,
           {.maxLines = 1, .wrap = false});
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
