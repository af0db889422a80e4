// MessageListModel: the rows of a chat's message list for a reversed VirtualListView — the display items of
// the thread (messages, day separators, the unread divider, the loading footer while an older page loads),
// each row built by a MessageRowBuilder when the list first needs it and kept until its item changes.
//
//   MessageListModel rows(std::make_shared<PlainMessageRowBuilder>());
//   rows.setContext({labels, /*isGroup*/ true, /*isChannel*/ false});
//   rows.setUnreadCountAtOpen(3);
//   rows.setMessages(state.messages);            // newest first, as the chat controller holds them
//   list.setReversed(true); list.setModel(&rows);
//
// A new state of the thread is compared with the last one item by item (messages by value): rows that did not
// change are neither rebuilt nor measured again, and the list hears of the rows inserted, removed and
// changed, so it keeps its place. The unread divider is placed once, on the first state with messages. Only
// the 300 rows used last stay built (the rows in view and around them, never a whole long thread; the one
// used longest ago goes when another is built); a row scrolled far away is built again when it comes back.
// Per message the model holds a small item pointing at the message, its key, version and index entry.
//
// Nothing shows before setContext gives the labels. UI thread only. The builder is shared; the model owns the
// built rows.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/features/chat/presentation/message_row_builder.h"

#include <QtCore/QHash>
#include <list>
#include <memory>

namespace halvoren {

class MessageListModel : public ListRowModel {
  Q_OBJECT

 public:
  explicit MessageListModel(std::shared_ptr<MessageRowBuilder> builder, QObject* parent = nullptr);

  // Newest first. Messages whose sender is blocked are expected to be left out by the caller already.
  void setMessages(QList<ChatMessage> newestFirst);
  void setContext(MessageRowContext context);
  const MessageRowContext& context() const { return context_; }
  void setLoadingMore(bool loadingMore);
  // Used by the first state that has messages; later changes have no effect.
  void setUnreadCountAtOpen(int count);
  // While held, no list places the unread divider: the messages a chat shows from its cache while its newest
  // page loads may end well before the newest message the count was taken at, and counted back from their
  // own end the divider would sit that many messages too early. Released, the next list places it.
  void holdUnreadBoundary(bool held) { unreadHeld_ = held; }
  // Places the divider in the list shown now, when no list has placed it and none is held (the newest page
  // brought no change to the list it loaded over); whether it was placed.
  bool placeUnreadBoundary();
  bool unreadBoundaryDue() const { return !unreadResolved_ && !unreadHeld_ && !messages_.isEmpty(); }
  // The day the labels "Today" and "Yesterday" are counted from: the list sets it from its clock before the
  // first messages and moves it at midnight.
  void setToday(const QDate& today);

  // The row flashed after a jump to it, and how strongly (0 … 1 of its tint); painted under the row.
  void setHighlight(std::optional<QString> key, double strength);
  std::optional<QString> highlightedKey() const { return highlightKey_; }
  double highlightStrength() const { return highlightStrength_; }

  const QList<ChatMessage>& messages() const { return messages_; }
  const QList<MessageDisplayItem>& items() const { return items_; }
  std::optional<QString> unreadBoundary() const { return unreadBoundary_; }
  int unreadCountAtOpen() const { return unreadCountAtOpen_; }
  // How many rows the builder has built so far (each build of a row counts).
  int buildCount() const { return buildCount_; }
  // How many built rows the model holds now.
  int builtRowCount() const { return int(built_.size()); }

  int rowCount() const override { return int(items_.size()); }
  QString rowKey(int index) const override { return items_[index].key; }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  // The row of `index` built anew as the still copy the message menu shows (MessageRowState::inertCopy).
  std::unique_ptr<ListRowElement> buildInertCopy(int index) const;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  QString selectableText(int index) const override;
  // A message as it is heard: its sender, text, time, state and reactions (message_spoken_row.h).
  QString accessibleText(int index, double width, const QWidget* view) const override;
  int textPositionAt(int index, QPointF pos, double width, const QWidget* view) const override;

 private:
  void rebuild();
  // Messages that arrived in front of the previous list, the rest unchanged, become new rows without the
  // others being built, compared or indexed again; false (nothing done) for any other change.
  bool insertArrivals(const QList<ChatMessage>& previous);
  // Moves items_ to `next` in steps the list can follow: removals, insertions, then changes.
  void applyItems(QList<MessageDisplayItem> next);
  void reindex();
  ListRowElement& row(int index) const;
  void dropBuiltRow(const QString& key);
  void dropAllBuiltRows();

  std::shared_ptr<MessageRowBuilder> builder_;
  QList<ChatMessage> messages_;
  MessageRowContext context_;
  bool loadingMore_ = false;
  int unreadCountAtOpen_ = 0;
  bool unreadResolved_ = false;
  bool unreadHeld_ = false;
  std::optional<QString> unreadBoundary_;
  QDate today_;
  std::optional<QString> highlightKey_;
  double highlightStrength_ = 0;

  QList<MessageDisplayItem> items_;  // message items point into messages_, which is only ever read
  QList<quint64> versions_;          // per item, in the order of items_
  // Each row's index counted from the oldest row, which arrivals at the newest end leave as they are.
  QHash<QString, int> indexByKey_;
  quint64 nextVersion_ = 1;
  // Every message key seen, with the state (a count of setMessages) that first held it.
  QHash<QString, quint64> firstSeenIn_;
  quint64 messagesState_ = 0;

  // The built rows, the one used last first; at most kKeptRows of them.
  struct BuiltRow {
    std::shared_ptr<ListRowElement> element;
    std::list<QString>::iterator use;
  };
  static constexpr qsizetype kKeptRows = 300;
  // More messages in front at once than this are a new page, applied the general way.
  static constexpr qsizetype kMaxArrivalsInFront = 64;
  mutable QHash<QString, BuiltRow> built_;
  mutable std::list<QString> useOrder_;
  mutable int buildCount_ = 0;
};

}  // namespace halvoren
