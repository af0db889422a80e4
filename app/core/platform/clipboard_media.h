// Images and files between the system clipboard and the client.
//
// Reading: readClipboardMedia() says what a paste would bring — the existing files on the clipboard first,
// else a recognised image (a bitmap arrives converted to PNG). Writing: writeClipboardImage() and
// writeClipboardFiles() answer false rather than fail when the platform refuses or takes longer than 2 s.
//
//   ClipboardMediaAccess clip(clipboard, clock, directories);
//   if (auto media = co_await clip.readClipboardMedia()) {
//     if (auto* image = std::get_if<ClipboardImageMedia>(&*media)) attach(co_await
//     clip.writeClipboardImageToTempFile(*image));
//   }
//
// What it writes (pasted pictures, staged copies of received files) goes into one folder,
// "halvoren_clipboard" in the application's temporary folder (the system's when the application has none),
// made private (0700 folders, 0600 files); removeClipboardFiles() empties it, at quit and at sign-out. A
// staged copy is marked as downloaded (markAsDownloadedFromInternet). UI thread only; the clipboard, clock
// and directories must outlive the calls.
#pragma once

#include "foundation/ports/app_directories.h"
#include "foundation/ports/clipboard.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <memory>
#include <optional>
#include <variant>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct ClipboardFilesMedia {
  QStringList paths;  // existing regular files, in clipboard order; never empty
  bool operator==(const ClipboardFilesMedia&) const = default;
};

struct ClipboardImageMedia {
  QByteArray bytes;   // one encoded image, never empty
  QString extension;  // "png", "jpg", "gif" or "webp"
  bool operator==(const ClipboardImageMedia&) const = default;
};

using ClipboardMedia = std::variant<ClipboardFilesMedia, ClipboardImageMedia>;

// Ordered: callers compare by position.
enum class ClipboardFileKind { image, video, document };

// "png", "jpg", "gif", "bmp" or "webp" by the leading bytes; none for anything else.
std::optional<QString> clipboardImageExtension(const QByteArray& bytes);

// Sorts a pasted path by its extension (letter case ignored); a name without one is a document.
ClipboardFileKind clipboardFileKindFor(const QString& path);

class ClipboardMediaAccess {
 public:
  ClipboardMediaAccess(std::shared_ptr<foundation::Clipboard> clipboard,
                       std::shared_ptr<foundation::Clock> clock,
                       std::shared_ptr<const foundation::AppDirectories> directories);

  QCoro::Task<std::optional<ClipboardMedia>> readClipboardMedia() const;
  // Writes the image as "clipboard_<µs since epoch>.<ext>" in the clipboard folder; returns its path. Write
  // failures propagate.
  QCoro::Task<QString> writeClipboardImageToTempFile(ClipboardImageMedia media) const;
  // Copies `file` into a fresh "clipboard_<µs>" folder of the clipboard folder under the name `fileName`,
  // marked as downloaded from `origin`; returns the copy's path. A received file reaches it only through
  // the chat's door (ReceivedFileDoor), which judges the name first.
  QCoro::Task<QString> stageFileForClipboard(QString file, QString fileName, QUrl origin) const;
  QCoro::Task<bool> writeClipboardFiles(QStringList paths) const;
  QCoro::Task<bool> writeClipboardImage(QByteArray bytes) const;
  // Removes the clipboard folder with everything written to it; files elsewhere are never touched.
  void removeClipboardFiles() const;

 private:
  QCoro::Task<QStringList> readFiles() const;
  QCoro::Task<std::optional<QByteArray>> readImage() const;
  QString baseFolder() const;
  QString clipboardFolder() const;
  QString microsNow() const;

  std::shared_ptr<foundation::Clipboard> clipboard_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<const foundation::AppDirectories> directories_;
};

}  // namespace halvoren
