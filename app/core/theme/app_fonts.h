// Loads the bundled fonts (Inter, the Phosphor icon faces, and the few glyphs of the texts the client ships in
// scripts Inter lacks: the native names of the language list in Chinese and Arabic, cut from Noto by
// scripts/subset-fonts) from the resources into the application.
//
// Tests and tools load them at once, after the QApplication exists:
//
//   if (!loadAppFonts()) debugPrint(u"[fonts] some bundled fonts failed to load"_s);
//
// The client loads them on a worker thread while start-up runs, and waits before it builds any widget that
// shows text:
//
//   AppFontLoader fonts;                 // first thing, before the QApplication
//   QApplication app(argc, argv);
//   fonts.applicationReady();
//   ...                                  // start-up: no text laid out here
//   if (!co_await fonts.whenFinished()) debugPrint(...);   // before the root view; or finish(), blocking
//
// UI thread only (the loader's worker aside). Loading twice is harmless (the second call finds the fonts
// loaded).
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/task.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace halvoren {

// Returns true when every bundled font was loaded; failures are printed with the prefix "[fonts] ".
bool loadAppFonts();

// The resource paths of the bundled font files.
QStringList bundledFontFiles();

// The families of the bundled cuts for the scripts Inter lacks, in the order text falls back to them after
// Inter: a shipped text in Chinese or Arabic draws on a machine without any font of its own for them.
QStringList bundledScriptFamilies();

// A worker thread reads the system's font configuration from construction on (no application needed), then,
// once applicationReady() says the QApplication exists, registers all bundled fonts but the last. finish()
// waits for it and registers the last one on the UI thread: the font database then drops the UI thread's font
// cache, so no face looked up before the fonts were in stays in use; the database then fills again on a
// worker while the UI thread goes on. The slow part of a start, the system's font configuration and the font
// files, so overlaps the creation of the application and the rest of start-up.
class AppFontLoader {
 public:
  AppFontLoader();
  // Waits for the worker; a loader whose application never came lets it stop after the configuration.
  ~AppFontLoader();
  AppFontLoader(const AppFontLoader&) = delete;
  AppFontLoader& operator=(const AppFontLoader&) = delete;

  // The QApplication exists: the worker may register fonts. Later calls do nothing.
  void applicationReady();

  // True when every font was loaded. Later calls return the first answer. Says applicationReady() first.
  bool finish();
  // finish() once the worker is done, waiting for it on the event loop rather than blocking: start-up goes on
  // meanwhile. Needs the application; the loader must outlive the wait.
  QCoro::Task<bool> whenFinished();

 private:
  std::promise<bool> ready_;  // true: register the fonts; false: the application never came
  bool readySent_ = false;
  // What the worker calls when it has registered its fonts; set before ready_ says true.
  std::shared_ptr<std::function<void()>> onRegistered_ = std::make_shared<std::function<void()>>();
  std::unique_ptr<QObject> receiver_;  // the UI thread's end of onRegistered_
  foundation::Completer<> registered_;
  std::future<QStringList> worker_;  // the files that failed
  std::future<void> settle_;         // the font database filling again after the last registration
  std::optional<bool> result_;
};

}  // namespace halvoren
