// FilePreviewSystem: what the file preview and the media viewer ask of the desktop: the save dialog, the share
// sheet and the default application for a local file. The file itself comes through the chat's door
// (ReceivedFileDoor): what is shared or opened is its staged copy, never the media cache's file.
//
//   std::optional<QString> where = co_await system->chooseSaveLocation(u"report.pdf"_s);   // none: cancelled
//   const bool opened = system->openLocalFile(co_await door.stage(file));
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
  // Hands one file to the system's share menu next to `anchor` (or, where the desktop has none, to the
  // clipboard, and says so); throws when it cannot.
  virtual QCoro::Task<foundation::ShareOutcome> shareFile(QString path, std::optional<QRect> anchor) = 0;
  // Opens a document in its default application; false when the system refused.
  virtual bool openLocalFile(const QString& path) = 0;
};

}  // namespace halvoren
