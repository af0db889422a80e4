// markAsDownloadedFromInternet: tells the system that a file the client wrote holds what someone sent, so
// that the shell and the application that opens it treat it as downloaded (Windows: the internet zone mark,
// which brings Office's protected view and SmartScreen's prompt). Used for every copy of a received file
// that leaves the client's own folders: a saved one, one opened with the system, one staged for the
// clipboard.
//
//   markAsDownloadedFromInternet(stagedCopy);
//
// Nothing to do where the system keeps no such mark. Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren::foundation {

void markAsDownloadedFromInternet(const QString& path);

}  // namespace halvoren::foundation
