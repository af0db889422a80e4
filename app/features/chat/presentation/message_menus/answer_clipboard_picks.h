// What a paste of clipboard media adds to an answer: one pick per pasted file, sorted by its extension
// (documents and images read into memory, videos uploaded from their file), and the picture of a pasted image
// once it is written to a temporary file.
//
//   QList<AnswerPick> picks = co_await answerPicksFromFilesOn(workers, media.paths);   // from the UI thread
//   QList<AnswerPick> picks = answerPicksFromFiles(media.paths);   // a file that cannot be read is left out
//   AnswerPick pasted = answerPickFromImage(image, tempPath);
//
// answerPicksFromFiles reads the files synchronously: on a worker, or through answerPicksFromFilesOn, which
// reads on `workers` (the image workers in the app) and resumes on the UI thread. The others: any thread.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/features/chat/presentation/message_menus/answer_attachments.h"

#include "foundation/async/task.h"

#include <QtCore/QStringList>

#include <memory>

namespace halvoren::foundation {
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

QList<AnswerPick> answerPicksFromFiles(const QStringList& paths);
QCoro::Task<QList<AnswerPick>> answerPicksFromFilesOn(std::shared_ptr<foundation::WorkerPool> workers,
                                                      QStringList paths);
AnswerPick answerPickFromImage(const ClipboardImageMedia& image, const QString& tempPath);

}  // namespace halvoren
