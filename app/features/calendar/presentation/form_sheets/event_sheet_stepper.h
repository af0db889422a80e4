// EventSheetStepper: minus, the value (bold, centred, at least 28 px wide) and plus, for a whole number
// between a minimum and a maximum. A button reports value − 1 or value + 1 and changes nothing itself: the
// owner shows the value it accepts. The minus button is off at the minimum, the plus button at the maximum.
//
//   auto* weeks = new EventSheetStepper(state.customWeeks, 2, 52,
//                                       [controller](int n) { controller->setCustomWeeks(n); },
//                                       u"calendar-repeat-interval-dec"_s, u"calendar-repeat-interval-inc"_s);
//
// Each button is a 44 px target with a 30 px circle. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class TapTarget;

class EventSheetStepper : public QWidget {
  Q_OBJECT

 public:
  EventSheetStepper(int value, int minimum, int maximum, std::function<void(int)> onChanged,
                    const QString& decrementKey, const QString& incrementKey, QWidget* parent = nullptr);

  int value() const { return value_; }
  void setValue(int value);
  TapTarget* decrementButton() const { return minus_; }
  TapTarget* incrementButton() const { return plus_; }

 private:
  void sync();

  int value_;
  int minimum_;
  int maximum_;
  std::function<void(int)> onChanged_;
  TapTarget* minus_ = nullptr;
  TapTarget* plus_ = nullptr;
  KitLabel* label_ = nullptr;
};

}  // namespace halvoren
