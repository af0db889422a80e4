// How wide a message bubble may grow in a row of the message list, and whether it hugs its media.
//
//   const BubbleWidth w = bubbleWidth(message, rowWidth, {.hasSender = true, .isChannel = false});
//   w.gutter;      // 46 for another member's message in a group (avatar column and gap), else 0
//   w.maxWidth;    // (row − gutter) × 0.84 for text (0.94 in a channel); at most 360 for pictures and videos
//   w.mediaHeight; // the media's height limit: 4/3 of the media width limit
//
// A single photo with known dimensions narrows to the mosaic tile of its ratio (1000 × 2000 in a media limit
// of 300 gives 200). The limits are maxima: a bubble is as narrow as its content. Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"

namespace halvoren {

struct BubbleWidthOptions {
  bool hasSender = false;  // the message is attributed to a sender (not the user's own, not a system notice)
  bool isChannel = false;
};

struct BubbleWidth {
  double gutter = 0;
  double bubbleLimit = 0;  // B: the limit of every bubble that does not hug its media
  double mediaLimit = 0;   // M: the smaller of B and 360
  double mediaHeight = 0;  // H: M × 4 / 3
  double maxWidth = 0;     // what this message's bubble may take
  bool operator==(const BubbleWidth&) const = default;
};

inline constexpr double kBubbleAvatarGutter = 46;
inline constexpr double kBubbleMediaMaxWidth = 360;

// The content is a picture, video or album whose leading attachment is still there.
bool bubbleHugsMedia(const ChatMessage& message);
BubbleWidth bubbleWidth(const ChatMessage& message, double rowWidth, BubbleWidthOptions options);

}  // namespace halvoren
