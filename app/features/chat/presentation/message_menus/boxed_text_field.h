// BoxedTextField: a borderless multi-line editor in a box with 16 px rounded corners, a hairline outline and
// the field fill, growing from minLines to maxLines while typing and scrolling beyond. The poll composer's
// fields and the answer sheet's field are BoxedTextFields.
//
//   auto* field = new BoxedTextField(&controller_, u"Ask a question"_s, this);
//   field->setLineRange(1, 3);
//   field->setMaxLength(4096);          // characters; the counter shows under the box
//
// UI thread only; the controller belongs to the caller and must outlive the field.
#pragma once

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class FocusNode;
class KitLabel;
class KitTextInput;
class TextEditingController;

class BoxedTextField : public QWidget {
  Q_OBJECT

 public:
  BoxedTextField(TextEditingController* controller, QString hint, QWidget* parent = nullptr);
  ~BoxedTextField() override;

  void setHint(const QString& hint);
  void setLineRange(int minLines, int maxLines);
  void setMaxLength(std::optional<int> maxLength);
  KitTextInput* input() const { return input_; }
  void focusEditor();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateCounter();

  TextEditingController* controller_;
  FocusNode* focus_;
  KitTextInput* input_;
  KitLabel* counter_ = nullptr;
  std::optional<int> maxLength_;
};

}  // namespace halvoren
