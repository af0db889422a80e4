// PlainMessageRowBuilder: message rows as plain rounded boxes of wrapped text (sender name, text or the
// kind's preview, time), own messages on the right; day separators as pills, the unread divider as a band.
// The message list uses it until the bubbles exist, and the gallery shows it.
//
//   MessageListModel rows(std::make_shared<PlainMessageRowBuilder>());
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/message_row_builder.h"

namespace halvoren {

class PlainMessageRowBuilder : public MessageRowBuilder {
 public:
  std::unique_ptr<ListRowElement> build(const MessageDisplayItem& item, const MessageRowContext& context,
                                        const MessageRowState& state) override;
  QString selectableText(const MessageDisplayItem& item, const MessageRowContext& context) const override;
};

}  // namespace halvoren
