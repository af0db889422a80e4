#include "app/features/chat/presentation/message_menus/answer_clipboard_picks.h"

#include "app/core/uploads/upload_content_types.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace halvoren {

namespace {

// The text after the last "." of the name; none when the name has no "." after its first character.
std::optional<QString> extensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return std::nullopt;
  return name.mid(dot + 1);
}

std::optional<QByteArray> readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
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
        if (auto bytes = readAll(path))
          picks.append(
              {*bytes, contentTypeForExtension(extension), AnswerAttachmentKind::image, std::nullopt, path});
        break;
      case ClipboardFileKind::document:
        if (auto bytes = readAll(path))
          picks.append(
              {*bytes, contentTypeForExtension(extension), AnswerAttachmentKind::file, name, std::nullopt});
        break;
    }
  }
  return picks;
}

AnswerPick answerPickFromImage(const ClipboardImageMedia& image, const QString& tempPath) {
  return {image.bytes, contentTypeForExtension(image.extension), AnswerAttachmentKind::image, std::nullopt,
          tempPath};
}

}  // namespace halvoren
