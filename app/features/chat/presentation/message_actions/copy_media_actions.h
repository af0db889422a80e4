// CopyMediaActions: puts a message's photos or its file on the system clipboard, read from the media cache
// (downloaded into it first when they are not there yet). A single photo goes as image data, read from its
// cached file on `workers` (the image workers in the app), never on the UI thread.
//
//   CopyMediaActions copy(cacheManager, proxy, clipboardAccess, clock, container.read(imageWorkersProvider));
//   const bool copied = co_await copy.copyPhoto(message);   // one photo as image data, several as files
//   const bool copied = co_await copy.copyFile(message);    // a file, video or voice message's file
//
// Files go through the chat's door (ReceivedFileDoor): judged by the name they leave under, staged, marked.
// Both answer false for a message without such media and on any failure (a refused type, a download, the
// staging copy, a clipboard that refuses or does not answer within 2 s); neither throws. UI thread only; a copy under way
// keeps what it needs, so the object may go before it ends.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren::foundation {
class Clock;
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

class CacheManager;

// The name a photo of several is staged under: "photo_<n>" and the cached file's own extension when it has a
// short one (at most 6 characters with its dot, not the name's first character), else ".jpg".
QString stagedPhotoName(int number, const QString& cachedPath);

class CopyMediaActions {
 public:
  CopyMediaActions(std::shared_ptr<CacheManager> cache, ChatMediaProxy proxy,
                   std::shared_ptr<const ClipboardMediaAccess> clipboard,
                   std::shared_ptr<foundation::Clock> clock, std::shared_ptr<foundation::WorkerPool> workers);

  QCoro::Task<bool> copyPhoto(ChatMessage message) const;
  QCoro::Task<bool> copyFile(ChatMessage message) const;

 private:
  QCoro::Task<bool> copyPhotoOrThrow(ChatMessage message) const;
  QCoro::Task<bool> copyFileOrThrow(ChatMessage message) const;

  std::shared_ptr<CacheManager> cache_;
  ChatMediaProxy proxy_;
  std::shared_ptr<const ClipboardMediaAccess> clipboard_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<foundation::WorkerPool> workers_;
};

}  // namespace halvoren
