// How a file can be previewed — as an image, a PDF, a video, audio, plain text, or not at all — judged from
// its name and MIME type. The file preview screen picks its renderer by it; the chat's files tab its badge.
//
//   filePreviewKindFor(u"clip.ts"_s, {});               // video
//   filePreviewKindFor(u"clip.ts"_s, u"text/plain"_s);  // text
//   filePreviewKindFor(u"song.mp3"_s, u"text/plain"_s); // audio: an audio extension outranks a text type
//
// A MIME type outranks the extension only on the same rung (image, then PDF, then video, audio, text); an
// audio or text type only keeps a video extension from deciding. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class FilePreviewKind { image, pdf, text, audio, video, other };

FilePreviewKind filePreviewKindFor(const QString& fileName, const QString& mimeType);

// The lower-case text after the last "." of `fileName`; empty without a dot or when the dot ends the name
// (".gitignore" gives "gitignore", "archive.tar.gz" gives "gz").
QString fileExtensionOf(const QString& fileName);

}  // namespace halvoren
