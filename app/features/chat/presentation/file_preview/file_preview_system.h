// FilePreviewSystem: what the file preview asks of the desktop: the save dialog, the share sheet and the
// default application for a local file, and the cleaning up of the copies it made for them.
//
//   std::optional<QString> where = co_await system->chooseSaveLocation(u"report.pdf"_s);   // none: cancelled
//   system->copyTo(localFile, *where);                                                    // throws on
//   failure const bool opened = system->openLocalFile(copy); system->removeTemporaryCopies(); // the preview
//   closed
//
// DesktopFilePreviewSystem is the real one; tests use a fake. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/ports/share_sheet.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class FilePreviewSystem {
 public:
  virtual ~FilePreviewSystem() = default;
  // The path the user picked for `suggestedName`; none when the dialog was cancelled.
  virtual QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName) = 0;
  // Copies `from` to `to`, replacing what is there; throws on failure.
  virtual void copyTo(const QString& from, const QString& to) = 0;
  // A copy of `path` named `displayName` in a temporary folder of the preview's own (the file itself when it
  // is already so named); removed by removeTemporaryCopies.
  virtual QString copyUnderName(const QString& path, const QString& displayName) = 0;
  // Hands one file to the system's share menu next to `anchor` (or, where the desktop has none, to the
  // clipboard, and says so); throws when it cannot.
  virtual QCoro::Task<foundation::ShareOutcome> shareFile(QString path, std::optional<QRect> anchor) = 0;
  // Opens a document in its default application; false when the system refused.
  virtual bool openLocalFile(const QString& path) = 0;
  virtual void removeTemporaryCopies() = 0;
};

}  // namespace halvoren
