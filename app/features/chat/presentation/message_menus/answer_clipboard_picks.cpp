#include "app/features/chat/presentation/message_menus/answer_clipboard_picks.h"

#include "app/core/uploads/upload_content_types.h"

#include "foundation/async/worker_pool.h"
#include "foundation/files/file_bytes.h"

#include <QtCore/QFileInfo>

#include <functional>

namespace halvoren {

namespace {

// The text after the last "." of the name; none when the name has no "." after its first character.
std::optional<QString> extensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return std::nullopt;
  return name.mid(dot + 1);
}

}  // namespace

QList<AnswerPick> answerPicksFromFiles(const QStringList& paths) {
  QList<AnswerPick> picks;
  for (const QString& path : paths) {
    const QString name = QFileInfo(path).fileName();
    const std::optional<QString> extension = extensionOf(name);
    switch (clipboardFileKindFor(path)) {
      case ClipboardFileKind::video:
        picks.append({std::nullopt,
                      path.toLower().endsWith(QStringLiteral(".mov")) ? QStringLiteral("video/quicktime")
                                                                      : QStringLiteral("video/mp4"),
                      AnswerAttachmentKind::video, std::nullopt, path});
        break;
      case ClipboardFileKind::image:
        if (auto bytes = foundation::readFileBytes(path))
          picks.append(
              {*bytes, contentTypeForExtension(extension), AnswerAttachmentKind::image, std::nullopt, path});
        break;
      case ClipboardFileKind::document:
        if (auto bytes = foundation::readFileBytes(path))
          picks.append(
              {*bytes, contentTypeForExtension(extension), AnswerAttachmentKind::file, name, std::nullopt});
        break;
    }
  }
  return picks;
}

QCoro::Task<QList<AnswerPick>> answerPicksFromFilesOn(std::shared_ptr<foundation::WorkerPool> workers,
                                                      QStringList paths) {
  std::function<QList<AnswerPick>()> read = [paths] { return answerPicksFromFiles(paths); };
  co_return co_await workers->run<QList<AnswerPick>>(std::move(read));
}

AnswerPick answerPickFromImage(const ClipboardImageMedia& image, const QString& tempPath) {
  return {image.bytes, contentTypeForExtension(image.extension), AnswerAttachmentKind::image, std::nullopt,
          tempPath};
}

}  // namespace halvoren
