// debugPrint: the client's one console line for diagnostics ("[SyncCoordinator] sync failed for …").
//
// Lines go to standard error unless a DebugPrintCapture is alive; tests make one to read what was printed.
//
//   foundation::debugPrint(u"[notifications] show failed: "_s + reason);
//   foundation::DebugPrintCapture capture;   // in a test: capture.lines() holds what was printed
//
// UI thread only. Never print secrets (tokens, install id, signed query strings).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren::foundation {

void debugPrint(const QString& text);

// Collects printed lines while it lives, instead of standard error. The capture is owned by whoever made it
// (a test or its fixture); captures nest, each restoring the one before it when destroyed, so they must be
// destroyed in the reverse order of creation.
class DebugPrintCapture {
 public:
  DebugPrintCapture();
  ~DebugPrintCapture();
  DebugPrintCapture(const DebugPrintCapture&) = delete;
  DebugPrintCapture& operator=(const DebugPrintCapture&) = delete;

  const QStringList& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  friend void debugPrint(const QString& text);

  QStringList lines_;
  DebugPrintCapture* previous_;
};

}  // namespace halvoren::foundation
