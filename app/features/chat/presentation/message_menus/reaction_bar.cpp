#include "app/features/chat/presentation/message_menus/reaction_bar.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"
#include "app/features/chat/presentation/message_text_spans.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kBarInset = 1;
constexpr double kBarSidePadding = 4;
constexpr double kEmojiSize = 32;
// The colour emoji face draws taller than its pixel size; this keeps a 32 px emoji inside the 44 px circle.
constexpr double kEmojiGlyphShare = 0.8;
constexpr double kSelectedFill = 0.18;
constexpr double kSelectedOutline = 0.70;
constexpr double kSelectedStroke = 1.5;

class MoreButton : public TapTarget {
 public:
  explicit MoreButton(QWidget* parent) : TapTarget(parent) {}
  QSize sizeHint() const override { return QSize(int(kReactionButtonSize), int(kReactionButtonSize)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath circle;
    circle.addEllipse(box.adjusted(2, 2, -2, -2));
    p.fillPath(circle, kitColors(this).fillTertiary);
    paintIcon(p, box.adjusted(10, 10, -10, -10), MessageMenuGlyphs::more, 24, kitColors(this).labelPrimary);
    paintInk(p, circle);
  }
};

}  // namespace

ReactionButton::ReactionButton(QString emoji, bool selected, QWidget* parent)
    : ToggleTarget(ToggleKind::chip, parent), emoji_(std::move(emoji)) {
  setAccessibleName(emoji_);
  setChecked(selected);
}

void ReactionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  QPainterPath circle;
  circle.addEllipse(box.adjusted(1, 1, -1, -1));
  if (isChecked()) {
    const QColor accent = colors(this).accent;
    p.fillPath(circle, withOpacity(accent, kSelectedFill));
    p.setPen(QPen(withOpacity(accent, kSelectedOutline), kSelectedStroke));
    p.drawPath(circle);
  }
  QFont font;
  font.setFamilies(emojiFontFamilies(QString::fromLatin1(kInterFamily)));
  font.setPixelSize(int(kEmojiSize * kEmojiGlyphShare));
  p.setFont(font);
  p.setPen(colors(this).textPrimary);
  p.drawText(box, Qt::AlignCenter, emoji_);
  paintInk(p, circle);
}

ReactionBar::ReactionBar(const QStringList& emojis, const QSet<QString>& selected,
                         const QString& semanticLabel, const QString& moreLabel, QWidget* parent)
    : QWidget(parent), more_(new MoreButton(this)) {
  setObjectName(QStringLiteral("reaction-bar"));
  setAccessibleName(semanticLabel);
  applyGlassShadow(this, std::nullopt);
  for (int i = 0; i < emojis.size(); ++i) {
    auto* button = new ReactionButton(emojis[i], selected.contains(emojis[i]), this);
    button->setObjectName(QStringLiteral("reaction-") + QString::number(i));
    const QString emoji = emojis[i];
    button->setOnTap([this, emoji] {
      if (onPick_) onPick_(emoji);
    });
    buttons_.append(button);
  }
  more_->setObjectName(QStringLiteral("reaction-more"));
  more_->setAccessibleName(moreLabel);
  more_->setToolTip(moreLabel);
  more_->setOnTap([this] {
    if (onMore_) onMore_();
  });
}

QSize ReactionBar::sizeHint() const {
  const int count = int(buttons_.size()) + 1;
  return QSize(int(count * kReactionButtonSize + 2 * kBarSidePadding),
               int(kReactionButtonSize + 2 * kBarInset));
}

void ReactionBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  double x = kBarSidePadding;
  for (ReactionButton* b : buttons_) {
    b->setGeometry(int(x), int(kBarInset), int(kReactionButtonSize), int(kReactionButtonSize));
    x += kReactionButtonSize;
  }
  more_->setGeometry(int(x), int(kBarInset), int(kReactionButtonSize), int(kReactionButtonSize));
}

void ReactionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGlass(p, this, QRectF(rect()), std::nullopt);
}

}  // namespace halvoren
