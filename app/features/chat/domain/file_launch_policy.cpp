#include "app/features/chat/domain/file_launch_policy.h"

#include "app/features/chat/domain/chat_message_file_name.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace halvoren {

namespace {

const QStringList& executableExtensions() {
  static const QStringList extensions = {
      QStringLiteral("exe"),      QStringLiteral("bat"), QStringLiteral("cmd"),     QStringLiteral("com"),
      QStringLiteral("ps1"),      QStringLiteral("sh"),  QStringLiteral("lnk"),     QStringLiteral("msi"),
      QStringLiteral("scr"),      QStringLiteral("jar"), QStringLiteral("app"),     QStringLiteral("desktop"),
      QStringLiteral("appimage"), QStringLiteral("vbs"), QStringLiteral("js"),      QStringLiteral("pif"),
      QStringLiteral("run"),      QStringLiteral("bin"), QStringLiteral("command"), QStringLiteral("msix"),
  };
  return extensions;
}

const QStringList& executableMimeTypes() {
  static const QStringList types = {
      QStringLiteral("application/x-msdownload"),
      QStringLiteral("application/x-msdos-program"),
      QStringLiteral("application/x-dosexec"),
      QStringLiteral("application/x-executable"),
      QStringLiteral("application/x-sharedlib"),
      QStringLiteral("application/x-pie-executable"),
      QStringLiteral("application/x-elf"),
      QStringLiteral("application/x-mach-binary"),
      QStringLiteral("application/x-sh"),
      QStringLiteral("application/x-shellscript"),
      QStringLiteral("text/x-shellscript"),
      QStringLiteral("text/x-sh"),
      QStringLiteral("application/x-bat"),
      QStringLiteral("application/x-msi"),
      QStringLiteral("application/x-ms-installer"),
      QStringLiteral("application/x-ms-shortcut"),
      QStringLiteral("application/java-archive"),
      QStringLiteral("application/x-java-archive"),
      QStringLiteral("application/x-desktop"),
      QStringLiteral("application/x-appimage"),
      QStringLiteral("application/vnd.microsoft.portable-executable"),
      QStringLiteral("application/x-powershell"),
      QStringLiteral("application/hta"),
      QStringLiteral("application/x-ms-application"),
  };
  return types;
}

// Documents, pictures, sound, video and archives that open in a viewer. Office formats that carry macros
// (.docm, .xlsm, …), web pages, vector drawings that may script, disk images that mount and every kind of
// program, script, shortcut, installer or setting are left out on purpose.
const QSet<QString>& openableExtensions() {
  static const QSet<QString> extensions = {
      // documents
      QStringLiteral("pdf"),
      QStringLiteral("doc"),
      QStringLiteral("docx"),
      QStringLiteral("xls"),
      QStringLiteral("xlsx"),
      QStringLiteral("ppt"),
      QStringLiteral("pptx"),
      QStringLiteral("pps"),
      QStringLiteral("ppsx"),
      QStringLiteral("odt"),
      QStringLiteral("ods"),
      QStringLiteral("odp"),
      QStringLiteral("odg"),
      QStringLiteral("rtf"),
      QStringLiteral("epub"),
      QStringLiteral("txt"),
      QStringLiteral("text"),
      QStringLiteral("md"),
      QStringLiteral("csv"),
      QStringLiteral("tsv"),
      QStringLiteral("log"),
      // pictures
      QStringLiteral("jpg"),
      QStringLiteral("jpeg"),
      QStringLiteral("png"),
      QStringLiteral("gif"),
      QStringLiteral("webp"),
      QStringLiteral("bmp"),
      QStringLiteral("heic"),
      QStringLiteral("heif"),
      QStringLiteral("tif"),
      QStringLiteral("tiff"),
      // sound
      QStringLiteral("mp3"),
      QStringLiteral("m4a"),
      QStringLiteral("aac"),
      QStringLiteral("wav"),
      QStringLiteral("ogg"),
      QStringLiteral("oga"),
      QStringLiteral("opus"),
      QStringLiteral("flac"),
      QStringLiteral("wma"),
      QStringLiteral("amr"),
      QStringLiteral("aif"),
      QStringLiteral("aiff"),
      QStringLiteral("weba"),
      // video
      QStringLiteral("mp4"),
      QStringLiteral("m4v"),
      QStringLiteral("mov"),
      QStringLiteral("webm"),
      QStringLiteral("mkv"),
      QStringLiteral("avi"),
      QStringLiteral("3gp"),
      QStringLiteral("3g2"),
      QStringLiteral("mpg"),
      QStringLiteral("mpeg"),
      QStringLiteral("wmv"),
      // archives, which open in a viewer that lists them
      QStringLiteral("zip"),
      QStringLiteral("7z"),
      QStringLiteral("rar"),
      QStringLiteral("tar"),
      QStringLiteral("gz"),
      QStringLiteral("tgz"),
      QStringLiteral("bz2"),
      QStringLiteral("xz"),
  };
  return extensions;
}

const QSet<QString>& openableMimeTypes() {
  static const QSet<QString> types = {
      QStringLiteral("application/pdf"),
      QStringLiteral("application/msword"),
      QStringLiteral("application/vnd.ms-excel"),
      QStringLiteral("application/vnd.ms-powerpoint"),
      QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
      QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
      QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation"),
      QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.slideshow"),
      QStringLiteral("application/vnd.oasis.opendocument.text"),
      QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"),
      QStringLiteral("application/vnd.oasis.opendocument.presentation"),
      QStringLiteral("application/vnd.oasis.opendocument.graphics"),
      QStringLiteral("application/rtf"),
      QStringLiteral("text/rtf"),
      QStringLiteral("application/epub+zip"),
      QStringLiteral("text/plain"),
      QStringLiteral("text/markdown"),
      QStringLiteral("text/csv"),
      QStringLiteral("text/tab-separated-values"),
      QStringLiteral("application/zip"),
      QStringLiteral("application/x-zip-compressed"),
      QStringLiteral("application/x-7z-compressed"),
      QStringLiteral("application/vnd.rar"),
      QStringLiteral("application/x-rar-compressed"),
      QStringLiteral("application/x-tar"),
      QStringLiteral("application/gzip"),
      QStringLiteral("application/x-gzip"),
      QStringLiteral("application/x-compressed-tar"),
      QStringLiteral("application/x-bzip2"),
      QStringLiteral("application/x-xz"),
  };
  return types;
}

QString bareMimeType(const QString& mimeType) { return mimeType.section(u';', 0, 0).trimmed().toLower(); }

}  // namespace

