// Where Qt keeps the settings of its own dialogs: the file dialog writes the folders last visited, its
// history and its sidebar into a "QtProject" settings file of the user's config folder, with the mode the
// umask gives (0644: readable by every user of the machine). The client keeps that file in a folder of its
// own that only this user may enter (0700) instead; the client itself keeps nothing in Qt's settings.
//
//   keepQtSettingsIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
//
// Call once at start, before anything opens a dialog (settings opened earlier keep their place). Main thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// Makes `folder` private (0700) and points the user-scope settings of every format there; false, with
// Qt's settings left where they were, when the folder cannot be made private.
bool keepQtSettingsIn(const QString& folder);

}  // namespace halvoren
