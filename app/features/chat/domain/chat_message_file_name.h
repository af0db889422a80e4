// Safe names on disk for chat attachments: the name a sender or the server gave becomes one plain file name
// that cannot leave its folder, name a device or exceed 200 UTF-8 bytes.
//
//   sanitizeAttachmentFileName(u"C:\\docs\\report?.pdf"_s);   // "report_.pdf"
//   sanitizeAttachmentFileName(u"..\\..\\"_s);                // "" (no usable name)
//   sanitizeAttachmentFileName(u"con.txt"_s);                 // "" (a device name on Windows)
//   receivedFileName(u"CON.pdf"_s);                           // "file.pdf"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// The last segment of `name` (either slash separates), trimmed, with the characters Windows refuses in a
// file name (\ / : * ? " < > | and control characters) and the bidirectional embedding, override and
// isolate controls (U+202A-U+202E, U+2066-U+2069) replaced by "_", leading dots and trailing dots and blanks
// removed, clamped to 200 UTF-8 bytes (cut between code points) keeping the last suffix (one too long to
// keep is cut at its own end, keeping its dot, after at most 100 bytes of the stem); the empty
// text when nothing usable is left or the name is a device name of Windows (CON, PRN, AUX, NUL, COM0-COM9,
// LPT0-LPT9, COM¹²³, LPT¹²³, CONIN$, CONOUT$, any letter case, with any extension).
QString sanitizeAttachmentFileName(const QString& name);

// The name a received file leaves the client under (opened, shared, copied, saved): the sanitised `name`, or,
// when that is empty, "file" with the last suffix `name` was sent with ("CON.pdf" gives "file.pdf"; "CON"
// and ".." give "file"). Never empty.
QString receivedFileName(const QString& name);

}  // namespace halvoren
