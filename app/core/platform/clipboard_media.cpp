#include "app/core/platform/clipboard_media.h"

#include "app/core/platform/transcode_to_png.h"

#include "foundation/async/with_timeout.h"
#include "foundation/files/private_files.h"
#include "foundation/ports/downloaded_file_mark.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <chrono>

namespace halvoren {
namespace {

constexpr auto clipboardTimeLimit = std::chrono::seconds(2);
const QString kClipboardFolder = QStringLiteral("halvoren_clipboard");

// A folder only this user may enter (0700), made when missing; throws when it cannot be had.
void ensurePrivateFolder(const QString& folder) {
  if (const QString problem = foundation::makePrivateFolder(folder); !problem.isEmpty())
    throw foundation::StateError(QStringLiteral("Could not use ") + folder + QStringLiteral(": ") + problem);
}

bool startsWithAt(const QByteArray& bytes, qsizetype offset, QByteArrayView signature) {
  return bytes.size() >= offset + signature.size() &&
         QByteArrayView(bytes).sliced(offset, signature.size()) == signature;
}

QStringList existingFiles(const QStringList& paths) {
  QStringList kept;
  for (const QString& path : paths) {
    if (!path.isEmpty() && QFileInfo(path).isFile()) kept << path;
  }
  return kept;
}

}  // namespace

std::optional<QString> clipboardImageExtension(const QByteArray& bytes) {
  if (startsWithAt(bytes, 0, "\x89PNG\r\n\x1A\n")) return QStringLiteral("png");
  if (startsWithAt(bytes, 0, "\xFF\xD8\xFF")) return QStringLiteral("jpg");
  if (startsWithAt(bytes, 0, "GIF8")) return QStringLiteral("gif");
  if (startsWithAt(bytes, 0, "BM")) return QStringLiteral("bmp");
  if (startsWithAt(bytes, 0, "RIFF") && startsWithAt(bytes, 8, "WEBP")) return QStringLiteral("webp");
  return std::nullopt;
}

ClipboardFileKind clipboardFileKindFor(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype separator = path.lastIndexOf(QLatin1Char('\\'));
  if (dot < 0 || dot <= separator + 1) return ClipboardFileKind::document;
  const QString extension = path.mid(dot + 1).toLower();
  static const QStringList videos = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                     QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm")};
  static const QStringList images = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("bmp"),
                                     QStringLiteral("heic"), QStringLiteral("heif")};
  if (videos.contains(extension)) return ClipboardFileKind::video;
  if (images.contains(extension)) return ClipboardFileKind::image;
  return ClipboardFileKind::document;
}

ClipboardMediaAccess::ClipboardMediaAccess(std::shared_ptr<foundation::Clipboard> clipboard,
                                           std::shared_ptr<foundation::Clock> clock,
                                           std::shared_ptr<const foundation::AppDirectories> directories)
    : clipboard_(std::move(clipboard)), clock_(std::move(clock)), directories_(std::move(directories)) {}

QCoro::Task<QStringList> ClipboardMediaAccess::readFiles() const {
  QStringList paths;
  try {
    paths = co_await foundation::withTimeout(*clock_, clipboard_->readFilePaths(), clipboardTimeLimit,
                                             [] { return QStringList(); });
  } catch (const foundation::ClipboardUnavailableError&) {
    paths = {};
  }
  co_return existingFiles(paths);
}

