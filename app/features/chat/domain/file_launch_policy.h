// Which downloaded files the client may hand to the system to open, share or copy to the clipboard:
// documents and media that open in a viewer, never anything that runs code or installs when opened. What is not on the list of such types (by
// the last suffix of the name it leaves the client under, case ignored, and by the MIME type when it names one) is only
// ever saved: a list of what is dangerous could never be complete, since every desktop keeps adding types
// that run on a double click (.hta, .appref-ms, .settingcontent-ms, .desktop, …).
//
//   mayOpenDownloadedFile(u"report.PDF"_s, u"application/pdf"_s);     // true
//   mayOpenDownloadedFile(u"Order of service.hta"_s, {});             // false
//   mayOpenDownloadedFile(u"notes.txt"_s, u"application/hta"_s);      // false: the type disagrees
//   mayOpenDownloadedFile(u"photo.jpg"_s, u"application/octet-stream"_s); // true: a type that says nothing
//   isExecutableFile(u"setup.EXE"_s, {});                             // true: shown as its card only
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// True when the file is a document or media file that "Open" may hand to the system: the last suffix of the
// name it leaves under (receivedFileName: the sanitised name Save suggests and a staged copy carries) is on
// the list, and `mimeType` is empty, says nothing ("application/octet-stream") or is on the list too.
bool mayOpenDownloadedFile(const QString& fileName, const QString& mimeType);

// True for a file that names a well-known program or script by the last suffix of the name it leaves under
// (".exe", ".sh", ".desktop", …) or by its MIME type: the preview shows such a file as its card only, not even its text rendered in the app.
bool isExecutableFile(const QString& fileName, const QString& mimeType);

}  // namespace halvoren
