#include "app/core/ui/common/accessible_error.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

// The description a control had before an error took its place.
constexpr char kOwnDescription[] = "halvorenOwnAccessibleDescription";

void describe(QWidget* control, const std::optional<QString>& error) {
  const QVariant own = control->property(kOwnDescription);
  if (error) {
    if (!own.isValid()) control->setProperty(kOwnDescription, control->accessibleDescription());
    if (control->accessibleDescription() != *error) control->setAccessibleDescription(*error);
    return;
  }
  if (!own.isValid()) return;
  control->setAccessibleDescription(own.toString());
  control->setProperty(kOwnDescription, QVariant());
}

}  // namespace

bool describedInError(const QWidget* control) {
  return control && control->property(kOwnDescription).isValid();
}

void describeAccessibleError(QWidget* part, const std::optional<QString>& error) {
  if (!part) return;
  if (part->focusPolicy() & Qt::TabFocus) describe(part, error);
  for (QWidget* control : part->findChildren<QWidget*>()) {
    if (control->focusPolicy() & Qt::TabFocus) describe(control, error);
  }
}

}  // namespace halvoren
