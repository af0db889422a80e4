// ReceivedFileDoor: the one way a file someone sent leaves the client: opened with the system, shared,
// copied to the clipboard or saved, from the file preview, the media viewer or a message's menu.
//
//   const ReceivedFile file{.path = cached, .name = u"CON.pdf"_s, .mimeType = {}, .origin = url};
//   ReceivedFileDoor::leavingName(file);                  // "file.pdf": Save suggests it, the copy carries it
//   const QString copy = co_await door.stage(file);       // …/halvoren_clipboard/clipboard_<µs>/file.pdf
//   const bool copied = co_await door.copyToClipboard({file});
//   ReceivedFileDoor::save(file, chosenPath);             // any type: saving is all a program may do
//
// What is handed to the system (opened, shared, copied) must pass the launch policy on the name it leaves
// under (mayOpenDownloadedFile on receivedFileName), and leaves as a staged copy under that name in the
// private clipboard folder (0700 folders, 0600 files), marked as downloaded, which the quit and the sign-out
// remove with the rest of that folder: never the media cache's own file, whose suffix comes from the
// server's address. A saved copy is marked too. UI thread only (the copy blocks, as Copy file always has).
#pragma once

#include "app/core/platform/clipboard_media.h"

#include "foundation/async/error.h"
#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

namespace halvoren {

struct ReceivedFile {
  QString path;      // the client's own copy of it (the media cache's file)
  QString name;      // the name it came with: the sender's, or one the client gave it
  QString mimeType;  // the type it came with; may be empty
  QUrl origin;       // where it was downloaded from; of it, only the origin goes with a copy
};

// Thrown by stage() for a file the launch policy refuses to hand to the system.
class ReceivedFileRefused : public foundation::StateError {
 public:
  using StateError::StateError;
};

class ReceivedFileDoor {
 public:
  explicit ReceivedFileDoor(std::shared_ptr<const ClipboardMediaAccess> staging);

  // The name it leaves under: its sanitised name, or "file" with its type (receivedFileName).
  static QString leavingName(const ReceivedFile& file);
  // Whether it may be handed to the system: a document or media file by the name it leaves under.
  static bool mayHandOver(const ReceivedFile& file);

  // A marked copy under leavingName in the private clipboard folder. Throws ReceivedFileRefused when it may
  // not be handed over, and when the copy cannot be made.
  QCoro::Task<QString> stage(ReceivedFile file) const;
  // Every file staged, then the copies on the clipboard; false when one is refused, a copy fails or the
  // clipboard refuses. Never throws.
  QCoro::Task<bool> copyToClipboard(QList<ReceivedFile> files) const;
  // The staged copies on the clipboard (what the desktop's Share does for want of a share menu).
  QCoro::Task<bool> writeStagedToClipboard(QStringList staged) const;

  // Copies it to `where` (replacing what is there; nothing when it is the file itself) and marks the copy.
  // Every type may be saved. Throws when the copy cannot be made.
  static void save(const ReceivedFile& file, const QString& where);

 private:
  std::shared_ptr<const ClipboardMediaAccess> staging_;
};

}  // namespace halvoren
