// Where the client's file dialogs start: the desktop's Pictures folder for a picture to open, its Downloads
// folder for a file to save, each when it exists, else the home folder; never the folder the client happened to
// be started from, and never a folder that is not there (a file dialog given a missing folder starts in the
// process's working folder, or shows the folder's name as the file name).
//
//   QFileDialog::getOpenFileName(window, QString(), pictureFolder(), filter);
//   QFileDialog::getSaveFileName(window, QString(), QDir(downloadsFolder()).filePath(suggestedName));
//
// Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

QString pictureFolder();
QString downloadsFolder();

}  // namespace halvoren
