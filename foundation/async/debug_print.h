// debugPrint: the client's one console line for diagnostics ("[SyncCoordinator] sync failed for …").
//
// Lines go to standard error unless a sink is installed; tests install one to read what was printed.
//
//   foundation::debugPrint(u"[notifications] show failed: "_s + reason);
//   foundation::DebugPrintCapture capture;   // in a test: capture.lines() holds what was printed
//
// UI thread only. Never print secrets (tokens, install id, signed query strings).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace halvoren::foundation {

void debugPrint(const QString& text);

using DebugPrintSink = std::function<void(const QString&)>;
// Installs `sink` (an empty function restores standard error) and returns the previous one.
DebugPrintSink setDebugPrintSink(DebugPrintSink sink);

// Collects printed lines while it lives; restores the previous sink when destroyed.
class DebugPrintCapture {
 public:
  DebugPrintCapture();
  ~DebugPrintCapture();
  DebugPrintCapture(const DebugPrintCapture&) = delete;
  DebugPrintCapture& operator=(const DebugPrintCapture&) = delete;

  const QStringList& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  QStringList lines_;
  DebugPrintSink previous_;
};

}  // namespace halvoren::foundation
