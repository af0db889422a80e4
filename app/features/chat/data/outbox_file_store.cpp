#include "app/features/chat/data/outbox_file_store.h"

#include "app/features/chat/data/outbox_file_store_error.h"
#include "app/features/chat/domain/chat_message_file_name.h"

#include "foundation/files/private_files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>

namespace halvoren {

namespace {

bool isPlainName(const QString& name) { return !name.isEmpty() && sanitizeAttachmentFileName(name) == name; }

// Removes a folder with its content; a link is removed as a link, never followed.
void removeTree(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    QFile::remove(path);
    return;
  }
  if (info.isDir()) QDir(path).removeRecursively();
}

bool isInside(const QString& path, const QString& root) {
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return !canonicalRoot.isEmpty() && canonical.startsWith(canonicalRoot + u'/');
}

}  // namespace

OutboxFileStore::OutboxFileStore(std::function<QString()> root) : root_(std::move(root)) {}

QString OutboxFileStore::safeName(const QString& nameOrPath) {
  // The last segment only: a path ending in a separator names no file.
  QString last = nameOrPath.mid(nameOrPath.lastIndexOf(u'/') + 1);
  last = last.mid(last.lastIndexOf(u'\\') + 1);
  const QString safe = last.isEmpty() ? QString() : sanitizeAttachmentFileName(last);
  return safe.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : safe;
}

QString OutboxFileStore::folderFor(qint64 ownerUserId, const QString& localId) const {
  if (!isPlainName(localId)) return {};
  return root_() + u'/' + QString::number(ownerUserId) + u'/' + localId;
}

QString OutboxFileStore::preparedFolder(qint64 ownerUserId, const QString& localId) const {
  const QString folder = folderFor(ownerUserId, localId);
  if (folder.isEmpty()) throw OutboxFileStoreError(QStringLiteral("not a message id: ") + localId);
  // A folder on the way replaced by a link would take the files elsewhere: never make or enter one.
  const auto leadsOut = [&] {
    throw OutboxFileStoreError(QStringLiteral("the message folder leads out of the outbox: ") + folder);
  };
  if (QFileInfo(QFileInfo(folder).path()).isSymLink() || QFileInfo(folder).isSymLink()) leadsOut();
  if (!QDir().mkpath(folder)) throw OutboxFileStoreError(QStringLiteral("cannot make ") + folder);
  if (!isInside(folder, root_())) leadsOut();
  return folder;
}

QString OutboxFileStore::targetPath(qint64 ownerUserId, const QString& localId, const QString& name) const {
  const QString safe = sanitizeAttachmentFileName(name);
  if (safe.isEmpty()) throw OutboxFileStoreError(QStringLiteral("not a usable file name: ") + name);
  const QString path = preparedFolder(ownerUserId, localId) + u'/' + safe;
  // A link in the folder would be written through; replace the link itself.
  if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
    throw OutboxFileStoreError(QStringLiteral("cannot replace ") + path);
  }
  return path;
}

QString OutboxFileStore::importBytes(qint64 ownerUserId, const QString& localId, const QByteArray& bytes,
                                     const QString& name) const {
  const QString path = targetPath(ownerUserId, localId, name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    throw OutboxFileStoreError(QStringLiteral("cannot write ") + path + QStringLiteral(": ") +
                               file.errorString());
  }
  return path;
}

QString OutboxFileStore::importFile(qint64 ownerUserId, const QString& localId, const QString& sourcePath,
                                    const QString& name) const {
  const QString path = targetPath(ownerUserId, localId, name);
  if (QFileInfo::exists(path) && !QFile::remove(path)) {
    throw OutboxFileStoreError(QStringLiteral("cannot replace ") + path);
  }
  QFile source(sourcePath);
  if (!source.copy(path)) {
    throw OutboxFileStoreError(QStringLiteral("cannot copy ") + sourcePath + QStringLiteral(": ") +
                               source.errorString());
  }
  // A copy takes the source's mode; a queued attachment is the user's alone until it is sent.
  if (!foundation::makeFilePrivate(path))
    throw OutboxFileStoreError(QStringLiteral("cannot protect ") + path);
  return path;
}

void OutboxFileStore::deleteFor(qint64 ownerUserId, const QString& localId) const {
  const QString folder = folderFor(ownerUserId, localId);
  if (folder.isEmpty()) return;
  const QString ownerFolder = QFileInfo(folder).path();
  if (QFileInfo(ownerFolder).isSymLink()) return;  // not ours to walk through
  removeTree(folder);
}

void OutboxFileStore::deleteAll() const { removeTree(root_()); }

}  // namespace halvoren
