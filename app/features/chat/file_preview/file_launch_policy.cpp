#include "app/features/chat/file_preview/file_launch_policy.h"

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
  };
  return types;
}

}  // namespace

bool isExecutableFile(const QString& fileName, const QString& mimeType) {
  // Every dot-separated suffix counts ("setup.exe.pdf" is judged by its last one, "tool.sh" by "sh"), and the
  // name is the sender's: trailing dots and spaces, which Windows drops, do not hide an extension.
  QString name = fileName.trimmed();
  while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
  const int slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  name = name.mid(slash + 1);
  const int dot = name.lastIndexOf(u'.');
  if (dot >= 0 && executableExtensions().contains(name.mid(dot + 1).toLower())) return true;
  const QString mime = mimeType.section(u';', 0, 0).trimmed().toLower();
  return executableMimeTypes().contains(mime);
}

}  // namespace halvoren