QCoro::Task<std::optional<QByteArray>> ClipboardMediaAccess::readImage() const {
  try {
    co_return co_await foundation::withTimeout(*clock_, clipboard_->readImageBytes(), clipboardTimeLimit,
                                               [] { return std::optional<QByteArray>(); });
  } catch (const foundation::ClipboardUnavailableError&) {
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<ClipboardMedia>> ClipboardMediaAccess::readClipboardMedia() const {
  QStringList files = co_await readFiles();
  if (!files.isEmpty()) co_return ClipboardMedia(ClipboardFilesMedia{files});
  const std::optional<QByteArray> image = co_await readImage();
  if (!image || image->isEmpty()) co_return std::nullopt;
  const std::optional<QString> extension = clipboardImageExtension(*image);
  if (!extension) co_return std::nullopt;
  if (*extension == QLatin1String("bmp")) {
    std::optional<QByteArray> png = transcodeToPng(*image);
    if (!png) co_return std::nullopt;
    co_return ClipboardMedia(ClipboardImageMedia{*png, QStringLiteral("png")});
  }
  co_return ClipboardMedia(ClipboardImageMedia{*image, *extension});
}

QString ClipboardMediaAccess::baseFolder() const {
  try {
    return directories_->applicationTemporaryDirectory();
  } catch (...) {
    return directories_->systemTemporaryDirectory();
  }
}

QString ClipboardMediaAccess::clipboardFolder() const {
  return QDir(baseFolder()).filePath(kClipboardFolder);
}

QString ClipboardMediaAccess::microsNow() const {
  return QString::number(clock_->now().microsecondsSinceEpoch());
}

QCoro::Task<QString> ClipboardMediaAccess::writeClipboardImageToTempFile(ClipboardImageMedia media) const {
  const QString folder = clipboardFolder();
  ensurePrivateFolder(folder);
  const QString path =
      QDir(folder).filePath(QStringLiteral("clipboard_") + microsNow() + QLatin1Char('.') + media.extension);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(media.bytes) != media.bytes.size() || !file.commit()) {
    throw foundation::StateError(QStringLiteral("Could not write ") + path + QStringLiteral(": ") +
                                 file.errorString());
  }
  if (!foundation::makeFilePrivate(path))
    throw foundation::StateError(QStringLiteral("Could not narrow ") + path);
  co_return path;
}

QCoro::Task<QString> ClipboardMediaAccess::stageFileForClipboard(QString file, QString fileName,
                                                                 QUrl origin) const {
  // The name comes from a message; only its last component is used, so it cannot leave the staging folder.
  const QString safeName = QFileInfo(fileName.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
  if (safeName.isEmpty() || safeName == QLatin1String(".") || safeName == QLatin1String("..")) {
    throw foundation::StateError(QStringLiteral("Invalid file name for the clipboard"));
  }
  ensurePrivateFolder(clipboardFolder());
  const QString folder = QDir(clipboardFolder()).filePath(QStringLiteral("clipboard_") + microsNow());
  ensurePrivateFolder(folder);
  const QString target = QDir(folder).filePath(safeName);
  QFile::remove(target);
  if (!QFile::copy(file, target)) throw foundation::StateError(QStringLiteral("Could not copy ") + file);
  if (!foundation::makeFilePrivate(target))
    throw foundation::StateError(QStringLiteral("Could not narrow ") + target);
  // What was received stays marked as downloaded wherever it is pasted.
  foundation::markAsDownloadedFromInternet(target, origin);
  co_return target;
}

QCoro::Task<bool> ClipboardMediaAccess::writeClipboardFiles(QStringList paths) const {
  const QStringList kept = existingFiles(paths);
  if (kept.isEmpty()) co_return false;
  try {
    co_return co_await foundation::withTimeout(*clock_, clipboard_->writeFiles(kept), clipboardTimeLimit,
                                               [] { return false; });
  } catch (const foundation::ClipboardUnavailableError&) {
  }
  co_return false;
}

QCoro::Task<bool> ClipboardMediaAccess::writeClipboardImage(QByteArray bytes) const {
  if (bytes.isEmpty()) co_return false;
  try {
    auto write = [](std::shared_ptr<foundation::Clipboard> clipboard,
                    QByteArray encoded) -> QCoro::Task<bool> {
      co_await clipboard->writeImage(std::move(encoded));
      co_return true;
    };
    co_return co_await foundation::withTimeout(*clock_, write(clipboard_, std::move(bytes)),
                                               clipboardTimeLimit, [] { return false; });
  } catch (const foundation::ClipboardUnavailableError&) {
  }
  co_return false;
}

void ClipboardMediaAccess::removeClipboardFiles() const {
  // Both places a run may have written to: the application's temporary folder and the system's.
  QStringList folders;
  try {
    folders << QDir(directories_->applicationTemporaryDirectory()).filePath(kClipboardFolder);
  } catch (...) {
  }
  folders << QDir(directories_->systemTemporaryDirectory()).filePath(kClipboardFolder);
  for (const QString& folder : folders) {
    // Only a real folder of this user's own: a link is removed itself, never what it leads to.
    const QFileInfo info(folder);
    if (info.isSymLink()) {
      QFile::remove(folder);
    } else if (info.isDir() && info.ownerId() == foundation::processUserId()) {
      QDir(folder).removeRecursively();
    }
  }
}

}  // namespace halvoren
