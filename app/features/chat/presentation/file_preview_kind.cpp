#include "app/features/chat/presentation/file_preview_kind.h"

#include <QtCore/QSet>

namespace halvoren {

namespace {

using namespace Qt::StringLiterals;

const QSet<QString>& imageExtensions() {
  static const QSet<QString> set{u"jpg"_s,  u"jpeg"_s, u"png"_s,  u"gif"_s,
                                 u"webp"_s, u"bmp"_s,  u"heic"_s, u"heif"_s};
  return set;
}

const QSet<QString>& videoExtensions() {
  static const QSet<QString> set{u"mov"_s, u"mp4"_s, u"m4v"_s,  u"webm"_s, u"mkv"_s, u"avi"_s, u"3gp"_s,
                                 u"3g2"_s, u"mpg"_s, u"mpeg"_s, u"wmv"_s,  u"flv"_s, u"ts"_s};
  return set;
}

const QSet<QString>& audioExtensions() {
  static const QSet<QString> set{u"m4a"_s,  u"m4b"_s,  u"mp3"_s,  u"aac"_s, u"wav"_s,  u"ogg"_s, u"oga"_s,
                                 u"opus"_s, u"weba"_s, u"flac"_s, u"amr"_s, u"aiff"_s, u"aif"_s, u"wma"_s};
  return set;
}

const QSet<QString>& textExtensions() {
  static const QSet<QString> set{
      u"txt"_s,   u"text"_s,       u"md"_s,     u"markdown"_s, u"log"_s, u"csv"_s,  u"tsv"_s,      u"json"_s,
      u"jsonl"_s, u"ndjson"_s,     u"xml"_s,    u"yaml"_s,     u"yml"_s, u"toml"_s, u"ini"_s,      u"cfg"_s,
      u"conf"_s,  u"properties"_s, u"env"_s,    u"js"_s,       u"mjs"_s, u"ts"_s,   u"jsx"_s,      u"tsx"_s,
      u"java"_s,  u"kt"_s,         u"kts"_s,    u"swift"_s,    u"py"_s,  u"rb"_s,   u"go"_s,       u"rs"_s,
      u"c"_s,     u"cc"_s,         u"cpp"_s,    u"h"_s,        u"hpp"_s, u"m"_s,    u"mm"_s,       u"cs"_s,
      u"php"_s,   u"sh"_s,         u"bash"_s,   u"zsh"_s,      u"sql"_s, u"html"_s, u"htm"_s,      u"css"_s,
      u"scss"_s,  u"less"_s,       u"gradle"_s, u"lua"_s,      u"pl"_s,  u"r"_s,    u"gitignore"_s};
  return set;
}

bool isTextLikeMime(const QString& mime) {
  static const QSet<QString> set{
      u"application/json"_s,       u"application/ld+json"_s,      u"application/x-ndjson"_s,
      u"application/xml"_s,        u"application/yaml"_s,         u"application/x-yaml"_s,
      u"application/javascript"_s, u"application/x-javascript"_s, u"application/typescript"_s,
      u"application/sql"_s,        u"application/x-sh"_s,         u"application/x-shellscript"_s,
      u"application/csv"_s,        u"application/toml"_s};
  return mime.startsWith(u"text/"_s) || set.contains(mime);
}

}  // namespace

QString fileExtensionOf(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0 || dot == fileName.size() - 1) return {};
  return fileName.mid(dot + 1).toLower();
}

FilePreviewKind filePreviewKindFor(const QString& fileName, const QString& mimeType) {
  const QString mime = mimeType.trimmed().toLower();
  const QString ext = fileExtensionOf(fileName);
  if (mime.startsWith(u"image/"_s) || imageExtensions().contains(ext)) return FilePreviewKind::image;
  if (mime == u"application/pdf"_s || ext == u"pdf"_s) return FilePreviewKind::pdf;
  if (mime.startsWith(u"video/"_s)) return FilePreviewKind::video;
  const bool audioMime = mime.startsWith(u"audio/"_s);
  const bool textMime = isTextLikeMime(mime);
  if (!audioMime && !textMime && videoExtensions().contains(ext)) return FilePreviewKind::video;
  if (audioMime || audioExtensions().contains(ext)) return FilePreviewKind::audio;
  if (textMime || textExtensions().contains(ext)) return FilePreviewKind::text;
  return FilePreviewKind::other;
}

}  // namespace halvoren
