// The "Church link" sheet of the entry screens: a visitor pastes the link a church shared, or types just its
// address, and the sheet completes with the in-app location of that link, which the caller opens; with
// nothing when the sheet is closed. A text that is no product link keeps the sheet open with an error and
// asks the server nothing.
//
//   std::optional<QString> location = co_await showChurchLinkSheet(this);
//   if (alive && location) router->push(*location);
//
// Keys: "church-link-form", "church-link-field", "church-link-submit". White space never enters the field,
// so a pasted link with a trailing line break opens as the link. UI thread only.
#pragma once

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/task.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenTextField;
class PrimaryButton;

// Drops every white-space character of an edit, keeping the cursor where the remaining text puts it.
TextEditingValue withoutWhiteSpace(const TextEditingValue& oldValue, const TextEditingValue& newValue);

class ChurchLinkForm : public QWidget {
  Q_OBJECT

 public:
  explicit ChurchLinkForm(QWidget* parent = nullptr);

  HalvorenTextField* field() const { return field_; }
  PrimaryButton* submitButton() const { return submit_; }
  bool showsError() const { return showError_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void submit();
  void retranslate();
  void showErrorLine();

  TextEditingController text_;
  FocusNode focus_;
  HalvorenTextField* field_ = nullptr;
  PrimaryButton* submit_ = nullptr;
  class KitLabel* hint_ = nullptr;
  bool showError_ = false;
  bool focusRequested_ = false;
};

QCoro::Task<std::optional<QString>> showChurchLinkSheet(QWidget* context);

}  // namespace halvoren
