// SharedPayload: what one share hands to the client — texts, links and files in their order — built from the
// raw entries of a share by normalize(). Files above the size bound are kept but marked oversized (they block
// sending); a share keeps at most kMaxSharedFiles files and counts the others as dropped.
//
//   std::optional<SharedPayload> p = SharedPayload::normalize({RawShareEntry::text(u"Buy milk"_s)});
//   p->composerText();        // "Buy milk"
//
// Two payloads are equal when their composer texts are equal and their files have the same paths in the same
// order. A value; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

enum class SharedFileKind { image, video, audio, other };

struct SharedFile {
  QString path;
  qint64 sizeBytes = 0;
  SharedFileKind kind = SharedFileKind::other;
  bool oversized = false;

  bool operator==(const SharedFile&) const = default;
};

// One shared item as a share source hands it over: a text, a link or a file on disk. A file's size and MIME
// type are read from the disk and the name when the source does not give them.
struct RawShareEntry {
  enum class Type { text, url, file };
  Type type = Type::text;
  QString value;
  std::optional<qint64> sizeBytes;
  std::optional<QString> mimeType;

  static RawShareEntry text(QString value) { return {Type::text, std::move(value), {}, {}}; }
  static RawShareEntry url(QString value) { return {Type::url, std::move(value), {}, {}}; }
  static RawShareEntry file(QString path, std::optional<qint64> size = {}, std::optional<QString> mime = {}) {
    return {Type::file, std::move(path), size, std::move(mime)};
  }
  bool operator==(const RawShareEntry&) const = default;
};

inline constexpr qint64 kDefaultMaxSharedFileBytes = 104857600;  // 100 MiB
inline constexpr int kMaxSharedFiles = 10;

struct SharedPayload {
  QStringList texts;
  QList<QUrl> urls;
  QList<SharedFile> files;
  int droppedFileCount = 0;

  // The texts followed by the links (each as its full text), joined with a line break.
  QString composerText() const;
  bool hasText() const { return !texts.isEmpty() || !urls.isEmpty(); }
  QStringList filePaths() const;
  QList<SharedFile> oversizedFiles() const;
  qint64 totalFileBytes() const;

  bool operator==(const SharedPayload& other) const;

  // None when the entries give no text, no link and no file. A text entry that is one http(s) link and
  // nothing else counts as a link; blank texts and links that do not parse are left out.
  static std::optional<SharedPayload> normalize(const QList<RawShareEntry>& entries,
                                                qint64 maxFileBytes = kDefaultMaxSharedFileBytes);
};

size_t qHash(const SharedPayload& payload, size_t seed = 0);

// The kind of a file from its MIME type, else from its name's extension.
SharedFileKind sharedFileKindOf(const QString& path, const std::optional<QString>& mimeType);

}  // namespace halvoren
