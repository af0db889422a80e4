#include "app/features/tasks/presentation/duties/duty_stepper_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/tasks/presentation/duties/duty_glyphs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kStepperIcon = 24;
constexpr int kStepperValueWidth = 32;

QColor stepperLabelColor(const QWidget* w) { return kitColors(w).labelPrimary; }

}  // namespace

DutyStepperButton::DutyStepperButton(char32_t icon, QWidget* parent)
    : TapTarget(parent), icon_(icon), press_(this, PressEffect::shrink, PressHaptic::selection) {
  setFixedSize(44, 44);
  press_.setEnabled(false);
}

void DutyStepperButton::setAction(std::function<void()> action) {
  press_.setEnabled(static_cast<bool>(action));
  setOnTap(std::move(action));
  update();
}

void DutyStepperButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  press_.applyScale(p, rect());
  const QColor color = hasOnTap() ? kitColors(this).labelSecondary : colors(this).textDisabled;
  const QRectF box((width() - kStepperIcon) / 2, (height() - kStepperIcon) / 2, kStepperIcon, kStepperIcon);
  paintIcon(p, box, icon_, kStepperIcon, color);
}

DutyStepperRow::DutyStepperRow(QString label, int value, int minimum, int maximum,
                               std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), value_(value) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 4, 8, 4);
  layout->setSpacing(0);
  layout->addWidget(new KitLabel(std::move(label), TextStyles::body, stepperLabelColor, this), 1);
  minus_ = new DutyStepperButton(DutyGlyphs::minus, this);
  minus_->setObjectName(u"duty-stepper-minus"_s);
  auto* shown = new KitLabel(QString::number(value), TextStyles::headline, stepperLabelColor, this);
  shown->setObjectName(u"duty-stepper-value"_s);
  shown->setAlignment(Qt::AlignCenter);
  shown->setFixedWidth(kStepperValueWidth);
  plus_ = new DutyStepperButton(DutyGlyphs::plus, this);
  plus_->setObjectName(u"duty-stepper-plus"_s);
  if (onChanged && value > minimum) minus_->setAction([onChanged, value] { onChanged(value - 1); });
  if (onChanged && value < maximum) plus_->setAction([onChanged, value] { onChanged(value + 1); });
  layout->addWidget(minus_);
  layout->addWidget(shown);
  layout->addWidget(plus_);
}

}  // namespace halvoren
