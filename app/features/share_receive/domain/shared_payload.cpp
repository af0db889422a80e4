#include "app/features/share_receive/domain/shared_payload.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

// A text that is one web link with nothing around it.
std::optional<QUrl> sharedPayloadLoneLink(const QString& text) {
  if (text.isEmpty() || text.contains(QRegularExpression(u"\\s"_s))) return std::nullopt;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != u"http"_s && scheme != u"https"_s) return std::nullopt;
  return url;
}

qint64 sharedPayloadFileSize(const RawShareEntry& entry) {
  if (entry.sizeBytes) return *entry.sizeBytes;
  const QFileInfo info(entry.value);
  return info.exists() ? info.size() : 0;
}

}  // namespace

QString SharedPayload::composerText() const {
  QStringList parts = texts;
  for (const QUrl& url : urls) parts.append(url.toString());
  return parts.join(u'\n');
}

QStringList SharedPayload::filePaths() const {
  QStringList paths;
  for (const SharedFile& file : files) paths.append(file.path);
  return paths;
}

QList<SharedFile> SharedPayload::oversizedFiles() const {
  QList<SharedFile> out;
  for (const SharedFile& file : files) {
    if (file.oversized) out.append(file);
  }
  return out;
}

qint64 SharedPayload::totalFileBytes() const {
  qint64 total = 0;
  for (const SharedFile& file : files) total += file.sizeBytes;
  return total;
}

bool SharedPayload::operator==(const SharedPayload& other) const {
  return composerText() == other.composerText() && filePaths() == other.filePaths();
}

size_t qHash(const SharedPayload& payload, size_t seed) {
  const QStringList paths = payload.filePaths();
  return qHashMulti(seed, payload.composerText(), qHashRange(paths.begin(), paths.end()));
}

SharedFileKind sharedFileKindOf(const QString& path, const std::optional<QString>& mimeType) {
  const QString mime = mimeType.value_or(QString()).toLower();
  if (mime.startsWith(u"image/"_s)) return SharedFileKind::image;
  if (mime.startsWith(u"video/"_s)) return SharedFileKind::video;
  if (mime.startsWith(u"audio/"_s)) return SharedFileKind::audio;
  if (!mime.isEmpty()) return SharedFileKind::other;
  const QString suffix = QFileInfo(path).suffix().toLower();
  static const QStringList images = {u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s, u"webp"_s, u"heic"_s, u"bmp"_s};
  static const QStringList videos = {u"mp4"_s, u"mov"_s, u"m4v"_s, u"webm"_s, u"mkv"_s, u"avi"_s};
  static const QStringList audios = {u"mp3"_s, u"m4a"_s, u"ogg"_s, u"opus"_s, u"wav"_s, u"aac"_s};
  if (images.contains(suffix)) return SharedFileKind::image;
  if (videos.contains(suffix)) return SharedFileKind::video;
  if (audios.contains(suffix)) return SharedFileKind::audio;
  return SharedFileKind::other;
}

std::optional<SharedPayload> SharedPayload::normalize(const QList<RawShareEntry>& entries,
                                                      qint64 maxFileBytes) {
  SharedPayload payload;
  for (const RawShareEntry& entry : entries) {
    switch (entry.type) {
      case RawShareEntry::Type::text: {
        const QString text = entry.value.trimmed();
        if (text.isEmpty()) break;
        if (const std::optional<QUrl> link = sharedPayloadLoneLink(text)) {
          payload.urls.append(*link);
        } else {
          payload.texts.append(text);
        }
        break;
      }
      case RawShareEntry::Type::url: {
        const QUrl url(entry.value.trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) payload.urls.append(url);
        break;
      }
      case RawShareEntry::Type::file: {
        if (entry.value.isEmpty()) break;
        if (payload.files.size() >= kMaxSharedFiles) {
          ++payload.droppedFileCount;
          break;
        }
        SharedFile file;
        file.path = entry.value;
        file.sizeBytes = sharedPayloadFileSize(entry);
        file.kind = sharedFileKindOf(entry.value, entry.mimeType);
        file.oversized = file.sizeBytes > maxFileBytes;
        payload.files.append(file);
        break;
      }
    }
  }
  if (payload.texts.isEmpty() && payload.urls.isEmpty() && payload.files.isEmpty()) return std::nullopt;
  return payload;
}

}  // namespace halvoren
