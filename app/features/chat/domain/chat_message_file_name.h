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
// file name (\ / : * ? " < > | and control characters), the controls of bidirectional text (U+202A-U+202E,
// U+2066-U+2069, U+200E, U+200F, U+061C), the line and paragraph breaks (NEL, U+2028, U+2029), the
// characters that stand for an object or an annotation (U+FFF9-U+FFFC) and the invisible marks
// (U+200B-U+200D, U+2060) replaced by "_",
// leading dots and trailing dots and blanks removed, clamped to 200 UTF-8 bytes (cut between code points)
// keeping the last suffix (one too long to keep is cut at its own end, keeping its dot, after at most 100
// bytes of the stem); the empty text when nothing usable is left or the name is a device name of Windows
// (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, COM¹²³, LPT¹²³, CONIN$, CONOUT$, any letter case, with any
// extension).
QString sanitizeAttachmentFileName(const QString& name);

// The name a received file is drawn with (its bubble, its preview, the chat's files, a message's preview): as
// it was sent, with the characters that change how it reads without showing themselves (the controls of
// bidirectional text, the invisible marks, the control characters, the line and paragraph breaks, the
// characters that stand for an object) replaced by "_" as sanitising replaces them, so that it reads on one
// line in the order it was written and as Save will name it: "photo\u202Egpj.exe" reads "photo_gpj.exe".
QString readableFileName(const QString& name);

// The name a received file leaves the client under (opened, shared, copied, saved): the sanitised `name`, or,
// when that is empty, "file" with the last suffix `name` was sent with ("CON.pdf" gives "file.pdf"; "CON"
// and ".." give "file"). Never empty.
QString receivedFileName(const QString& name);

}  // namespace halvoren
