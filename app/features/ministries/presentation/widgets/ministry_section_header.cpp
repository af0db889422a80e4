#include "app/features/ministries/presentation/widgets/ministry_section_header.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSide = 16;
constexpr double kTop = 12;
constexpr double kBottom = 8;
constexpr double kChevron = 20;
constexpr double kLabelGap = 4;

QFont captionFont(const QWidget* w) { return kitFont(w, TextStyles::footnote); }

}  // namespace

MinistrySectionHeader::MinistrySectionHeader(QString title, std::optional<qint64> count,
                                             std::optional<QString> actionLabel,
                                             std::function<void()> onAction, QWidget* parent)
    : TapTarget(parent), title_(std::move(title)), count_(count) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAction(std::move(onAction), std::move(actionLabel));
}

QString MinistrySectionHeader::captionOf(const QString& title, std::optional<qint64> count) {
  QString text = title.toUpper();
  if (count) text += u" · "_s + QString::number(*count);
  return text;
}

void MinistrySectionHeader::setCount(std::optional<qint64> count) {
  count_ = count;
  setAccessibleName(caption());
  updateGeometry();
  update();
}

void MinistrySectionHeader::setAction(std::function<void()> onAction, std::optional<QString> actionLabel) {
  hasAction_ = static_cast<bool>(onAction);
  actionLabel_ = hasAction_ ? std::move(actionLabel) : std::nullopt;
  setOnTap(std::move(onAction));
  setAccessibleName(caption());
  update();
}

QSize MinistrySectionHeader::sizeHint() const {
  const double line = std::max(QFontMetricsF(captionFont(this)).height(), hasAction_ ? kChevron : 0.0);
  return QSize(320, int(std::ceil(kTop + line + kBottom)));
}

void MinistrySectionHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const auto c = colors(this);
  const QFont font = captionFont(this);
  const double textHeight = QFontMetricsF(font).height();
  const double lineHeight = std::max(textHeight, hasAction_ ? kChevron : 0.0);
  const QRectF line(kSide, kTop, std::max(0.0, width() - 2 * kSide), lineHeight);
  const double textTop = line.center().y() - textHeight / 2;
  double right = line.right();
  if (hasAction_) {
    paintInk(p, roundedRect(rect().adjusted(4, 4, -4, -2), 10));
    paintIcon(p, QRectF(right - kChevron, line.center().y() - kChevron / 2, kChevron, kChevron),
              MinistriesGlyphs::caretRight, kChevron, actionLabel_ ? c.accent : k.labelTertiary);
    right -= kChevron;
    if (actionLabel_) {
      const double w = std::ceil(textWidth(*actionLabel_, font));
      right -= kLabelGap;
      drawText(p, QRectF(right - w, textTop, w + 1, textHeight + 1), *actionLabel_, font, c.accent,
               {.maxLines = 1, .wrap = false});
      right -= w + kLabelGap;
    }
  }
  const QString text = caption();
  const double room = std::max(0.0, right - line.left());
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, room);
  drawText(p, QRectF(line.left(), textTop, room + 1, textHeight + 1), shown, font, k.labelSecondary,
           {.maxLines = 1, .wrap = false});
}

}  // namespace halvoren
