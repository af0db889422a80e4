// DutyStepperRow: a labelled number stepper of the schedule editor: the label, a minus button, the value in
// a 32 px box and a plus button. One tap, one step; minus works only above the minimum, plus only below the
// maximum, and each reports the new value (the owner stores it and rebuilds the row).
//
//   auto* row = new DutyStepperRow(u"Day of month"_s, 31, 1, 31, [this](int v) { setMonthDay(v); });
//   row->setObjectName(u"duty-monthday-stepper"_s);
//
// The buttons are keyed "duty-stepper-minus" and "duty-stepper-plus". UI thread only.
#pragma once

#include "app/core/motion/pressable.h"
#include "app/core/ui/common/tap_target.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;

// One 44 × 44 button of the stepper; without an action its icon is dimmed and it does nothing.
class DutyStepperButton : public TapTarget {
  Q_OBJECT

 public:
  DutyStepperButton(char32_t icon, QWidget* parent = nullptr);
  void setAction(std::function<void()> action);
  bool hasAction() const { return hasOnTap(); }
  QSize sizeHint() const override { return QSize(44, 44); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  Pressable press_;
};

class DutyStepperRow : public QWidget {
  Q_OBJECT

 public:
  DutyStepperRow(QString label, int value, int minimum, int maximum, std::function<void(int)> onChanged,
                 QWidget* parent = nullptr);

  int value() const { return value_; }
  DutyStepperButton* minusButton() const { return minus_; }
  DutyStepperButton* plusButton() const { return plus_; }

 private:
  int value_;
  DutyStepperButton* minus_ = nullptr;
  DutyStepperButton* plus_ = nullptr;
};

}  // namespace halvoren
