#include "app/features/chat/presentation/composer/composer_paste_flow.h"

#include <QtCore/QFileInfo>

namespace halvoren {

PastedFiles sortPastedFiles(const QStringList& paths) {
  PastedFiles files;
  for (const QString& path : paths) {
    switch (clipboardFileKindFor(path)) {
      case ClipboardFileKind::image:
        files.images.append(path);
        break;
      case ClipboardFileKind::video:
        files.videos.append(path);
        break;
      case ClipboardFileKind::document:
        files.documents.append(path);
        break;
    }
  }
  return files;
}

QList<CaptionItem> captionItemsFor(const PastedFiles& files) {
  QList<CaptionItem> items;
  for (const QString& path : files.images) items.append(CaptionImageFileItem{path});
  for (qsizetype i = 0; i < files.videos.size(); ++i) items.append(CaptionVideoFileItem{});
  for (const QString& path : files.documents) {
    const QFileInfo info(path);
    items.append(CaptionDocumentItem{info.fileName(), info.size()});
  }
  return items;
}

QCoro::Task<bool> ComposerPasteFlow::run(ClipboardMedia media, QString initialCaption,
                                         std::shared_ptr<const ClipboardMediaAccess> clipboard, Steps steps) {
  QStringList paths;
  if (const auto* files = std::get_if<ClipboardFilesMedia>(&media)) {
    paths = files->paths;
  } else {
    ClipboardImageMedia image = std::get<ClipboardImageMedia>(media);
    const QString saved = co_await clipboard->writeClipboardImageToTempFile(std::move(image));
    paths.append(saved);
  }
  const PastedFiles files = sortPastedFiles(paths);
  QList<CaptionItem> items = captionItemsFor(files);
  const std::optional<QString> caption = co_await steps.askCaption(initialCaption, std::move(items));
  if (!caption) co_return false;
  QString pending = *caption;  // sent once, with the first message
  if (!files.images.isEmpty()) {
    const QString text = std::exchange(pending, QString());
    co_await steps.sendImages(text, files.images);
  }
  for (const QString& video : files.videos) {
    const QString text = std::exchange(pending, QString());
    co_await steps.sendVideo(text, video);
  }
  for (const QString& document : files.documents) {
    const QString text = std::exchange(pending, QString());
    co_await steps.sendFile(text, document);
  }
  co_return true;
}

}  // namespace halvoren
