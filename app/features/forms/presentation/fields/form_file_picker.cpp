#include "app/features/forms/presentation/fields/form_file_picker.h"

#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The dialog runs its own event loop; the card checks that it is still shown once it returns.
QCoro::Task<std::optional<QString>> formPickFileWithDialog(QWidget* context) {
  const QString path =
      QFileDialog::getOpenFileName(context ? context->window() : nullptr, {},
                                   QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
  if (path.isEmpty()) co_return std::nullopt;
  co_return std::optional<QString>(path);
}

}  // namespace

const foundation::Provider<FormFilePicker> formFilePickerProvider =
    foundation::Provider<FormFilePicker>::keepAlive(u"formFilePickerProvider"_s, [](foundation::Ref&) {
      return FormFilePicker{.pickFile = &formPickFileWithDialog};
    });

}  // namespace halvoren
