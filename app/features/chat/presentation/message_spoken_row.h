// spokenMessageRow: what a screen reader says of one row of the message list: for a message its sender ("You"
// for one's own), the kind of media it leads with and its text, its time, whether it was edited, the state of
// one's own message and its reactions; the label of a day separator and of the unread divider.
//
//   spokenMessageRow(item, context, shownText);   // "Anna, Photo, Sunset, 09:05, Reactions: 👍 2"
//
// `shownText` is the text the row shows (the builder's selectableText). UI thread (the labels' formatters).
#pragma once

#include "app/features/chat/presentation/message_row_builder.h"

#include <QtCore/QString>

namespace halvoren {

QString spokenMessageRow(const MessageDisplayItem& item, const MessageRowContext& context,
                         const QString& shownText);

}  // namespace halvoren
