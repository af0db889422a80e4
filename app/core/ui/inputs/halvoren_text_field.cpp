#include "app/core/ui/inputs/halvoren_text_field.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/input_icons.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/utils/graphemes.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace std::chrono_literals;

namespace halvoren {

namespace {

constexpr double kTextFieldMinHeight = 52;
constexpr double kTextFieldRadius = 26;
constexpr double kTextFieldPadX = 16;
constexpr double kTextFieldPadY = 8;
constexpr double kPrefixGap = 6;
constexpr double kTrailingGap = 8;
constexpr double kSlot = 20;
constexpr double kToggleInk = 22;
constexpr double kTextFieldBorder = 1.5;
constexpr double kShift = 14;
constexpr double kBelowGap = 6;
constexpr double kBelowPadX = 4;
constexpr double kErrorGlyph = 14;
constexpr double kErrorGlyphGap = 6;
constexpr double kCounterGap = 8;
constexpr double kFloatedLineFactor = 1.3333;
constexpr TextStyle kRestingLabel{17, QFont::Normal, -0.43};
constexpr TextStyle kFloatedLabel{12, QFont::Normal, 0};

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// The plate paints itself through the field, which holds all the state it shows.
class TextFieldPlate : public QWidget {
 public:
  explicit TextFieldPlate(HalvorenTextField* field) : QWidget(field), field_(field) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    field_->paintPlate(p, QRectF(rect()));
  }
  void mousePressEvent(QMouseEvent*) override {
    if (field_->isEnabled()) field_->focusNode()->requestFocus();
  }

