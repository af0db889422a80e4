// formFilePickerProvider: how a form's file field asks the user for one file of any type — the system's
// open-file dialog. Tests override it with a picker that answers at once.
//
//   std::optional<QString> path = co_await container.read(formFilePickerProvider).pickFile(this);
//
// A cancelled dialog gives none; a picker may throw, which the file card reports as a failed upload.
// UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct FormFilePicker {
  std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> pickFile;
};

extern const foundation::Provider<FormFilePicker> formFilePickerProvider;

}  // namespace halvoren
