#include "app/core/ui/inputs/otp_field.h"

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kBoxWidth = 48;
constexpr double kBoxHeight = 52;

QString digitsOnly(const QString& text) {
  QString digits;
  for (QChar ch : text) {
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits.append(ch);
  }
  return digits;
}

}  // namespace

OtpBoxState otpBoxState(int index, int digits, bool hasError, bool focusedAndEnabled) {
  if (hasError) return OtpBoxState::error;
  if (index < digits) return OtpBoxState::filled;
  if (index > digits) return OtpBoxState::empty;
  return focusedAndEnabled ? OtpBoxState::focused : OtpBoxState::empty;
}

OtpField::OtpField(TextEditingController* controller, QWidget* parent, int length)
    : QWidget(parent),
      controller_(nullptr),
      length_(std::max(1, length)),
      focusNode_(std::make_unique<FocusNode>()) {
  setObjectName(QStringLiteral("otp-field"));
  for (int i = 0; i < length_; ++i) {
    auto* box = new OtpBox(this);
    box->setObjectName(QStringLiteral("otp-box-%1").arg(i));
    boxes_.append(box);
  }
  input_ = new KitTextInput(nullptr, focusNode_.get(), KitTextInput::Lines::single, this);
  input_->setInvisible(true);
  input_->editor()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  const int limit = length_;
  // Digits only (anything else is removed first), then cut to the code's length.
  input_->setFormatters({[limit](const TextEditingValue&, const TextEditingValue& proposed) {
    const QString digits = digitsOnly(proposed.text).left(limit);
    const int caretDigits = static_cast<int>(digitsOnly(proposed.text.left(proposed.cursor)).size());
    return TextEditingValue{digits, std::min(caretDigits, static_cast<int>(digits.size()))};
  }});
  input_->raise();
  connect(focusNode_.get(), &FocusNode::focusChanged, this, &OtpField::syncBoxes);
  setController(controller);
}

OtpField::~OtpField() {
  delete input_;
  input_ = nullptr;
}

void OtpField::setController(TextEditingController* controller) {
  if (controller_ == controller) return;
  if (controller_) disconnect(controller_, nullptr, this, nullptr);
  controller_ = controller;
  input_->setController(controller_);
  lastText_ = controller_ ? controller_->text() : QString();
  // A controller that already holds a full code completes again only after a digit was removed.
  previousLength_ = static_cast<int>(lastText_.size());
  if (controller_) connect(controller_, &TextEditingController::changed, this, &OtpField::textChanged);
  syncBoxes();
}

void OtpField::setLabelledBy(KitLabel* label) { input_->setLabelledBy(label); }

void OtpField::setHasError(bool hasError) {
  hasError_ = hasError;
  syncBoxes();
}

void OtpField::textChanged() {
  const QString text = controller_->text();
  if (text == lastText_) return;  // the caret moved, the text did not
  lastText_ = text;
  const int n = static_cast<int>(text.size());
  const bool completed = n == length_ && previousLength_ < length_;
  previousLength_ = n;
  syncBoxes();
  if (onChanged_) onChanged_(text);
  if (completed && onCompleted_) onCompleted_(text);
}

void OtpField::syncBoxes() {
  const QString text = controller_ ? controller_->text() : QString();
  const int n = static_cast<int>(text.size());
  const bool focused = focusNode_->hasFocus() && isEnabled();
  for (int i = 0; i < boxes_.size(); ++i) {
    const std::optional<QString> digit = i < n ? std::optional<QString>(text.mid(i, 1)) : std::nullopt;
    boxes_[i]->setState(otpBoxState(i, n, hasError_, focused), digit);
  }
}

void OtpField::resizeEvent(QResizeEvent*) {
  input_->setGeometry(rect());
  // Equal space between the boxes, none outside them.
  const double gap = length_ > 1 ? std::max(0.0, (width() - length_ * kBoxWidth) / (length_ - 1)) : 0;
  const double top = (height() - kBoxHeight) / 2;
  for (int i = 0; i < boxes_.size(); ++i) {
    boxes_[i]->setGeometry(QRectF(i * (kBoxWidth + gap), top, kBoxWidth, kBoxHeight).toRect());
  }
}

void OtpField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (autofocus_ && isEnabled()) focusNode_->requestFocus();
}

void OtpField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) syncBoxes();
  QWidget::changeEvent(event);
}

}  // namespace halvoren