 private:
  HalvorenTextField* field_;
};

TextCapitalization defaultCapitalization(std::optional<KeyboardKind> keyboard, bool obscureText,
                                         bool showObscureToggle) {
  if (obscureText || showObscureToggle) return TextCapitalization::none;
  if (!keyboard) return TextCapitalization::sentences;
  switch (*keyboard) {
    case KeyboardKind::text:
    case KeyboardKind::multiline:
    case KeyboardKind::streetAddress:
      return TextCapitalization::sentences;
    case KeyboardKind::name:
      return TextCapitalization::words;
    default:
      return TextCapitalization::none;
  }
}

HalvorenTextField::HalvorenTextField(QString label, TextEditingController* controller, QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      controller_(controller),
      ownFocusNode_(std::make_unique<FocusNode>()),
      plate_(new TextFieldPlate(this)),
      status_(new StatusIcon(plate_, kSlot)),
      toggle_(new InputGlyphButton(InputIcons::eye, IconStyle::regular, kSlot, plate_)),
      errorGlyph_(new StatusIcon(this, kErrorGlyph)),
      error_(new KitLabel(
          QString(), TextStyles::caption, [](const QWidget* w) { return colors(w).error; }, this)),
      helper_(new KitLabel(
          QString(), TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; },
          this)),
      counter_(new KitLabel(
          QString(), TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; },
          this)) {
  setObjectName(QStringLiteral("halvoren-text-field"));
  setAccessibleName(label_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  plate_->setObjectName(QStringLiteral("halvoren-text-field-plate"));
  plate_->setAccessibleName(label_);
  setKitShadow(plate_, KitShadow{QColor(0, 0, 0, 10), {0, 2}, 4});
  toggle_->setObjectName(QStringLiteral("halvoren-text-field-obscure-toggle"));
  toggle_->setInkRadius(kToggleInk);
  toggle_->setOnTap([this] {
    obscured_ = !obscured_;
    toggled_ = true;
    input_->setObscured(obscured_);
    applyHints();
    syncTrailing();
  });
  errorGlyph_->setStatus(TextFieldStatus::invalid);
  error_->setObjectName(QStringLiteral("halvoren-text-field-error"));
  helper_->setObjectName(QStringLiteral("halvoren-text-field-helper"));
  counter_->setObjectName(QStringLiteral("halvoren-text-field-counter"));
  error_->setMaxLines(0);
  // Heard as it shows and as it changes, wherever the keyboard is.
  error_->setLive(true);
  helper_->setMaxLines(0);
  connect(ownFocusNode_.get(), &FocusNode::focusChanged, this, &HalvorenTextField::reevaluateLabel);
  buildInput();
  if (controller_)
    connect(controller_, &TextEditingController::changed, this, &HalvorenTextField::reevaluateLabel);
  // The label of a field that starts filled stands floated from the first frame.
  restingValue_ = labelShouldFloat() ? 1.0 : 0.0;
  syncTrailing();
  syncBelow();
}

HalvorenTextField::~HalvorenTextField() {
  // The input leaves its focus node when it dies; it must go before a node this field owns. The field no
  // longer follows its focus then: a focused field that goes with its screen would read a controller the
  // screen has already destroyed.
  controller_ = nullptr;
  delete std::exchange(input_, nullptr);
}

void HalvorenTextField::buildInput() {
  delete input_;
  input_ = new KitTextInput(controller_, focusNode(),
                            maxLines_ > 1 ? KitTextInput::Lines::multi : KitTextInput::Lines::single, plate_);
  input_->setOnChanged([this](const QString& text) {
    if (onChanged_) onChanged_(text);
  });
  input_->setOnSubmitted([this](const QString& text) {
    if (onSubmitted_) onSubmitted_(text);
  });
  input_->setObscured(obscured_);
  if (maxLines_ > 1) input_->setLineRange(minLines_.value_or(1), maxLines_);
  applyFormatters();
  applyInputLook();
  applyHints();
  input_->setAccessibleLabel(label_);
  input_->setAccessibleError(errorText_);
  input_->show();
  // The eye is made before the editor (and made again after it when the field changes its lines): it follows
  // the editor in the Tab order, as it is drawn after the text, so that the field is heard before its eye.
  toggle_->raise();
  takeTabChainPlace(toggle_);
  layoutChildren();
}

FocusNode* HalvorenTextField::focusNode() const {
  return callerFocusNode_ ? callerFocusNode_ : ownFocusNode_.get();
}

void HalvorenTextField::setLabel(const QString& label) {
  label_ = label;
  setAccessibleName(label);
  plate_->setAccessibleName(label);
  if (input_) input_->setAccessibleLabel(label);
  plate_->update();
}

void HalvorenTextField::setController(TextEditingController* controller) {
  if (controller == controller_) return;
  if (controller_) disconnect(controller_, nullptr, this, nullptr);
  controller_ = controller;
  if (controller_)
    connect(controller_, &TextEditingController::changed, this, &HalvorenTextField::reevaluateLabel);
  input_->setController(controller_);
  reevaluateLabel();
}

void HalvorenTextField::setFocusNode(FocusNode* focusNode) {
  FocusNode* old = this->focusNode();
  disconnect(old, nullptr, this, nullptr);
  callerFocusNode_ = focusNode;
  if (!callerFocusNode_) {
    // Back to a node of its own: a fresh one, as the previous own node may still be focused.
    input_->setFocusNode(nullptr);
    ownFocusNode_ = std::make_unique<FocusNode>();
  }
  input_->setFocusNode(this->focusNode());
  connect(this->focusNode(), &FocusNode::focusChanged, this, &HalvorenTextField::reevaluateLabel);
  reevaluateLabel();
}

void HalvorenTextField::setHint(const QString& hint) {
  hint_ = hint;
  applyInputLook();
}

void HalvorenTextField::setKeyboardType(std::optional<KeyboardKind> keyboard) {
  keyboard_ = keyboard;
  applyHints();
}

void HalvorenTextField::setTextCapitalization(std::optional<TextCapitalization> capitalization) {
  capitalization_ = capitalization;
  applyHints();
}

TextCapitalization HalvorenTextField::textCapitalization() const {
  return capitalization_.value_or(defaultCapitalization(keyboard_, obscureText_, showObscureToggle_));
}

void HalvorenTextField::setOnChanged(std::function<void(const QString&)> onChanged) {
  onChanged_ = std::move(onChanged);
}

void HalvorenTextField::setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
  onSubmitted_ = std::move(onSubmitted);
}

void HalvorenTextField::setErrorText(std::optional<QString> errorText) {
  errorText_ = std::move(errorText);
  syncBelow();
  plate_->update();
}

void HalvorenTextField::setHelperText(std::optional<QString> helperText) {
  helperText_ = std::move(helperText);
  syncBelow();
}

void HalvorenTextField::setPrefixText(std::optional<QString> prefixText) {
  prefixText_ = std::move(prefixText);
  layoutChildren();
  plate_->update();
}

void HalvorenTextField::setStatus(TextFieldStatus status) { status_->setStatus(status); }

void HalvorenTextField::setObscureText(bool obscureText) {
  obscureText_ = obscureText;
  // The parameter sets the starting state; once the toggle was used, the user's choice stays.
  if (!toggled_) {
    obscured_ = obscureText;
    input_->setObscured(obscured_);
  }
  applyHints();
  syncTrailing();
}

