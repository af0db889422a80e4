// HalvorenSearchField: the standalone rounded search input of sheets and pickers: a search glyph, the input
// and, while there is text, a clear glyph that empties it. The caller owns the text and reacts to it; the
// field reports nothing by itself.
//
//   TextEditingController query_;                                   // a member of the picker
//   auto* search = new HalvorenSearchField(&query_, this);
//   search->setHint(HomeStrings::of(this).homeSearch());
//   connect(&query_, &TextEditingController::changed, this, [this] { refilter(); });
//
// Keys: the clear glyph is "halvoren-search-field-clear"; the editor is input()->editor().
// UI thread only. The controller (and a focus node passed in) must outlive the field.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class FocusNode;
class InputGlyphButton;
class KitTextInput;
class TextEditingController;

class HalvorenSearchField : public QWidget {
  Q_OBJECT

 public:
  explicit HalvorenSearchField(TextEditingController* controller, QWidget* parent = nullptr);
  ~HalvorenSearchField() override;

  // The focus node of the input; without one the field uses a node of its own.
  void setFocusNode(FocusNode* focusNode);
  void setHint(const QString& hint);
  // Takes the focus when first shown.
  void setAutofocus(bool autofocus) { autofocus_ = autofocus; }

  TextEditingController* controller() const { return controller_; }
  FocusNode* focusNode() const;
  KitTextInput* input() const { return input_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void textChanged();
  void layoutChildren();

  TextEditingController* controller_;
  std::unique_ptr<FocusNode> ownFocusNode_;
  KitTextInput* input_;
  InputGlyphButton* clear_;
  bool autofocus_ = false;
  bool shownOnce_ = false;
};

}  // namespace halvoren
