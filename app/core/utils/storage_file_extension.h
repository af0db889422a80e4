// The file extension a MIME type gives a stored file: the short subtype, "zip" for "application/x-zip".
//
//   storageFileExtension(u"application/x-zip"_s);   // "zip"
//   storageFileExtension(u"image/JPEG; q=1"_s);     // "jpeg"
//   storageFileExtension(u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s);  //
//   ""
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// The subtype after the first "/", cut at ";", trimmed, lower-cased and without a leading "x-", when it is
// 1 to 5 characters of a-z and 0-9; else the empty text (also without a "/").
QString storageFileExtension(const QString& mimeType);

}  // namespace halvoren