void HalvorenTextField::setShowObscureToggle(bool show) {
  showObscureToggle_ = show;
  applyHints();
  syncTrailing();
}

void HalvorenTextField::setPasswordLabels(QString showLabel, QString hideLabel) {
  showPasswordLabel_ = std::move(showLabel);
  hidePasswordLabel_ = std::move(hideLabel);
  syncTrailing();
}

void HalvorenTextField::setEnableSuggestions(bool enable) {
  enableSuggestions_ = enable;
  applyHints();
}

void HalvorenTextField::setAutocorrect(bool autocorrect) {
  autocorrect_ = autocorrect;
  applyHints();
}

void HalvorenTextField::setInputFormatters(QList<InputFormatter> formatters) {
  formatters_ = std::move(formatters);
  applyFormatters();
}

void HalvorenTextField::setMaxLength(std::optional<int> maxLength) {
  maxLength_ = maxLength;
  applyFormatters();
  syncBelow();
}

void HalvorenTextField::setMaxLines(int maxLines) {
  const bool wasMulti = maxLines_ > 1;
  maxLines_ = std::max(1, maxLines);
  if (wasMulti != (maxLines_ > 1)) {
    buildInput();
  } else if (maxLines_ > 1) {
    input_->setLineRange(minLines_.value_or(1), maxLines_);
  }
  applyHints();
  updateGeometry();
  layoutChildren();
}

void HalvorenTextField::setMinLines(std::optional<int> minLines) {
  minLines_ = minLines;
  if (maxLines_ > 1) input_->setLineRange(minLines_.value_or(1), maxLines_);
  updateGeometry();
  layoutChildren();
}

void HalvorenTextField::setShowCounter(bool show) {
  showCounter_ = show;
  syncBelow();
}

void HalvorenTextField::setLengthUnit(TextLengthUnit unit) {
  lengthUnit_ = unit;
  applyFormatters();
  syncBelow();
}

int HalvorenTextField::textLength(const QString& text) const {
  return lengthUnit_ == TextLengthUnit::utf16CodeUnits ? static_cast<int>(text.size()) : graphemeCount(text);
}

void HalvorenTextField::applyFormatters() {
  QList<InputFormatter> all = formatters_;
  if (maxLength_) {
    // The limit counts what the counter counts; an edit past it keeps what fits.
    const int limit = *maxLength_;
    const TextLengthUnit unit = lengthUnit_;
    const auto length = [unit](const QString& text) {
      return unit == TextLengthUnit::utf16CodeUnits ? static_cast<int>(text.size()) : graphemeCount(text);
    };
    all.append([limit, unit, length](const TextEditingValue& oldValue, const TextEditingValue& newValue) {
      if (length(newValue.text) <= limit) return newValue;
      if (length(oldValue.text) >= limit) return oldValue;
      const QString cut = unit == TextLengthUnit::utf16CodeUnits ? truncateToUtf16Units(newValue.text, limit)
                                                                 : truncateToGraphemes(newValue.text, limit);
      return TextEditingValue{cut, std::min(newValue.cursor, static_cast<int>(cut.size()))};
    });
  }
  input_->setFormatters(std::move(all));
}

void HalvorenTextField::applyInputLook() {
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) {
    return w->isEnabled() ? colors(w).textPrimary : kitColors(w).labelTertiary;
  });
  input_->setHint(hint_, [](const QWidget* w) { return kitColors(w).labelTertiary; });
  input_->setHintVisible(labelShouldFloat());
}

void HalvorenTextField::applyHints() {
  Qt::InputMethodHints hints;
  if (keyboard_) {
    switch (*keyboard_) {
      case KeyboardKind::number:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
      case KeyboardKind::phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
      case KeyboardKind::emailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
      case KeyboardKind::url:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
      case KeyboardKind::datetime:
        hints |= Qt::ImhDate | Qt::ImhTime;
        break;
      case KeyboardKind::visiblePassword:
        hints |= Qt::ImhSensitiveData;
        break;
      default:
        break;
    }
  } else if (maxLines_ > 1) {
    hints |= Qt::ImhMultiLine;
  }
  if (textCapitalization() == TextCapitalization::none) hints |= Qt::ImhNoAutoUppercase;
  if (textCapitalization() == TextCapitalization::characters) hints |= Qt::ImhPreferUppercase;
  if (obscured_) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
  if (!enableSuggestions_ || !autocorrect_) hints |= Qt::ImhNoPredictiveText;
  input_->editor()->setInputMethodHints(hints);
}

