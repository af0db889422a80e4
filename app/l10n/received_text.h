// What someone else wrote — a person's name, a chat's title, a message's words, a file's name — as the client
// sets it beside its own text or beside another's: the one treatment every line that joins such text gives it.
//
// Two faults come with received text. Its direction controls (the embeddings, overrides and isolates
// U+202A-U+202E, U+2066-U+2069 and the marks U+200E, U+200F, U+061C) change the order in which it shows
// without showing themselves: "photo\u202Egpj.exe" paints as "photoexe.jpg". And even with no control at all,
// its letters take part in the order of the line around it: after the Hebrew name "שי", the digits of
// "שי: 4276 1234" paint as "1234 4276 :שי", and an Arabic name at the start of a message makes the whole
// paragraph right to left. So a received text is made into one run of its own: its controls replaced by "_"
// (the isolate alone would still let the name turn itself around), its line and paragraph breaks by a space
// (a name that breaks the line writes a second line that reads as the client's own), the characters that stand
// for an object or an annotation (U+FFF9-U+FFFC) by "_" (the text layout measures them as objects it has not
// got, so that a name made of them is measured apart from how it draws, and the line it heads draws over
// what stands beside it), and the whole set
// between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that it reads in its own
// direction and the text around it keeps its order, and a paragraph's direction is found past it.
//
//   receivedRun(u"שי"_s) + u": 4276 1234"_s;               // "\u2068שי\u2069: 4276 1234", digits in order
//   namedLine(u"Eve\u202E"_s, u"gpj.exe"_s);               // "\u2068Eve_\u2069: \u2068gpj.exe\u2069"
//   receivedRuns({u"Anna"_s, u"שי"_s}, u", ");             // each name its own run, joined by ", "
//   withDirectionControlsReplaced(u"photo\u202Egpj.exe"_s); // "photo_gpj.exe": a text shown on its own
//
// A catalogue text takes a received name through an argument of kind "name" or "names"
// (tools/l10n_generator.py), whose accessor gives it this treatment; a line joined in code uses namedLine or
// receivedRun. A text that stands as one of its own on a tile, a card or a row (a group's name, a song's
// title) is drawn as a run too, through the kit's drawReceivedText or elidedReceivedRun
// (app/core/ui/common/kit_painting.h): in its own layout its controls still turn it and the marks drawn after
// it, and an object character still measures it apart from how it draws.
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

namespace halvoren {

bool isDirectionControl(char16_t c);

// A character that ends a line or a paragraph where it stands (LF, CR, VT, FF, NEL, the information
// separators U+001C-U+001E, U+2028, U+2029).
bool isLineBreak(char16_t c);

// U+FFF9-U+FFFB, which anchor, separate and end an interlinear annotation, and U+FFFC, which stands for an
// object that is not in the text.
bool standsForAnObject(char16_t c);

// `text` with each direction control replaced by "_".
QString withDirectionControlsReplaced(const QString& text);

// `text` as one run of its own, as above; an empty text stays empty.
QString receivedRun(const QString& text);

// Each of `texts` as a run of its own, joined by `separator`; the empty ones left out.
QString receivedRuns(const QStringList& texts, QStringView separator);

// Who wrote and what they wrote, as one line: "Eve: hello", each a run of its own; either may be empty, and
// then the other stands alone.
QString namedLine(const QString& name, const QString& text);

}  // namespace halvoren
