#include "app/features/chat/presentation/composer/chat_empty_state.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/utils/easing.h"
#include "app/features/chat/presentation/message_text_spans.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {
using namespace std::chrono_literals;
}  // namespace

ChatEmptyState::ChatEmptyState(QString title, QString subtitle, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), subtitle_(std::move(subtitle)) {
  setObjectName(QStringLiteral("chat-empty-state"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  entrance_ = std::make_unique<ClockAnimation>(clockOf(this), 300ms);
  entrance_->setCurves(easeOutCubic, easeOutCubic);
  entrance_->setOnTick([this] { update(); });
}

ChatEmptyState::~ChatEmptyState() = default;

double ChatEmptyState::entrance() const { return entrance_->curvedValue(); }

void ChatEmptyState::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (std::exchange(shown_, true)) return;
  entrance_->forward();
}

QSizeF ChatEmptyState::cardSize() const {
  const double width = std::min(280.0, std::max(0.0, this->width() - 32.0));
  const double text = width - 32;
  const double h = 16 + 56 + 8 +
                   textHeight(title_, kitFont(this, TextStyles::calloutSemibold), text, {.maxLines = 0}) + 4 +
                   textHeight(subtitle_, kitFont(this, TextStyles::footnote), text, {.maxLines = 0}) + 16;
  return {width, h};
}

void ChatEmptyState::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double t = entrance();
  p.setOpacity(std::clamp(t, 0.0, 1.0));
  const QSizeF size = cardSize();
  const QPointF centre = QRectF(rect()).center();
  p.translate(centre);
  p.scale(0.92 + 0.08 * t, 0.92 + 0.08 * t);
  const QRectF card(-size.width() / 2, -size.height() / 2, size.width(), size.height());
  paintShadow(p, roundedRect(card, 16), withOpacity(Qt::black, 0.12), {0, 8}, 40);
  paintGlass(p, this, card, 16);
  QFont sticker;
  sticker.setFamilies(emojiFontFamilies(QString()));
  sticker.setPixelSize(48);
  double y = card.top() + 16;
  p.setFont(sticker);
  p.drawText(QRectF(card.left(), y, card.width(), 56), Qt::AlignCenter, QStringLiteral("🐣"));
  y += 56 + 8;
  const double textW = card.width() - 32;
  const TextOptions centred{.maxLines = 0, .alignment = Qt::AlignHCenter | Qt::AlignTop};
  y += drawText(p, QRectF(card.left() + 16, y, textW, 200), title_,
                kitFont(this, TextStyles::calloutSemibold), kitColors(this).labelPrimary, centred);
  y += 4;
  drawText(p, QRectF(card.left() + 16, y, textW, 200), subtitle_, kitFont(this, TextStyles::footnote),
           kitColors(this).labelSecondary, centred);
}

}  // namespace halvoren
