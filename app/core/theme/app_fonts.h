// Loads the bundled fonts (Inter and the Phosphor icon faces) from the resources into the application.
//
// Tests and tools load them at once, after the QApplication exists:
//
//   if (!loadAppFonts()) debugPrint(u"[fonts] some bundled fonts failed to load"_s);
//
// The client loads them on a worker thread while start-up runs, and waits before it builds any widget that
// shows text:
//
//   AppFontLoader fonts;                 // right after the QApplication
//   ...                                  // start-up: no text laid out here
//   if (!fonts.finish()) debugPrint(...); // before the root view
//
// UI thread only (the loader's worker aside). Loading twice is harmless (the second call finds the fonts loaded).
#pragma once

#include <QtCore/QStringList>

#include <future>
#include <optional>

namespace halvoren {

// Returns true when every bundled font was loaded; failures are printed with the prefix "[fonts] ".
bool loadAppFonts();

// The resource paths of the bundled font files.
QStringList bundledFontFiles();

// Registers all bundled fonts but the last on a worker thread from construction on. finish() waits for it and
// registers the last one on the UI thread: the font database then drops the UI thread's font cache, so no face
// looked up before the fonts were in stays in use. Reading the font files and setting up the system's font
// configuration (the slow part of a start) so overlap the rest of start-up.
class AppFontLoader {
 public:
  AppFontLoader();
  ~AppFontLoader();
  AppFontLoader(const AppFontLoader&) = delete;
  AppFontLoader& operator=(const AppFontLoader&) = delete;

  // True when every font was loaded. Later calls return the first answer.
  bool finish();

 private:
  std::future<QStringList> worker_;  // the files that failed
  std::optional<bool> result_;
};

}  // namespace halvoren
