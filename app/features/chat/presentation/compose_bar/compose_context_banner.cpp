#include "app/features/chat/presentation/compose_bar/compose_context_banner.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kBannerRadius = 16;
constexpr double kBannerGlyph = 20;
constexpr double kBannerRuleWidth = 2.5;
constexpr double kBannerRuleHeight = 28;
constexpr int kBannerCancelSize = 32;
constexpr TextStyle kBannerTitleStyle{13, QFont::DemiBold};
constexpr TextStyle kBannerPreviewStyle{11, QFont::Normal};

}  // namespace

ComposeContextBanner::ComposeContextBanner(QWidget* parent)
    : QWidget(parent), cancel_(new GlassIconButton(composer_glyphs::cross, QString(), this)) {
  setObjectName("chat-compose-banner");
  cancel_->setObjectName("chat-compose-banner-cancel");
  cancel_->setSizes(kBannerCancelSize, 18);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ComposeContextBanner::setContent(char32_t glyph, QString title, QString preview, QString cancelLabel) {
  glyph_ = glyph;
  title_ = std::move(title);
  preview_ = std::move(preview);
  cancel_->setToolTip(cancelLabel);
  cancel_->setAccessibleName(cancelLabel);
  update();
}

void ComposeContextBanner::setOnCancel(std::function<void()> onCancel) {
  cancel_->setOnTap(std::move(onCancel));
}

void ComposeContextBanner::resizeEvent(QResizeEvent*) {
  cancel_->setGeometry(width() - kBannerCancelSize - 8, (height() - kBannerCancelSize) / 2, kBannerCancelSize,
                       kBannerCancelSize);
}

void ComposeContextBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const QRectF box(rect());
  p.fillPath(roundedRect(box, kBannerRadius), c.surfaceAlt);
  double x = 12;
  paintIcon(p, QRectF(x, (box.height() - kBannerGlyph) / 2, kBannerGlyph, kBannerGlyph), glyph_, kBannerGlyph,
            c.accent);
  x += kBannerGlyph + 10;
  p.fillPath(
      roundedRect(QRectF(x, (box.height() - kBannerRuleHeight) / 2, kBannerRuleWidth, kBannerRuleHeight),
                  kBannerRuleWidth / 2),
      c.accent);
  x += kBannerRuleWidth + 10;
  const double textWidthLeft = box.width() - x - kBannerCancelSize - 16;
  const QFont titleFont = kitFont(this, kBannerTitleStyle);
  const QFont previewFont = kitFont(this, kBannerPreviewStyle);
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double previewHeight = QFontMetricsF(previewFont).height();
  const double top = (box.height() - titleHeight - previewHeight - 2) / 2;
  drawText(p, QRectF(x, top, textWidthLeft, titleHeight), title_, titleFont, c.accent, {.wrap = false});
  drawText(p, QRectF(x, top + titleHeight + 2, textWidthLeft, previewHeight), preview_, previewFont,
           c.textSecondary, {.wrap = false});
}

}  // namespace halvoren
