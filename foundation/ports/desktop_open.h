// openOnDesktop: opens a web address or a local file with the desktop's program for it (the browser, the file
// manager, a document's viewer). Where the client's own environment holds what only it may use (an AppImage's
// AppRun points LD_LIBRARY_PATH, QT_PLUGIN_PATH and the like into its mount, which a browser must not load
// from), start-up sets the environment those programs get instead, and they start through xdg-open in it.
//
//   setChildProcessEnvironment(environmentWithoutTheMount);   // once, at start
//   openOnDesktop(QUrl(u"https://halvoren.app/download"_s));
//
// Every program the client hands a link or a file to goes through here. UI thread only.
#pragma once

#include <QtCore/QProcessEnvironment>
#include <QtCore/QUrl>

#include <optional>

namespace halvoren::foundation {

// none: the client's own again.
void setChildProcessEnvironment(std::optional<QProcessEnvironment> environment);
// The environment set at start; none when the client's own is fit for the programs it starts.
const std::optional<QProcessEnvironment>& childProcessEnvironment();
// Whether a program took `url`.
bool openOnDesktop(const QUrl& url);

}  // namespace halvoren::foundation
