// markAsDownloadedFromInternet: tells the system that a file the client wrote holds what someone sent, so
// that the shell and the application that opens it treat it as downloaded. Windows: the internet zone mark,
// which brings Office's protected view and SmartScreen's prompt. Linux: the shared file metadata that
// browsers and download tools write ("user.xdg.origin.url"), which file managers show and tools check. Used
// for every copy of a received file that leaves the client's own folders: a saved one, one opened with the
// system, one staged for the clipboard.
//
//   markAsDownloadedFromInternet(stagedCopy, QUrl(u"https://media.example/api/v1/media/5?sig=…"_s));
//   // Linux: user.xdg.origin.url = "https://media.example"
//
// Only the origin's scheme, host and port are written: the address of a download may carry a signed query,
// which is never stored. Nothing to do where the system keeps no such mark or the file system refuses it.
// Any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace halvoren::foundation {

// The name of the extended attribute the Linux mark is kept in.
inline constexpr char kDownloadedOriginAttribute[] = "user.xdg.origin.url";

// "https://media.example" for a download from "https://media.example/a/b?sig=…"; "about:blank" when the
// origin is not known, so that the file is marked all the same.
QString downloadedFileOriginText(const QUrl& origin);

void markAsDownloadedFromInternet(const QString& path, const QUrl& origin);

}  // namespace halvoren::foundation
