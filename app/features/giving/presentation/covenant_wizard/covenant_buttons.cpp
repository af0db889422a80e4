#include "app/features/giving/presentation/covenant_wizard/covenant_buttons.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/disabled_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kButtonsIconSize = 18;
constexpr double kButtonsIconGap = 6;
constexpr double kButtonsPadding = 8;

}  // namespace

CovenantInlineLinkRow::CovenantInlineLinkRow(QString label, char32_t icon, std::function<void()> onTap,
                                             QWidget* parent)
    : TapTarget(parent), label_(std::move(label)), icon_(icon) {
  setMinimumHeight(40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(label_);
  setCursor(Qt::PointingHandCursor);
  setOnTap(std::move(onTap));
}

void CovenantInlineLinkRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 10));
  const QColor accent = isEnabled() ? colors(this).accent : disabledLabel(this, colors(this).accent);
  const QRectF box = QRectF(rect()).adjusted(0, 0, -kButtonsIconSize - kButtonsIconGap, 0);
  drawText(p, box, label_, kitFont(this, TextStyles::calloutSemibold), accent,
           {.maxLines = 2, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
  paintIcon(p,
            QRectF(width() - kButtonsIconSize, (height() - kButtonsIconSize) / 2, kButtonsIconSize,
                   kButtonsIconSize),
            icon_, kButtonsIconSize, accent);
}

CovenantSecondaryTextButton::CovenantSecondaryTextButton(const QString& label, std::function<void()> onTap,
                                                         bool destructive, QWidget* parent)
    : KitTextButton(parent), destructive_(destructive) {
  setText(label);
  setStyle(TextStyles::calloutSemibold, [destructive](const QWidget* w) {
    return destructive ? colors(w).destructive : colors(w).accent;
  });
  setMetrics(12, 48, 14);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setOnTap(std::move(onTap));
}

CovenantNavButton::CovenantNavButton(QString label, char32_t icon, bool iconFirst,
                                     std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent), label_(std::move(label)), icon_(icon), iconFirst_(iconFirst) {
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setOnTap(std::move(onTap));
}

QSize CovenantNavButton::sizeHint() const {
  const double text = textWidth(label_, kitFont(this, TextStyles::calloutSemibold));
  return QSize(static_cast<int>(std::ceil(text + kButtonsIconSize + kButtonsIconGap + 2 * kButtonsPadding)),
               44);
}

void CovenantNavButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 12));
  const QColor accent = colors(this).accent;
  // Disabled: dimmed, but only as far as the label stays readable on the page.
  const QColor color = isEnabled() ? accent : disabledLabel(this, withOpacity(accent, 0.35));
  const QFont font = kitFont(this, TextStyles::calloutSemibold);
  const double text = textWidth(label_, font);
  const double iconTop = (height() - kButtonsIconSize) / 2;
  double x = kButtonsPadding;
  if (iconFirst_) {
    paintIcon(p, QRectF(x, iconTop, kButtonsIconSize, kButtonsIconSize), icon_, kButtonsIconSize, color);
    x += kButtonsIconSize + kButtonsIconGap;
  }
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(x, 0, text + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
  x += text + kButtonsIconGap;
  if (!iconFirst_) {
    paintIcon(p, QRectF(x, iconTop, kButtonsIconSize, kButtonsIconSize), icon_, kButtonsIconSize, color);
  }
}

CovenantWizardNavRow::CovenantWizardNavRow(const QString& backLabel, std::function<void()> onPrevious,
                                           const QString& nextLabel, std::function<void()> onNext,
                                           QWidget* parent)
    : QWidget(parent) {
  previous_ = new CovenantNavButton(backLabel, CovenantGlyphs::arrowBack, true, std::move(onPrevious), this);
  previous_->setObjectName(u"covenant-nav-prev"_s);
  next_ = new CovenantNavButton(nextLabel, CovenantGlyphs::arrowForward, false, std::move(onNext), this);
  next_->setObjectName(u"covenant-nav-next"_s);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(previous_);
  row->addStretch(1);
  row->addWidget(next_);
}

}  // namespace halvoren
