#include "app/features/forms/presentation/fill/form_discard_prompt.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/l10n/forms_fill_strings.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<bool> confirmDiscardAnswers(QPointer<QWidget> context) {
  if (!context) co_return false;
  const FormsFillStrings t = FormsFillStrings::of(context);
  auto discard = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = true;
  options.primaryKey = u"form-fill-discard"_s;
  options.secondaryLabel = t.formFillDiscardStay();
  options.onPrimary = [discard](QWidget* dialog) {
    *discard = true;
    closeModal(dialog);
  };
  co_await showHalvorenDialog(context, Icons::warning, t.formFillDiscardTitle(), t.formFillDiscardMessage(),
                              t.formFillDiscardConfirm(), options);
  co_return *discard;
}

}  // namespace halvoren
