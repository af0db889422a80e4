// TaskCompactSwitch: the on/off switch of the task forms, drawn small enough for a 30 px box; a tap reports
// the opposite value and the screen sets the new value back. taskSwitchRow builds the form row around one:
// a title over a smaller secondary subtitle, the switch at the end; a tap anywhere on the row toggles too.
//
//   auto* row = taskSwitchRow(u"task-editor-confidential"_s, s.taskEditorConfidential(),
//                             s.taskEditorConfidentialSubtitle(), form.isConfidential,
//                             [this](bool on) { setConfidential(on); }, card);
//
// Without a callback the switch is dimmed and does nothing. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class HalvorenFormRow;

class TaskCompactSwitch : public TapTarget {
  Q_OBJECT

 public:
  explicit TaskCompactSwitch(QWidget* parent = nullptr);

  void setValue(bool value);
  bool value() const { return value_; }
  void setOnChanged(std::function<void(bool)> onChanged);

  QSize sizeHint() const override { return QSize(48, 30); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool value_ = false;
  std::function<void(bool)> onChanged_;
};

// The row keeps `key` as its object name; its switch is keyed `key` + "-switch".
HalvorenFormRow* taskSwitchRow(const QString& key, const QString& title, const QString& subtitle, bool value,
                               std::function<void(bool)> onChanged, QWidget* parent = nullptr);

}  // namespace halvoren
