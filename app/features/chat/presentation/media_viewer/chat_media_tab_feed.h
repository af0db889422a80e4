// ChatMediaTabViewerFeed and the openers of a chat's media and files tabs: the viewer over the media tab's
// items (in the tab's order, more appended by the tab's controller), and what a tile or a file row opens.
//
//   deps.onOpenMedia = [&](const ChatMediaItem& item, int ordinal) { openChatMediaTabItem(&c, chatId, item,
//   ordinal); }; deps.onOpenFile = [&](const ChatMediaItem& item) { openChatFileTabItem(&c, chatId, item); };
//
// The tab's items offer forward and show in chat whatever their canForward says, and delete (the whole
// message) for the user's own items or a moderator. A photo without its 240 px thumbnail is left out, and
// its tile opens nothing. UI thread only.
#pragma once

#include "app/features/chat/data/chat_media_item.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// The viewer items of a media tab's items, in the tab's order.
QList<MediaItem> collectTabMedia(const QList<ChatMediaItem>& items, const ChatMediaProxy& proxy,
                                 bool canModerate, std::optional<qint64> currentUserId);

class ChatMediaTabViewerFeed final : public MediaViewerFeed {
 public:
  explicit ChatMediaTabViewerFeed(qint64 chatId) : chatId_(chatId) {}
  qint64 chatId() const { return chatId_; }

  MediaViewerFeedSnapshot watch(foundation::Ref& ref) const override;
  QCoro::Task<bool> confirmAndDelete(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                     MediaItem item) const override;
  QCoro::Task<> forward(QPointer<QWidget> context, foundation::ProviderContainer* container,
                        MediaItem item) const override;
  void loadMore(foundation::ProviderContainer& container) const override;

  bool offersDelete(const MediaItem& item) const override { return item.canDelete; }
  bool offersForward(const MediaItem&) const override { return true; }
  std::optional<qint64> showInChatId() const override { return chatId_; }

 private:
  qint64 chatId_;
};

// The file preview's arguments of a files-tab row.
FilePreviewArgs chatFileTabPreviewArgs(const ChatMediaItem& item, const ChatMediaProxy& proxy);

// Push the viewer on a media tile (when it is ready: a video, or a photo with its 240 px thumbnail) or the
// file preview of a file row. True when something was opened.
bool openChatMediaTabItem(foundation::ProviderContainer* container, qint64 chatId, const ChatMediaItem& item,
                          int ordinal);
bool openChatFileTabItem(foundation::ProviderContainer* container, qint64 chatId, const ChatMediaItem& item);

}  // namespace halvoren
