// What a paste of clipboard media adds to an answer: one pick per pasted file, sorted by its extension
// (documents and images read into memory, videos uploaded from their file), and the picture of a pasted image
// once it is written to a temporary file.
//
//   QList<AnswerPick> picks = answerPicksFromFiles(media.paths);   // a file that cannot be read is left out
//   AnswerPick pasted = answerPickFromImage(image, tempPath);
//
// UI thread or any (reads the files synchronously).
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/features/chat/presentation/message_menus/answer_attachments.h"

#include <QtCore/QStringList>

namespace halvoren {

QList<AnswerPick> answerPicksFromFiles(const QStringList& paths);
AnswerPick answerPickFromImage(const ClipboardImageMedia& image, const QString& tempPath);

}  // namespace halvoren
