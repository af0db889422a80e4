#include "app/features/chat/presentation/bubble_width.h"

#include "app/features/chat/presentation/media_mosaic_layout.h"

#include <algorithm>

namespace halvoren {

namespace {

double mediaBubbleWidth(const ChatMessage& message, double mediaLimit, double mediaHeight) {
  if (!std::holds_alternative<ImageContent>(message.content)) return mediaLimit;
  const auto images = message.imageAttachments();
  if (images.size() != 1) return mediaLimit;
  const auto& image = images.first();
  if (!image.width || !image.height || *image.width < 1 || *image.height < 1) return mediaLimit;
  const auto tiles = mosaicLayout({double(*image.width) / double(*image.height)}, mediaLimit, mediaHeight);
  if (tiles.isEmpty()) return mediaLimit;
  return std::min(mediaLimit, tiles.first().rect.width());
}

}  // namespace

bool bubbleHugsMedia(const ChatMessage& message) {
  const bool media = std::holds_alternative<AlbumContent>(message.content) ||
                     std::holds_alternative<VideoContent>(message.content) ||
                     std::holds_alternative<ImageContent>(message.content);
  return media && !message.leadingAttachmentDeleted();
}

BubbleWidth bubbleWidth(const ChatMessage& message, double rowWidth, BubbleWidthOptions options) {
  BubbleWidth w;
  w.gutter = options.hasSender && !options.isChannel ? kBubbleAvatarGutter : 0;
  const double factor = options.isChannel ? 0.94 : 0.84;
  w.bubbleLimit = std::max(0.0, (rowWidth - w.gutter) * factor);
  w.mediaLimit = std::min(w.bubbleLimit, kBubbleMediaMaxWidth);
  w.mediaHeight = w.mediaLimit * 4 / 3;
  w.maxWidth =
      bubbleHugsMedia(message) ? mediaBubbleWidth(message, w.mediaLimit, w.mediaHeight) : w.bubbleLimit;
  return w;
}

}  // namespace halvoren
