#include "foundation/ports/downloaded_file_mark.h"

#ifdef _WIN32
#include "foundation/ports/downloaded_file_win32.h"

#include <QtCore/QDir>
#endif

namespace halvoren::foundation {

void markAsDownloadedFromInternet([[maybe_unused]] const QString& path) {
#ifdef _WIN32
  win32::MarkAsFromInternet(QDir::toNativeSeparators(path).toStdWString());
#endif
}

}  // namespace halvoren::foundation
