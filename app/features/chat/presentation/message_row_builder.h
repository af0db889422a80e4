// MessageRowBuilder: builds the painted element of one display item of the message list — a message row, a
// day separator, the unread divider or the loading footer. The message list model asks for a row when the
// list first needs it (it is coming into view) and again only when the item's inputs change, so a builder is
// free to lay text out and place parts at build time.
//
//   class CountingBuilder : public MessageRowBuilder {
//     std::unique_ptr<ListRowElement> build(const MessageDisplayItem& item, const MessageRowContext& c)
//     override;
//   };
//
// The message bubbles plug in here; PlainMessageRowBuilder draws plain rows until then. UI thread only.
#pragma once

#include "app/core/ui/list/list_row_element.h"
#include "app/features/chat/presentation/chat_list_labels.h"
#include "app/features/chat/presentation/message_display_item.h"

#include <QtCore/QHash>

#include <memory>

namespace halvoren {

// What every row of one list shares; a change of any of it drops every built row.
struct MessageRowContext {
  std::shared_ptr<const ChatListLabels> labels;
  bool isGroup = false;
  bool isChannel = false;
  // Lower-cased mention handles → the members' display names.
  std::shared_ptr<const QHash<QString, QString>> mentionNames;

  // Reaction pills show the faces of their reactors (when all are known) in groups and channels; a personal
  // chat's two people need no faces to tell who reacted.
  bool showsReactorFaces() const { return isGroup || isChannel; }

  bool operator==(const MessageRowContext&) const = default;  // labels by identity, as they are passed on
};

// Per-row state that is not part of the item: whether the row is new to the list (its entrance plays), and
// whether it is the still copy the message menu shows where the row stood (its reactions show their counts).
struct MessageRowState {
  bool animateEntrance = false;
  bool inertCopy = false;
};

class MessageRowBuilder {
 public:
  virtual ~MessageRowBuilder() = default;
  virtual std::unique_ptr<ListRowElement> build(const MessageDisplayItem& item,
                                                const MessageRowContext& context,
                                                const MessageRowState& state) = 0;
  // The text the item's row offers to a selection (its element's selectableText), known without building the
  // row, so that copying a selection longer than the screen builds nothing out of view.
  virtual QString selectableText(const MessageDisplayItem& item, const MessageRowContext& context) const = 0;
};

}  // namespace halvoren
