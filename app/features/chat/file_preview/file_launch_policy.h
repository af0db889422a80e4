// Which downloaded files the client may hand to the system to open: documents, never programs or scripts.
// A file that names an executable by its extension (".exe", ".sh", ".desktop", …, case ignored, on the name
// the sender gave) or by its MIME type is only ever saved.
//
//   isExecutableFile(u"setup.EXE"_s, {});                       // true
//   isExecutableFile(u"notes.txt"_s, u"application/x-sh"_s);    // true
//   isExecutableFile(u"report.pdf"_s, u"application/pdf"_s);    // false
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

bool isExecutableFile(const QString& fileName, const QString& mimeType);

}  // namespace halvoren
