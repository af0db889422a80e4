// Safe names on disk for chat attachments: the name a sender or the server gave becomes one plain file name
// that cannot leave its folder, name a device or exceed 200 UTF-8 bytes.
//
//   sanitizeAttachmentFileName(u"C:\\docs\\report?.pdf"_s);   // "report_.pdf"
//   sanitizeAttachmentFileName(u"..\\..\\"_s);                // "" (no usable name)
//   sanitizeAttachmentFileName(u"con.txt"_s);                 // "" (a device name on Windows)
//   QString shared = fileUnderOriginalName(downloaded, u"Budget 2025.xlsx"_s,
//   dirs.systemTemporaryDirectory());
//
// sanitizeAttachmentFileName is pure (any thread); fileUnderOriginalName copies a file (blocking: call it
// off the UI thread for large files) and never fails.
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

// A file named on disk as the sanitised `name`, for handing a downloaded attachment to the system: `filePath`
// itself when the sanitised name is empty or already the file's name, else a copy in a new folder
// "halvoren_share…" under `temporaryDirectory`; `filePath` when the copy cannot be made.
QString fileUnderOriginalName(const QString& filePath, const QString& name,
                              const QString& temporaryDirectory);

}  // namespace halvoren
