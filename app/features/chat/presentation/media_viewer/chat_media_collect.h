// collectChatMedia: the media viewer's items of a chat thread: every photo and video of its messages that
// have a server id, oldest first, with the addresses each is shown, saved and played from.
//
//   QList<MediaItem> items = collectChatMedia(state.messages, proxy, {.canModerate = true});
//
// A photo without any usable address and a video without an upload id give no item. Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"

#include <QtCore/QList>

namespace halvoren {

struct CollectChatMediaOptions {
  bool canModerate = false;  // the user may delete anyone's message
};

// `newestFirst`: the thread's messages as the chat state holds them.
QList<MediaItem> collectChatMedia(const QList<ChatMessage>& newestFirst, const ChatMediaProxy& proxy,
                                  CollectChatMediaOptions options = {});

}  // namespace halvoren
