#include "app/core/platform/private_qt_settings.h"

#include "foundation/async/debug_print.h"
#include "foundation/files/private_files.h"

#include <QtCore/QSettings>

namespace halvoren {

bool keepQtSettingsIn(const QString& folder) {
  if (const QString problem = foundation::makePrivateFolder(folder); !problem.isEmpty()) {
    foundation::debugPrint(QStringLiteral("[Platform] the dialogs' settings stay in Qt's own place: ") +
                           problem);
    return false;
  }
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  return true;
}

}  // namespace halvoren
