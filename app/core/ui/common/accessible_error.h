// describeAccessibleError: a field in error says why as the description of each of its controls, as a web
// form's field points to its error line, so the member hears "Room, radio button, Required field" when the
// keyboard lands there (a refused Submit gives the keyboard to the first field in error) rather than a name
// with no reason. The line under the field is still painted and read in its place.
//
//   describeAccessibleError(view, errorOf(field.key));   // std::nullopt gives back what they said before
//
// UI thread only.
#pragma once

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

// Sets (or, with none, takes back) `error` as the accessible description of `part` and of each control in
// it that takes the keyboard; a control's own description comes back when the error goes.
void describeAccessibleError(QWidget* part, const std::optional<QString>& error);
// Whether an error describes `control` now (the keyboard's home after a part it was in went).
bool describedInError(const QWidget* control);

}  // namespace halvoren
