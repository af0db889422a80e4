#include "app/features/chat/presentation/compose_bar/chat_drop_overlay.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/l10n/chat_compose_bar_strings.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kDropVeilOpacity = 0.92;
constexpr double kDropBoxMargin = 24;
constexpr double kDropBoxRadius = 24;
constexpr double kDropBoxBorder = 2;
constexpr double kDropPaddingX = 24;
constexpr double kDropPaddingY = 20;
constexpr double kDropGlyph = 28;
constexpr double kDropGap = 12;
constexpr double kDropMaxTextWidth = 320;

}  // namespace

ChatDropOverlay::ChatDropOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName("chat-drop-overlay");
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ChatDropOverlay::text() const { return ChatComposeBarStrings::of(this).composeBarDropToAttach(); }

void ChatDropOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  p.fillRect(rect(), withOpacity(c.background, kDropVeilOpacity));

  const QFont font = kitFont(this, TextStyles::calloutSemibold);
  const QString caption = text();
  const double available = width() - 2 * kDropBoxMargin - 2 * kDropPaddingX;
  const double textBoxWidth =
      std::max(0.0, std::min(available, std::min(kDropMaxTextWidth, textWidth(caption, font) + 1)));
  const TextOptions centred{.maxLines = 3, .alignment = Qt::AlignHCenter | Qt::AlignTop};
  const double captionHeight = textHeight(caption, font, textBoxWidth, centred);
  const double boxWidth = std::max(textBoxWidth, kDropGlyph) + 2 * kDropPaddingX;
  const double boxHeight = kDropGlyph + kDropGap + captionHeight + 2 * kDropPaddingY;
  const QRectF box((width() - boxWidth) / 2, (height() - boxHeight) / 2, boxWidth, boxHeight);

  const QPainterPath shape = roundedRect(box, kDropBoxRadius);
  p.fillPath(shape, c.surface);
  QPen border(c.accent, kDropBoxBorder);
  p.setPen(border);
  p.drawPath(roundedRect(
      box.adjusted(kDropBoxBorder / 2, kDropBoxBorder / 2, -kDropBoxBorder / 2, -kDropBoxBorder / 2),
      kDropBoxRadius - kDropBoxBorder / 2));
  const QRectF glyph(box.center().x() - kDropGlyph / 2, box.top() + kDropPaddingY, kDropGlyph, kDropGlyph);
  paintIcon(p, glyph, composer_glyphs::attach, kDropGlyph, c.accent);
  drawText(
      p, QRectF(box.center().x() - textBoxWidth / 2, glyph.bottom() + kDropGap, textBoxWidth, captionHeight),
      caption, font, c.textPrimary, centred);
}

}  // namespace halvoren
