#include "foundation/ports/desktop_url_launcher.h"

#include "foundation/ports/desktop_open.h"

namespace halvoren::foundation {

bool DesktopUrlLauncher::openAllowed(const QUrl& url) { return openOnDesktop(url); }

}  // namespace halvoren::foundation
