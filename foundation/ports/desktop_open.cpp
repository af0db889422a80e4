#include "foundation/ports/desktop_open.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>

namespace halvoren::foundation {

namespace {

std::optional<QProcessEnvironment>& chosen() {
  static std::optional<QProcessEnvironment> environment;
  return environment;
}

}  // namespace

void setChildProcessEnvironment(std::optional<QProcessEnvironment> environment) {
  chosen() = std::move(environment);
}

const std::optional<QProcessEnvironment>& childProcessEnvironment() { return chosen(); }

bool openOnDesktop(const QUrl& url) {
#ifndef _WIN32
  if (const std::optional<QProcessEnvironment>& environment = chosen()) {
    // Looked up in the PATH the opener gets, not the client's, which may lead into the mount.
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("xdg-open"),
        environment->value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts));
    QProcess opener;
    opener.setProgram(program.isEmpty() ? QStringLiteral("xdg-open") : program);
    opener.setArguments({url.toString(QUrl::FullyEncoded)});
    opener.setProcessEnvironment(*environment);
    if (opener.startDetached()) return true;
    // No xdg-open: the desktop services' own way, in the client's environment, still opens it.
  }
#endif
  return QDesktopServices::openUrl(url);
}

}  // namespace halvoren::foundation
