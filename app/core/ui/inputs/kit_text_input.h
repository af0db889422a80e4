// KitTextInput: the bare editor inside the kit's fields: no frame and no fill of its own, text and hint in
// kit styles and palette colours, bound to a TextEditingController (the text) and a FocusNode (the keyboard).
//
// The fields around it paint the plate, label and glyphs; this widget only edits. User edits pass through the
// formatters in order before they reach the controller; changes made through the controller are shown as they
// are (formatters apply to typing and pasting only).
//
//   auto* input = new KitTextInput(controller, focusNode, KitTextInput::Lines::single, this);
//   input->setTextStyle(TextStyles::body, [](const QWidget* w) { return colors(w).textPrimary; });
//   input->setHint(u"Search"_s, [](const QWidget* w) { return kitColors(w).labelTertiary; });
//   input->setOnChanged([](const QString& text) { … });     // user edits only
//
// UI thread only. The controller and focus node must outlive the input or be replaced before they die.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace halvoren {

class KitLabel;

// Turns a user edit (old value → proposed value) into the value to keep.
using InputFormatter =
    std::function<TextEditingValue(const TextEditingValue& oldValue, const TextEditingValue& newValue)>;

class KitTextInput : public QWidget {
  Q_OBJECT

 public:
  enum class Lines { single, multi };
  using ColorOf = std::function<QColor(const QWidget*)>;

  KitTextInput(TextEditingController* controller, FocusNode* focusNode, Lines lines,
               QWidget* parent = nullptr);
  ~KitTextInput() override;

  void setController(TextEditingController* controller);
  void setFocusNode(FocusNode* focusNode);
  TextEditingController* controller() const { return controller_; }
  FocusNode* focusNode() const { return focusNode_; }

  void setTextStyle(TextStyle style, ColorOf color);
  void setHint(QString hint, ColorOf color);
  QString hint() const { return hint_; }
  // What screen readers call the editor: the field's label, else the visible label it stands under (its text
  // as it changes, without a closing colon), else its hint; a prefix the field shows before the text (a
  // dialling code) follows the name. An editor named by a label is described by its hint.
  void setAccessibleLabel(QString label);
  void setLabelledBy(KitLabel* label);
  void setAccessiblePrefix(QString prefix);
  // The error the field shows under it: read as the editor's description in place of the hint, so the member
  // hears why when the keyboard lands on a field in error.
  void setAccessibleError(std::optional<QString> error);
  void setHintVisible(bool visible);
  // Characters drawn as "•" while obscured.
  void setObscured(bool obscured);
  void setFormatters(QList<InputFormatter> formatters);
  // Multi-line editors grow from minLines to maxLines lines, then scroll.
  void setLineRange(int minLines, int maxLines);
  // A hidden editor draws nothing at all (the code field draws its boxes over it).
  void setInvisible(bool invisible);
  void setReadOnly(bool readOnly);

  // Every user edit (after the formatters), and the action key (Return in a single-line editor).
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  void setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
    onSubmitted_ = std::move(onSubmitted);
  }

  // The underlying editor (tests type into it; exactly one of them exists).
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* textEdit() const { return multi_; }
  QWidget* editor() const;

  // The height of one line of text in the current style.
  double lineHeight() const;

  // A multi-line editor is as tall as its text wraps at that width, within its line range; the size hint
  // takes the input's current width.
  bool hasHeightForWidth() const override { return multi_ != nullptr; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Lines the multi-line editor's text takes at that width, at most maxLines.
  int wrappedLines(int width) const;
  void userEdited(TextEditingValue proposed);
  void showControllerValue();
  void applyLook();
  void syncSpokenName();
  TextEditingValue editorValue() const;
  void setEditorValue(const TextEditingValue& value);

  QPointer<TextEditingController> controller_;
  QPointer<FocusNode> focusNode_;
  QMetaObject::Connection controllerConnection_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  TextStyle style_ = TextStyles::body;
  ColorOf color_;
  QString hint_;
  QString accessibleLabel_;
  std::optional<QString> accessibleError_;
  QPointer<KitLabel> labelledBy_;
  QMetaObject::Connection labelConnection_;
  QString accessiblePrefix_;
  ColorOf hintColor_;
  bool hintVisible_ = true;
  bool invisible_ = false;
  int minLines_ = 1;
  int maxLines_ = 1;
  QList<InputFormatter> formatters_;
  std::function<void(const QString&)> onChanged_;
  std::function<void(const QString&)> onSubmitted_;
  bool syncing_ = false;
};

}  // namespace halvoren