bool HalvorenTextField::labelShouldFloat() const {
  return focusNode()->hasFocus() || (controller_ && !controller_->text().isEmpty());
}

double HalvorenTextField::labelProgress() const {
  return labelAnimation_ ? labelAnimation_->value() : restingValue_;
}

void HalvorenTextField::reevaluateLabel() {
  if (!input_) return;  // on its way out
  const bool floats = labelShouldFloat();
  input_->setHintVisible(floats);
  const double target = floats ? 1.0 : 0.0;
  if (!labelAnimation_) {
    if (restingValue_ == target) {
      syncBelow();
      return;
    }
    labelAnimation_ = std::make_unique<ClockAnimation>(clockOf(this), 220ms);
    labelAnimation_->setCurves(easeOutCubic, easeOutCubic);
    labelAnimation_->setOnTick([this] { plate_->update(); });
    labelAnimation_->setValue(restingValue_);
  }
  if (floats) {
    if (labelAnimation_->value() < 1.0) labelAnimation_->forward();
  } else if (labelAnimation_->value() > 0.0) {
    labelAnimation_->reverse();
  }
  syncBelow();
  plate_->update();
}

void HalvorenTextField::syncTrailing() {
  toggle_->setVisible(showObscureToggle_);
  toggle_->setGlyph(obscured_ ? InputIcons::eye : InputIcons::eyeSlash);
  toggle_->setAccessibleName(obscured_ ? showPasswordLabel_ : hidePasswordLabel_);
  status_->setVisible(!showObscureToggle_);
}

QString HalvorenTextField::counterText() const {
  if (!showCounter_ || !maxLength_) return {};
  const int used = controller_ ? textLength(controller_->text()) : 0;
  return QStringLiteral("%1 / %2").arg(used).arg(*maxLength_);
}

void HalvorenTextField::syncBelow() {
  const bool hasError = errorText_.has_value();
  error_->setText(errorText_.value_or(QString()));
  if (input_) input_->setAccessibleError(errorText_);
  helper_->setText(helperText_.value_or(QString()));
  counter_->setText(counterText());
  error_->setVisible(hasError);
  errorGlyph_->setVisible(hasError);
  helper_->setVisible(!hasError && helperText_.has_value());
  counter_->setVisible(!counterText().isEmpty());
  updateGeometry();
  layoutChildren();
}

double HalvorenTextField::floatedLabelLineHeight() const {
  return kFloatedLabel.size * themeOf(this)->textScale * kFloatedLineFactor;
}

double HalvorenTextField::verticalPadding() const {
  return maxLines_ > 1 ? floatedLabelLineHeight() : kTextFieldPadY;
}

std::pair<double, double> HalvorenTextField::inputSpan(double width) const {
  double left = kTextFieldPadX;
  if (prefixText_) left += textWidth(*prefixText_, kitFont(this, TextStyles::body)) + kPrefixGap;
  const double right = width - kTextFieldPadX - kSlot - kTrailingGap;
  return {left, std::max(left, right)};
}

double HalvorenTextField::inputHeight(double width) const {
  if (maxLines_ <= 1) return input_->sizeHint().height();
  const auto [left, right] = inputSpan(width);
  // Rounded as the editor's geometry will be.
  return input_->heightForWidth(qRound(right) - qRound(left));
}

double HalvorenTextField::plateHeight(double width) const {
  return std::max(kTextFieldMinHeight, inputHeight(width) + 2 * verticalPadding());
}

double HalvorenTextField::belowHeight(double width) const {
  const bool hasError = errorText_.has_value();
  const bool counter = !counterText().isEmpty();
  if (!hasError && !helperText_ && !counter) return 0;
  const double inner = std::max(1.0, width - 2 * kBelowPadX);
  double line = QFontMetricsF(kitFont(this, TextStyles::caption)).height();
  if (hasError)
    line = std::max(line, static_cast<double>(error_->heightForWidth(static_cast<int>(inner))));
  else if (helperText_)
    line = std::max(line, static_cast<double>(helper_->heightForWidth(static_cast<int>(inner))));
  return kBelowGap + line;
}

int HalvorenTextField::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(plateHeight(width) + belowHeight(width)));
}

QSize HalvorenTextField::sizeHint() const { return QSize(343, heightForWidth(343)); }

QSize HalvorenTextField::minimumSizeHint() const { return QSize(120, heightForWidth(120)); }

void HalvorenTextField::resizeEvent(QResizeEvent*) { layoutChildren(); }

void HalvorenTextField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (autofocus_) focusNode()->requestFocus();
}

