// The details sheet of a context-choice option: its note, tags, description, the people behind it (picture,
// name, role and bio) and, for an option that cannot be chosen, why. Opened by the option's "Details" link,
// titled with the option's label, at 0.7 of the window's height; it returns nothing.
//
//   co_await showFormOptionDetailsSheet(this, option);
//
// Keys: "form-option-details-sheet" (the body), "form-option-person-<index>". UI thread only.
#pragma once

#include "app/features/forms/domain/form_field_option_view.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;

class FormOptionDetailsSheetBody : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kHeightFactor = 0.7;

  explicit FormOptionDetailsSheetBody(FormFieldOptionView option, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  FormFieldOptionView option_;
  KitLabel* reason_ = nullptr;
};

QCoro::Task<> showFormOptionDetailsSheet(QWidget* context, FormFieldOptionView option);

}  // namespace halvoren
