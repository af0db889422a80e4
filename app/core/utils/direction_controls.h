// The controls of bidirectional text, which change the order in which a text shows without showing
// themselves: the embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069) and the marks (U+200E,
// U+200F, U+061C). What someone else wrote and the client draws beside other text — a file's name, a person's
// name, a chat's title, a message's preview, a mention, a reply quote, the banner and the desktop notification
// of a new message — is made without them, each replaced by "_" as the received-file name rule replaces it, so
// that it reads in the order it was written and leaves the text beside it as it was: "photo\u202Egpj.exe"
// reads as "photo_gpj.exe", never as "photoexe.jpg", and "Eve\u202E" + ": gpj.exe" as "Eve_: gpj.exe".
// Replacing, not isolating: an isolate (U+2068 … U+2069) would keep the text beside a name as written but
// still turn the name, or the preview, around inside it.
//
//   isDirectionControl(u'\u202E');                            // true
//   withDirectionControlsReplaced(u"photo\u202Egpj.exe"_s);   // "photo_gpj.exe"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

bool isDirectionControl(char16_t c);

// `text` with each direction control replaced by "_".
QString withDirectionControlsReplaced(const QString& text);

}  // namespace halvoren