void HalvorenTextField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) plate_->update();
  QWidget::changeEvent(event);
}

void HalvorenTextField::layoutChildren() {
  if (!input_) return;
  const double plateH = plateHeight(width());
  plate_->setGeometry(0, 0, width(), static_cast<int>(std::ceil(plateH)));
  const double padY = verticalPadding();
  const QRectF content = QRectF(0, 0, width(), plateH).adjusted(kTextFieldPadX, padY, -kTextFieldPadX, -padY);
  const bool multi = maxLines_ > 1;
  // Trailing slot.
  const double slotTop = multi ? content.top() : content.center().y() - kSlot / 2;
  const QRect slot = QRectF(content.right() - kSlot, slotTop, kSlot, kSlot).toRect();
  status_->setGeometry(slot);
  toggle_->setGeometry(slot);
  const auto [left, right] = inputSpan(width());
  const double inputH = inputHeight(width());
  const double inputTop = multi ? content.top() : content.center().y() - inputH / 2;
  input_->setGeometry(QRectF(left, inputTop, std::max(0.0, right - left), inputH).toRect());

  // Under the plate.
  const double belowTop = plateH + kBelowGap;
  const QRectF row(kBelowPadX, belowTop, std::max(0.0, width() - 2 * kBelowPadX), height() - belowTop);
  double textRight = row.right();
  if (counter_->isVisibleTo(this)) {
    const double w = counter_->naturalWidth();
    counter_->setGeometry(
        QRectF(row.right() - w, row.top(), w, counter_->heightForWidth(static_cast<int>(w))).toRect());
    textRight -= w + kCounterGap;
  }
  if (errorText_) {
    const QFontMetricsF caption(kitFont(this, TextStyles::caption));
    errorGlyph_->setGeometry(
        QRectF(row.left(), row.top() + (caption.height() - kErrorGlyph) / 2 + 1, kErrorGlyph, kErrorGlyph)
            .toRect());
    const double textLeft = row.left() + kErrorGlyph + kErrorGlyphGap;
    const int w = static_cast<int>(std::max(0.0, textRight - textLeft));
    error_->setGeometry(QRectF(textLeft, row.top(), w, error_->heightForWidth(w)).toRect());
  } else {
    const int w = static_cast<int>(std::max(0.0, textRight - row.left()));
    helper_->setGeometry(QRectF(row.left(), row.top(), w, helper_->heightForWidth(w)).toRect());
  }
}

void HalvorenTextField::paintPlate(QPainter& p, const QRectF& box) {
  const auto c = colors(this);
  const auto k = kitColors(this);
  const bool enabled = isEnabled();
  const auto shape = roundedRect(
      box.adjusted(kTextFieldBorder / 2, kTextFieldBorder / 2, -kTextFieldBorder / 2, -kTextFieldBorder / 2),
      kTextFieldRadius);
  p.fillPath(shape, enabled ? c.surface : k.fillTertiary);
  if (errorText_) {
    p.setPen(QPen(c.error, kTextFieldBorder));
    p.drawPath(shape);
  }
  const bool multi = maxLines_ > 1;
  const QRect inputBox = input_->geometry();
  if (prefixText_) {
    const QFont font = kitFont(this, TextStyles::body);
    const double lineH = QFontMetricsF(font).height();
    const double top = multi ? inputBox.top() : inputBox.center().y() - lineH / 2 + 0.5;
    drawText(p, QRectF(kTextFieldPadX, top, inputBox.left() - kTextFieldPadX, lineH), *prefixText_, font,
             k.labelSecondary, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignTop, .wrap = false});
  }
  // The label over the input: it moves up and shrinks as it floats.
  const double v = labelAnimation_ ? labelAnimation_->curvedValue() : restingValue_;
  const TextStyle style{lerp(kRestingLabel.size, kFloatedLabel.size, v), QFont::Normal,
                        lerp(kRestingLabel.letterSpacing, kFloatedLabel.letterSpacing, v)};
  const QFont font = kitFont(this, style);
  const double lineH = QFontMetricsF(font).height();
  const double shift = multi ? floatedLabelLineHeight() : kShift;
  const double restingTop = multi ? inputBox.top() : inputBox.center().y() + 0.5 - lineH / 2;
  const QColor floatedColor = errorText_ ? c.error : k.labelSecondary;
  drawText(p, QRectF(inputBox.left(), restingTop - shift * v, inputBox.width(), lineH), label_, font,
           lerpColor(k.labelTertiary, floatedColor, v),
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignTop, .wrap = false});
}

}  // namespace halvoren
