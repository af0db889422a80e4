// What a screen reader says of a pane (a screen, its page) besides its name. A full reader (Orca) says a
// panel it enters, or that takes the keyboard, by its name, then by its description, else by every text of
// three words or more inside it that no control or list says: the whole page ("Event panel" and eighty words
// of the programme) before the control the keyboard went to, again each time the keyboard comes back into
// the pane (a sheet closed over it). The kit's panes are described by their own description when they have
// one, else by a description that says nothing, so that they are said by their titles alone.
//
//   QString text(QAccessible::Text t) const override {
//     if (t == QAccessible::Description) return paneDescription(QAccessibleWidget::text(t));
//     …
//   }
//
// Pure.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// `own` when it says something, else a description a reader says as nothing (a zero-width space).
QString paneDescription(const QString& own);

}  // namespace halvoren
