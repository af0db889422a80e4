#include "app/features/calendar/presentation/form_sheets/event_sheet_stepper.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_sheets_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

namespace {

constexpr int kTarget = 44;
constexpr double kCircle = 30;
constexpr double kGlyph = 16;
constexpr int kValueMinWidth = 28;

class StepButton : public TapTarget {
 public:
  StepButton(char32_t glyph, QWidget* parent) : TapTarget(parent), glyph_(glyph) {
    setFixedSize(kTarget, kTarget);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitPalette kit = kitColors(this);
    const QRectF circle((width() - kCircle) / 2, (height() - kCircle) / 2, kCircle, kCircle);
    QPainterPath path;
    path.addEllipse(circle);
    p.fillPath(path, kit.fillSecondary);
    paintIcon(p, circle, glyph_, kGlyph, isEnabled() ? colors(this).accent : kit.labelQuaternary,
              IconStyle::bold);
    paintInk(p, path);
  }

 private:
  char32_t glyph_;
};

}  // namespace

EventSheetStepper::EventSheetStepper(int value, int minimum, int maximum, std::function<void(int)> onChanged,
                                     const QString& decrementKey, const QString& incrementKey,
                                     QWidget* parent)
    : QWidget(parent), value_(value), minimum_(minimum), maximum_(maximum), onChanged_(std::move(onChanged)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const CalendarSheetsStrings s = CalendarSheetsStrings::of(parent);
  minus_ = new StepButton(CalendarGlyphs::minus, this);
  minus_->setObjectName(decrementKey);
  minus_->setAccessibleName(s.calendarSheetsStepDown());
  plus_ = new StepButton(CalendarGlyphs::plus, this);
  plus_->setObjectName(incrementKey);
  plus_->setAccessibleName(s.calendarSheetsStepUp());
  label_ = new KitLabel(
      QString(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setMinimumWidth(kValueMinWidth);
  row->addWidget(minus_);
  row->addWidget(label_);
  row->addWidget(plus_);
  sync();
}

void EventSheetStepper::setValue(int value) {
  if (value_ == value) return;
  value_ = value;
  sync();
}

void EventSheetStepper::sync() {
  label_->setText(QString::number(value_));
  if (minimum_ < value_) {
    minus_->setOnTap([this] {
      if (onChanged_) onChanged_(value_ - 1);
    });
  } else {
    minus_->setOnTap({});
  }
  if (value_ < maximum_) {
    plus_->setOnTap([this] {
      if (onChanged_) onChanged_(value_ + 1);
    });
  } else {
    plus_->setOnTap({});
  }
  minus_->update();
  plus_->update();
}

}  // namespace halvoren
