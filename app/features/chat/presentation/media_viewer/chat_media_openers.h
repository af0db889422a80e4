// What a tap on a chat bubble's media or file opens: the media viewer over the thread's media on the tapped
// photo or video, or the file preview of the message's file.
//
//   connect(list, &MessageList::partTapped, this, [this](const QString& row, const QString& part) {
//     openChatBubblePart(&container, this, key, state.messages, row, part);
//   });
//
// Nothing opens for a part that is not "media:<index>" or "file", for a message not in the thread, for a
// thread whose media give no viewer item, or for a file message without a live file attachment. UI thread
// only.
#pragma once

#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// The viewer's arguments for the media at `mediaIndex` of `message`; none when the thread has no viewer item.
std::optional<MediaViewerArgs> chatBubbleMediaArgs(const QList<ChatMessage>& newestFirst,
                                                   const ChatMediaProxy& proxy, const ChatKey& key,
                                                   const ChatMessage& message, int mediaIndex);

// The file preview's arguments of a file message: its first live file attachment; none without one.
std::optional<FilePreviewArgs> chatFileBubbleArgs(const ChatMessage& message, const ChatMediaProxy& proxy);

// Pushes the viewer or the file preview for a tapped part of the row `rowKey` ("msg-" + local id).
// True when something was opened.
bool openChatBubblePart(foundation::ProviderContainer* container, const ChatKey& key,
                        const QList<ChatMessage>& newestFirst, const QString& rowKey, const QString& part);

}  // namespace halvoren
