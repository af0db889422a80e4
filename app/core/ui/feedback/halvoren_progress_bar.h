// HalvorenProgressBar: a 5 px linear progress bar with rounded ends. A value is clamped to 0…1; no value
// shows the running (indeterminate) bar.
//
//   auto* bar = new HalvorenProgressBar(this);
//   bar->setValue(0.4);            // or std::nullopt while the size is unknown
//
// Without a name of its own it is read as what it measures: the text shown highest beside it (its status
// line, "Downloading 12 KB of 48 KB"), else the name of its screen.
//
// UI thread only. The running bar moves on the widget's clock while visible.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include "foundation/async/timer.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenProgressBar : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  explicit HalvorenProgressBar(QWidget* parent = nullptr);

  void setValue(std::optional<double> value);
  // The clamped value, or nothing for the running bar.
  std::optional<double> value() const { return value_; }

  QSize sizeHint() const override { return QSize(200, 5); }

  QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }
  QString accessibleText() const override;
  std::optional<AccessibleRange> accessibleValue() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updateTicker();

  std::optional<double> value_;
  foundation::Timer ticker_;
};

}  // namespace halvoren
