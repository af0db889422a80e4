// OtpBox: one digit box of the one-time code field: empty, filled with its digit, focused (a blinking cursor)
// or in error (its digit, or nothing, in red with a red border).
//
//   auto* box = new OtpBox(this);
//   box->setState(OtpBoxState::filled, u"4"_s);
//
// UI thread only. The cursor blinks on the widget's clock (widget_clock.h) while the box is focused and
// shown.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

enum class OtpBoxState { empty, filled, focused, error };

class OtpBox : public QWidget {
  Q_OBJECT

 public:
  explicit OtpBox(QWidget* parent = nullptr);

  void setState(OtpBoxState state, std::optional<QString> digit);
  OtpBoxState state() const { return state_; }
  std::optional<QString> digit() const { return digit_; }
  // The cursor's opacity now: it runs from 0 to 1 in 500 ms and back in 500 ms, starting invisible.
  double cursorOpacity() const;

  QSize sizeHint() const override { return QSize(48, 52); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void syncBlink();

  OtpBoxState state_ = OtpBoxState::empty;
  std::optional<QString> digit_;
  foundation::Timer blink_;
  foundation::Duration blinkStart_{0};
};

}  // namespace halvoren
