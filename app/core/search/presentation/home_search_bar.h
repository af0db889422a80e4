// HomeSearchBar: the rounded glass search field of the global search, with an optional Cancel pill — used by
// the app-wide search chrome and by the home shell's bottom search.
//
//   auto* bar = new HomeSearchBar(&text_, &focus_, this);
//   bar->setHint(texts.searchFieldHint());
//   bar->setCancel(texts.searchFieldCancel(), [this] { close(); });
//   bar->setAutofocus(true);                           // takes the focus after it is first shown
//
// Keys: "home-search-field" (the field), "home-search-input" (the editor), "home-search-clear" (shown while
// there is text), "home-search-cancel". The caller owns the controller and focus node, which must outlive
// the bar. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class FocusNode;
class InputGlyphButton;
class KitTextInput;
class TapTarget;
class TextEditingController;

class HomeSearchBar : public QWidget {
  Q_OBJECT

 public:
  HomeSearchBar(TextEditingController* controller, FocusNode* focusNode, QWidget* parent = nullptr);
  ~HomeSearchBar() override;

  void setHint(const QString& hint);
  // No callback: no Cancel pill.
  void setCancel(const QString& label, std::function<void()> onCancel);
  void setAutofocus(bool autofocus) { autofocus_ = autofocus; }

  KitTextInput* input() const { return input_; }
  TapTarget* cancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void syncClear();

  TextEditingController* controller_;
  FocusNode* focusNode_;
  KitTextInput* input_ = nullptr;
  InputGlyphButton* clear_ = nullptr;
  TapTarget* cancel_ = nullptr;
  bool autofocus_ = false;
  bool focusedOnce_ = false;
};

}  // namespace halvoren
