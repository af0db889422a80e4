#include "app/features/chat/presentation/jump_progress_pill.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/glass/glass_surface.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr int kJumpPillSpinner = 16;
constexpr double kJumpPillSpinnerStroke = 2;
constexpr int kJumpPillGap = 8;
constexpr int kJumpPillPaddingX2 = 14;
constexpr int kJumpPillHeight = 36;
constexpr int kJumpPillSideMargin = 16;
constexpr int kJumpPillBelowInset = 12;

}  // namespace

JumpProgressPill::JumpProgressPill(QWidget* parent) : QWidget(parent), spinner_(new Spinner(this)) {
  setObjectName(QStringLiteral("message-list-jump-progress"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void JumpProgressPill::setLabel(const QString& label) {
  label_ = label;
  updateGeometry();
  update();
}

QSize JumpProgressPill::sizeHint() const {
  const double text = textWidth(label_, kitFont(this, TextStyles::footnote));
  return {int(std::ceil(kJumpPillPaddingX2 + kJumpPillSpinner + kJumpPillGap + text + kJumpPillPaddingX2)),
          kJumpPillHeight};
}

QRect JumpProgressPill::placement(const QRect& area, double topInset) const {
  const int width = std::min(sizeHint().width(), area.width() - 2 * kJumpPillSideMargin);
  return {area.left() + (area.width() - width) / 2, int(area.top() + topInset + kJumpPillBelowInset), width,
          kJumpPillHeight};
}

void JumpProgressPill::resizeEvent(QResizeEvent*) {
  spinner_->setStyle(colors(this).textSecondary, kJumpPillSpinnerStroke);
  spinner_->setGeometry(kJumpPillPaddingX2, (height() - kJumpPillSpinner) / 2, kJumpPillSpinner,
                        kJumpPillSpinner);
}

void JumpProgressPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintGlass(painter, this, QRectF(rect()), std::nullopt);
  const QFont font = kitFont(this, TextStyles::footnote);
  const double left = kJumpPillPaddingX2 + kJumpPillSpinner + kJumpPillGap;
  const double lineHeight = textHeight(label_, font, width());
  drawText(painter,
           QRectF(left, (height() - lineHeight) / 2, width() - left - kJumpPillPaddingX2, lineHeight), label_,
           font, colors(this).textPrimary, {.maxLines = 1});
}

}  // namespace halvoren
