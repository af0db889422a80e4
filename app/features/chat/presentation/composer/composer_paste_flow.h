// ComposerPasteFlow: what happens to media pasted into the composer: the pasted files (or the pasted
// picture, saved to a temporary file first) are previewed in the caption sheet, which asks for one caption;
// then the pictures go out together with that caption, then each video, then each document. Nothing is
// sent when the sheet is dismissed.
//
//   ComposerPasteFlow::Steps steps;
//   steps.askCaption = [this](QString initial, QList<CaptionItem> items) {
//     return showMediaCaptionSheet(this, initial, items); };
//   steps.sendImages = [chat](QString caption, QStringList paths) { return chat->sendImages(caption, paths);
//   }; steps.sendFile = …; steps.sendVideo = …; co_await ComposerPasteFlow::run(media, text.trimmed(), clip,
//   steps);
//
// The caption rides on the first message sent (the pictures when there are any), never twice. A failure of
// a send reaches the caller and stops the rest. UI thread only; the steps are called in order.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/features/chat/presentation/composer/media_caption_sheet.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren {

struct PastedFiles {
  QStringList images;
  QStringList videos;
  QStringList documents;
  bool operator==(const PastedFiles&) const = default;
};

// Sorts pasted paths by kind, each kind keeping the clipboard's order.
PastedFiles sortPastedFiles(const QStringList& paths);
// The caption sheet's preview items: pictures, then videos, then documents (name and size read from disk).
QList<CaptionItem> captionItemsFor(const PastedFiles& files);

class ComposerPasteFlow {
 public:
  struct Steps {
    std::function<QCoro::Task<std::optional<QString>>(QString initialCaption, QList<CaptionItem> items)>
        askCaption;
    std::function<QCoro::Task<>(QString caption, QStringList imagePaths)> sendImages;
    std::function<QCoro::Task<>(QString caption, QString videoPath)> sendVideo;
    std::function<QCoro::Task<>(QString caption, QString filePath)> sendFile;
  };

  // False when the sheet was dismissed (nothing sent).
  static QCoro::Task<bool> run(ClipboardMedia media, QString initialCaption,
                               std::shared_ptr<const ClipboardMediaAccess> clipboard, Steps steps);
};

}  // namespace halvoren
