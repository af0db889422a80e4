// Loads the bundled fonts (Inter and the Phosphor icon faces) from the resources into the application.
//
// The start-up code calls it once after the QApplication exists and before the first window is shown:
//
//   if (!loadAppFonts()) debugPrint(u"[fonts] some bundled fonts failed to load"_s);
//
// UI thread only. Loading twice is harmless (the second call finds the fonts already loaded).
#pragma once

#include <QtCore/QStringList>

namespace halvoren {

// Returns true when every bundled font was loaded; failures are printed with the prefix "[fonts] ".
bool loadAppFonts();

// The resource paths of the bundled font files.
QStringList bundledFontFiles();

}  // namespace halvoren
