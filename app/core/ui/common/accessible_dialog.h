// How screen readers read the kit's modal layers: a dialog, a sheet or a blocking announcement is one node
// in the dialog (or alert) role, named by the widget's accessibleName (its title), described by its
// accessibleDescription (its message) and marked modal; while a modal layer is shown in a window, the window
// lists only that layer and what lies above it (toasts), so the content behind it is not read.
//
//   setAccessibleDialog(card);                                   // ModalRoute does it for its content
//   card->setAccessibleName(title);
//   card->setAccessibleDescription(message);
//   setAccessibleModalLayer(route, true);                        // the route, a direct child of the window
//
// The names are read live: a dialog whose title changes calls setAccessibleName again. UI thread only.
#pragma once

#include <QtGui/QAccessible>

class QWidget;

namespace halvoren {

// `role` is QAccessible::Dialog or QAccessible::AlertMessage.
void setAccessibleDialog(QWidget* widget, QAccessible::Role role = QAccessible::Dialog);
// Whether `widget` was made a dialog or an alert.
bool isAccessibleDialog(const QWidget* widget);

// Marks `layer`, a direct child of its window, as the modal layer that hides what lies under it.
void setAccessibleModalLayer(QWidget* layer, bool modal);

// Installs the interfaces of dialogs and windows once; installKitAccessibility() calls it, so that a window
// made after the first kit control is read through them from the start.
void installModalAccessibility();
// Has `window`, whose interface Qt may have made before the kit's were installed (the runner shows it before
// it opens the application library), read through the kit's: a frame under its title.
void adoptAccessibleWindow(QWidget* window);

}  // namespace halvoren
