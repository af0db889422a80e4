// pictureFolder: where the client's open-file dialogs start: the desktop's Pictures folder when it exists, else
// the home folder; never the folder the client happened to be started from, and never a folder that is not
// there (a file dialog given a missing folder shows its name as the file name to open).
//
//   QFileDialog::getOpenFileName(window, QString(), pictureFolder(), filter);
//
// Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

QString pictureFolder();

}  // namespace halvoren
