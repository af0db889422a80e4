// ChatScreenKind: what kind of conversation a chat screen shows (saved messages, the service chat, an
// organisation's notices, the platform's news, a group, a channel, or a personal chat), taken from the loaded
// conversation when there is one and from the opener's arguments until then.
//
//   const ChatScreenKind kind = chatScreenKind(args, state.conversation);
//   background->setSurface(kind.surface());            // channels have their own wallpaper
//   if (!kind.headerKnown) showEmptyHeader();
//
// A value; any thread.
#pragma once

#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/presentation/chat_wallpaper_patterns.h"
#include "app/features/chat/presentation/open/chat_args.h"

#include <optional>

namespace halvoren {

struct ChatScreenKind {
  bool saved = false;
  bool service = false;
  bool notices = false;
  bool platformNews = false;
  bool group = false;
  bool channel = false;
  // The conversation is loaded, or the arguments say enough to fill the header.
  bool headerKnown = false;
  bool thread = false;

  bool broadcastLike() const { return group || channel; }
  ChatWallpaperSurface surface() const {
    return channel ? ChatWallpaperSurface::channel : ChatWallpaperSurface::conversation;
  }
  bool operator==(const ChatScreenKind&) const = default;
};

ChatScreenKind chatScreenKind(const ChatArgs& args, const std::optional<ChatConversation>& conversation);

}  // namespace halvoren