bool mayOpenDownloadedFile(const QString& fileName, const QString& mimeType) {
  const QString name = receivedFileName(fileName);
  const int dot = name.lastIndexOf(u'.');
  if (dot <= 0 || !openableExtensions().contains(name.mid(dot + 1).toLower())) return false;
  const QString mime = bareMimeType(mimeType);
  if (mime.isEmpty() || mime == u"application/octet-stream" || mime == u"binary/octet-stream") return true;
  if (mime == u"image/svg+xml") return false;  // a drawing that may carry script, opened by a browser
  return openableMimeTypes().contains(mime) || mime.startsWith(u"image/") || mime.startsWith(u"audio/") ||
         mime.startsWith(u"video/");
}

bool isExecutableFile(const QString& fileName, const QString& mimeType) {
  // The last suffix counts ("setup.exe.pdf" is judged by "pdf", "tool.sh" by "sh"), of the name the file
  // leaves under: trailing dots and spaces, which Windows drops, a trailing slash or a long run of blanks
  // before the suffix hide nothing.
  const QString name = receivedFileName(fileName);
  const int dot = name.lastIndexOf(u'.');
  if (dot >= 0 && executableExtensions().contains(name.mid(dot + 1).toLower())) return true;
  return executableMimeTypes().contains(bareMimeType(mimeType));
}

}  // namespace halvoren
