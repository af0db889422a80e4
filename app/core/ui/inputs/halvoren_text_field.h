// HalvorenTextField: the labelled input of every form: a rounded plate whose label rests over the empty field
// and floats up when it is focused or filled, an optional prefix, the text, and a trailing slot with either a
// validation glyph or a show/hide toggle for passwords; under the plate an error line, a helper line and a
// character counter. It presents and forwards: validation, status and texts come from the screen.
//
//   TextEditingController name_;                                   // owned by the screen
//   auto* field = new HalvorenTextField(u"Username"_s, &name_, this);
//   field->setPrefixText(u"@"_s);
//   field->setMaxLength(32);
//   field->setShowCounter(true);
//   field->setOnChanged([this](const QString& text) { checkUsername(text); });
//   field->setStatus(TextFieldStatus::loading);
//   field->setErrorText(u"Too short"_s);                            // red border and error line
//
// Keys: "halvoren-text-field-plate", "halvoren-text-field-obscure-toggle", "halvoren-text-field-error",
// "halvoren-text-field-helper", "halvoren-text-field-counter"; the editor is input()->editor().
// UI thread only. The controller and a focus node passed in belong to the caller and must outlive the field;
// a node the field makes for itself dies with it. The label animation runs on the widget's clock.
#pragma once

#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/status_icon.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace halvoren {

class ClockAnimation;
class FocusNode;
class InputGlyphButton;
class KitLabel;
class TextEditingController;

// The kind of text a field takes; it decides the default capitalization and the input-method hints.
enum class KeyboardKind {
  text,
  multiline,
  number,
  phone,
  emailAddress,
  url,
  visiblePassword,
  name,
  datetime,
  streetAddress
};
enum class TextCapitalization { none, sentences, words, characters };

// What a field's length limit and counter count: user-perceived characters, or UTF-16 code units where the
// limit must match a rule (or a server) that counts those, so that the counter never shows room the rule
// does not give.
enum class TextLengthUnit { graphemes, utf16CodeUnits };

// The capitalization a field uses when none is given.
TextCapitalization defaultCapitalization(std::optional<KeyboardKind> keyboard, bool obscureText,
                                         bool showObscureToggle);

class HalvorenTextField : public QWidget {
  Q_OBJECT

 public:
  HalvorenTextField(QString label, TextEditingController* controller, QWidget* parent = nullptr);
  ~HalvorenTextField() override;

  void setLabel(const QString& label);
  void setController(TextEditingController* controller);
  // A caller's focus node; null gives the field a node of its own.
  void setFocusNode(FocusNode* focusNode);
  void setHint(const QString& hint);
  void setKeyboardType(std::optional<KeyboardKind> keyboard);
  void setTextCapitalization(std::optional<TextCapitalization> capitalization);
  void setOnChanged(std::function<void(const QString&)> onChanged);
  void setOnSubmitted(std::function<void(const QString&)> onSubmitted);
  void setErrorText(std::optional<QString> errorText);
  void setHelperText(std::optional<QString> helperText);
  void setPrefixText(std::optional<QString> prefixText);
  void setStatus(TextFieldStatus status);
  // The starting hidden state; once the user used the toggle, later calls do not reset it.
  void setObscureText(bool obscureText);
  void setShowObscureToggle(bool show);
  void setPasswordLabels(QString showLabel, QString hideLabel);
  void setAutofocus(bool autofocus) { autofocus_ = autofocus; }
  void setAutofillHints(QStringList hints) { autofillHints_ = std::move(hints); }
  void setEnableSuggestions(bool enable);
  void setAutocorrect(bool autocorrect);
  void setInputFormatters(QList<InputFormatter> formatters);
  void setMaxLength(std::optional<int> maxLength);
  // Above 1 makes the field multi-line.
  void setMaxLines(int maxLines);
  void setMinLines(std::optional<int> minLines);
  void setShowCounter(bool show);
  // Graphemes unless told otherwise; the limit and the counter always count the same unit.
  void setLengthUnit(TextLengthUnit unit);
  // The length of `text` in the field's unit.
  int textLength(const QString& text) const;

  QString label() const { return label_; }
  TextEditingController* controller() const { return controller_; }
  FocusNode* focusNode() const;
  KitTextInput* input() const { return input_; }
  bool isObscured() const { return obscured_; }
  bool isMultiLine() const { return maxLines_ > 1; }
  TextCapitalization textCapitalization() const;
  QStringList autofillHints() const { return autofillHints_; }
  // 0 at rest, 1 floated.
  double labelProgress() const;
  bool labelShouldFloat() const;
  QString counterText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class TextFieldPlate;

  void buildInput();
  void applyFormatters();
  void applyInputLook();
  void applyHints();
  void reevaluateLabel();
  void syncTrailing();
  void syncBelow();
  void layoutChildren();
  void paintPlate(QPainter& painter, const QRectF& box);
  double verticalPadding() const;
  double floatedLabelLineHeight() const;
  // The editor's left and right edges inside a plate of that width.
  std::pair<double, double> inputSpan(double width) const;
  // The editor's height when the field is that wide: a multi-line text wraps at the editor's width.
  double inputHeight(double width) const;
  double plateHeight(double width) const;
  double belowHeight(double width) const;

  QString label_;
  TextEditingController* controller_;
  std::unique_ptr<FocusNode> ownFocusNode_;
  FocusNode* callerFocusNode_ = nullptr;
  QWidget* plate_;
  KitTextInput* input_ = nullptr;
  StatusIcon* status_;
  InputGlyphButton* toggle_;
  StatusIcon* errorGlyph_;
  KitLabel* error_;
  KitLabel* helper_;
  KitLabel* counter_;
  std::unique_ptr<ClockAnimation> labelAnimation_;
  double restingValue_ = 0;

  QString hint_;
  std::optional<KeyboardKind> keyboard_;
  std::optional<TextCapitalization> capitalization_;
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onSubmitted_;
  std::optional<QString> errorText_;
  std::optional<QString> helperText_;
  std::optional<QString> prefixText_;
  bool obscureText_ = false;
  bool obscured_ = false;
  bool toggled_ = false;
  bool showObscureToggle_ = false;
  QString showPasswordLabel_;
  QString hidePasswordLabel_;
  bool autofocus_ = false;
  bool shownOnce_ = false;
  QStringList autofillHints_;
  bool enableSuggestions_ = true;
  bool autocorrect_ = true;
  QList<InputFormatter> formatters_;
  std::optional<int> maxLength_;
  int maxLines_ = 1;
  std::optional<int> minLines_;
  bool showCounter_ = false;
  TextLengthUnit lengthUnit_ = TextLengthUnit::graphemes;
};

}  // namespace halvoren
