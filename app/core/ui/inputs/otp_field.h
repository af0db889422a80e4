// OtpField: the entry of a numeric one-time code: one box per digit drawn over a single hidden input that
// takes the keyboard and pasted text. The box after the last digit blinks a cursor while the field has focus;
// every box turns red while the screen reports a wrong code. The screen hears every change and, once per
// completion, the completed code.
//
//   TextEditingController code_;                             // owned by the screen; clear() restarts entry
//   auto* otp = new OtpField(&code_, this);                  // six digits
//   otp->setAutofocus(true);
//   otp->setOnCompleted([this](const QString& code) { verify(code); });
//   otp->setHasError(true);                                  // after the server refused the code
//   otp->setLabelledBy(title);                               // screen readers call it "SMS Code"
//
// Keys: "otp-field"; the boxes are "otp-box-0" … ; the input is input()->editor().
// UI thread only. The controller must outlive the field; the focus node is the field's own.
#pragma once

#include "app/core/ui/inputs/otp_box.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class FocusNode;
class KitLabel;
class KitTextInput;
class TextEditingController;

// The state of box `index` for a code of `digits` digits.
OtpBoxState otpBoxState(int index, int digits, bool hasError, bool focusedAndEnabled);

class OtpField : public QWidget {
  Q_OBJECT

 public:
  explicit OtpField(TextEditingController* controller, QWidget* parent = nullptr, int length = 6);
  ~OtpField() override;

  void setController(TextEditingController* controller);
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  void setOnCompleted(std::function<void(const QString&)> onCompleted) {
    onCompleted_ = std::move(onCompleted);
  }
  void setHasError(bool hasError);
  void setAutofocus(bool autofocus) { autofocus_ = autofocus; }
  // The visible label (the screen's title) that names the code's editor for screen readers.
  void setLabelledBy(KitLabel* label);

  int length() const { return length_; }
  FocusNode* focusNode() const { return focusNode_.get(); }
  KitTextInput* input() const { return input_; }
  OtpBox* box(int index) const { return boxes_.value(index); }

  QSize sizeHint() const override { return QSize(338, 52); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void textChanged();
  void syncBoxes();

  TextEditingController* controller_;
  int length_;
  std::unique_ptr<FocusNode> focusNode_;
  QList<OtpBox*> boxes_;
  KitTextInput* input_;
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onCompleted_;
  bool hasError_ = false;
  bool autofocus_ = false;
  bool shownOnce_ = false;
  int previousLength_ = 0;
  QString lastText_;
};

}  // namespace halvoren
