#include "app/features/chat/application/received_files/received_file_door.h"

#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/domain/file_launch_policy.h"

#include "foundation/ports/downloaded_file_mark.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace halvoren {

ReceivedFileDoor::ReceivedFileDoor(std::shared_ptr<const ClipboardMediaAccess> staging)
    : staging_(std::move(staging)) {}

QString ReceivedFileDoor::leavingName(const ReceivedFile& file) { return receivedFileName(file.name); }

bool ReceivedFileDoor::mayHandOver(const ReceivedFile& file) {
  return mayOpenDownloadedFile(leavingName(file), file.mimeType);
}

QCoro::Task<QString> ReceivedFileDoor::stage(ReceivedFile file) const {
  if (!mayHandOver(file)) throw ReceivedFileRefused(QStringLiteral("not a document or media file"));
  if (!staging_) throw foundation::StateError(QStringLiteral("no clipboard folder"));
  auto staging = staging_;
  co_return co_await staging->stageFileForClipboard(file.path, leavingName(file), file.origin);
}

QCoro::Task<bool> ReceivedFileDoor::copyToClipboard(QList<ReceivedFile> files) const {
  if (files.isEmpty()) co_return false;
  QStringList staged;
  try {
    for (const ReceivedFile& file : files) staged.append(co_await stage(file));
  } catch (...) {
    co_return false;
  }
  co_return co_await writeStagedToClipboard(std::move(staged));
}

QCoro::Task<bool> ReceivedFileDoor::writeStagedToClipboard(QStringList staged) const {
  if (!staging_) co_return false;
  auto staging = staging_;
  co_return co_await staging->writeClipboardFiles(std::move(staged));
}

void ReceivedFileDoor::save(const ReceivedFile& file, const QString& where) {
  if (QFileInfo(file.path).absoluteFilePath() == QFileInfo(where).absoluteFilePath()) return;
  if (QFileInfo::exists(where) && !QFile::remove(where))
    throw foundation::StateError(QStringLiteral("the old file cannot be replaced"));
  if (!QFile::copy(file.path, where))
    throw foundation::StateError(QStringLiteral("the file cannot be copied"));
  foundation::markAsDownloadedFromInternet(where, file.origin);
}

}  // namespace halvoren
