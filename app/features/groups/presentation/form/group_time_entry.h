// GroupTimeEntry: the time-of-day chooser of the group form's sheets: a field that takes a typed "19:00"
// and an hour and a minute wheel that follow it. Up and Down in the field step the time by a minute,
// Page Up and Page Down by an hour; the wheels turn with the mouse, a drag or the arrow keys. Enter in the
// field, or Done, chooses the time shown.
//
//   auto* entry = new GroupTimeEntry(19 * 60, u"Done"_s, u"HH:MM"_s, sheet);
//   entry->setOnDone([entry](int minutes) { closeHalvorenSheet(entry, minutes); });
//
// Keys: "group-form-time-field", "group-form-time-hour", "group-form-time-minute", "group-form-time-done".
// While the field holds no readable time Done does nothing. UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class HalvorenTextField;
class PrimaryButton;
class WheelColumn;

class GroupTimeEntry : public QWidget {
  Q_OBJECT

 public:
  GroupTimeEntry(int initialMinutes, const QString& doneLabel, const QString& hint,
                 QWidget* parent = nullptr);
  ~GroupTimeEntry() override;

  void setOnDone(std::function<void(int minutes)> onDone) { onDone_ = std::move(onDone); }
  // Minutes since midnight of the last readable time.
  int minutes() const { return minutes_; }
  bool hasReadableText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(int minutes);
  void textChanged();
  void wheelTurned();
  void finish();

  TextEditingController text_;
  HalvorenTextField* field_ = nullptr;
  WheelColumn* hours_ = nullptr;
  WheelColumn* minuteWheel_ = nullptr;
  PrimaryButton* done_ = nullptr;
  int minutes_ = 0;
  std::function<void(int)> onDone_;
};

}  // namespace halvoren
