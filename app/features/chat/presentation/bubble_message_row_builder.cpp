#include "app/features/chat/presentation/bubble_message_row_builder.h"

#include "app/features/chat/presentation/message_bubble_row.h"

namespace halvoren {

namespace {

QHash<QString, QString> namesOf(const MessageRowContext& context) {
  return context.mentionNames ? *context.mentionNames : QHash<QString, QString>();
}

}  // namespace

BubbleMessageRowBuilder::BubbleMessageRowBuilder(Media media) : media_(std::move(media)) {}

std::unique_ptr<ListRowElement> BubbleMessageRowBuilder::build(const MessageDisplayItem& item,
                                                               const MessageRowContext& context,
                                                               const MessageRowState& state) {
  if (item.kind != MessageDisplayItem::Kind::message) return plain_.build(item, context, state);
  MessageBubbleInputs inputs{context.labels, namesOf(context), context.isGroup,      context.isChannel,
                             media_.images,  media_.proxy,     media_.uploadProgress};
  inputs.showReactorFaces = context.showsReactorFaces() && !state.inertCopy;
  return std::make_unique<MessageBubbleRow>(item, std::move(inputs));
}

QString BubbleMessageRowBuilder::selectableText(const MessageDisplayItem& item,
                                                const MessageRowContext& context) const {
  if (item.kind != MessageDisplayItem::Kind::message || !item.message) return {};
  return MessageBubbleRow::shownText(*item.message, namesOf(context));
}

}  // namespace halvoren
