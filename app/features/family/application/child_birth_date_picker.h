// childBirthDatePickerProvider: how the child form asks for a birth date — the app's birth-date sheet with no
// minimum age, opened over `context` at `initial`; none when the user dismissed it. Start-up installs it
// (the sheet belongs to the sign-up screens); while none is installed the birth-date row does not react.
//
//   overrides.push_back(childBirthDatePickerProvider.overrideWithValue(ChildBirthDatePicker(
//       [](QWidget* c, QDate today, QDate initial) { return BirthDatePickerSheet::show(c, today, initial, 0); })));
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QDate>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

using ChildBirthDatePicker =
    std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate today, QDate initial)>;

extern const foundation::Provider<ChildBirthDatePicker> childBirthDatePickerProvider;

}  // namespace halvoren
