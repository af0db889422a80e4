// Qt's own menus and dialogs (a text field's context menu, the file dialog, a message box) in the theme in
// force: they paint from QPalette, which the kit's themes never touch, so in the dark theme they stayed light.
// Each is given the QPalette made from the kit's palette when it is polished (KitScrollBarStyle calls this
// for every widget), and again when the application's theme changes.
//
//   followKitPalette(menu);        // a QMenu or QDialog window: its palette from the theme in force
//
// A widget outside every theme keeps the platform's palette. UI thread only.
#pragma once

#include <QtGui/QPalette>

class QWidget;

namespace halvoren {

struct KitPalette;

// The QPalette of Qt's own controls in the kit's colours: surfaces, texts, selection and links.
QPalette qtChromePalette(const KitPalette& kit, const QColor& accent);
// Gives `widget` that palette when it is a window of Qt's own chrome (a menu or a dialog); else does nothing.
void followKitPalette(QWidget* widget);

}  // namespace halvoren
