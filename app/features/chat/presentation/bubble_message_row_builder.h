// BubbleMessageRowBuilder: the message list's rows as bubbles (MessageBubbleRow) — message rows with their
// bodies, reactions and meta rows, system notices as pills; day separators, the unread divider and the
// loading footer as the plain builder draws them.
//
//   auto images = std::make_shared<MediaCacheBubbleImages>(loader, cacheManager);
//   auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(
//       BubbleMessageRowBuilder::Media{images, proxy}), screen);
//
// Without media the picture bodies show their placeholders. UI thread only.
#pragma once

#include "app/features/chat/presentation/plain_message_row_builder.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class BubbleImageSource;
class ChatMediaProxy;

class BubbleMessageRowBuilder : public MessageRowBuilder {
 public:
  struct Media {
    std::shared_ptr<BubbleImageSource> images;
    std::shared_ptr<const ChatMediaProxy> proxy;
    std::function<std::optional<double>(const QString& localId)> uploadProgress;  // bubbleUploadProgress
  };

  explicit BubbleMessageRowBuilder(Media media = {});

  std::unique_ptr<ListRowElement> build(const MessageDisplayItem& item, const MessageRowContext& context,
                                        const MessageRowState& state) override;
  QString selectableText(const MessageDisplayItem& item, const MessageRowContext& context) const override;

 private:
  Media media_;
  PlainMessageRowBuilder plain_;
};

}  // namespace halvoren
