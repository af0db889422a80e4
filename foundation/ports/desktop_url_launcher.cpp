#include "foundation/ports/desktop_url_launcher.h"

#include <QtGui/QDesktopServices>

namespace halvoren::foundation {

bool DesktopUrlLauncher::openAllowed(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace halvoren::foundation
