// OutboxFileStore: the copies of the files of queued outgoing messages, so that a message still finds its
// files after the originals moved, the picker's temporary files are gone or the client restarted. Each
// message has its own flat folder "<root>/<owner user id>/<local id>", which goes when its outbox row goes;
// the whole root goes at sign-out.
//
//   OutboxFileStore files([support] { return support + u"/outbox"_s; });
//   QString name = u"0-"_s + OutboxFileStore::safeName(pickedPath);          // "0-IMG_1.jpg"
//   QString copy = files.importFile(ownerId, localId, pickedPath, name);    // throws OutboxFileStoreError
//   files.deleteFor(ownerId, localId);                                       // sent or discarded
//
// Nothing is ever written or deleted outside the root: names are stored under their sanitised form
// (sanitizeAttachmentFileName: no separators, "..", device names of Windows or characters Windows refuses),
// a message id that is not already such a name is refused, and a folder on the way that is a link to
// somewhere else is never entered. Blocking file work: for large files call it off the UI thread. Stateless
// apart from its root; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace halvoren {

class OutboxFileStore {
 public:
  explicit OutboxFileStore(std::function<QString()> root);

  // The file name for a picked name or path: its sanitised last segment, or a fresh UUID when nothing
  // usable is left ("dir/", "..", "CON").
  static QString safeName(const QString& nameOrPath);

  // Writes `bytes` to the file `name` of the message's folder (folders made as needed), replacing a file of
  // that name, flushed to the disk; gives the file's path. Throws OutboxFileStoreError.
  QString importBytes(qint64 ownerUserId, const QString& localId, const QByteArray& bytes,
                      const QString& name) const;
  // Copies the file at `sourcePath` (left in place) to the file `name` of the message's folder; gives the
  // copy's path. Throws OutboxFileStoreError.
  QString importFile(qint64 ownerUserId, const QString& localId, const QString& sourcePath,
                     const QString& name) const;
  // Removes the message's folder with its files. Never fails: a missing folder is no error, and errors while
  // deleting are ignored.
  void deleteFor(qint64 ownerUserId, const QString& localId) const;
  // Removes the root with everything in it; the next import makes it again. Never fails.
  void deleteAll() const;

  // "<root>/<owner>/<local id>"; empty for a local id that is not a plain file name.
  QString folderFor(qint64 ownerUserId, const QString& localId) const;

 private:
  // The message's folder, made when missing and checked to lie inside the root; throws otherwise.
  QString preparedFolder(qint64 ownerUserId, const QString& localId) const;
  QString targetPath(qint64 ownerUserId, const QString& localId, const QString& name) const;

  std::function<QString()> root_;
};

}  // namespace halvoren
