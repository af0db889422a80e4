// The application's icon: the picture the window shows, and a copy of it as a file for the desktop's
// notification service, which takes icons only as files or theme names.
//
//   QApplication::setWindowIcon(applicationIcon());
//   QString file = writeApplicationIconFile(dirs->applicationSupportDirectory());   // ".../app_icon.png"
//
// UI thread only (QIcon).
#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

namespace halvoren {

QIcon applicationIcon();

// Writes the icon as "app_icon.png" into `directory` (made when missing) unless the same file is already
// there, and answers its path; empty when the folder or the file cannot be written.
QString writeApplicationIconFile(const QString& directory);

}  // namespace halvoren
