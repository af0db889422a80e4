// ChatListRows: the chats list's rows for VirtualListView, painted without a widget per row. A row draws the
// avatar (the chat's picture or initials, or the plate of saved messages, the service chat, the product's
// announcements or an organisation's notices), the title with its marks and the last message's time, the
// preview line (the saved draft in its place when there is one) and the unread counter or the pin mark; a
// hairline above the text of every row but the first, and the pane tint on the chat open beside the list.
//
//   ChatListRows rows;
//   rows.setItems(items, now);                 // now: read when the list builds; no timer moves it
//   rows.setDrafts(draftsByChat);              // from the chats' draft store
//   list->setModel(&rows);                     // keys "chat-row-<id>"
//
// Pictures come through the window's AvatarImages: a row shows the initials until its picture has loaded.
// Texts and colours come from the view's language and theme at paint time. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/list_rows/chat_row_content.h"
#include "app/features/chat/presentation/list_rows/chat_row_runs.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_records.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

namespace halvoren {

class ChatListRows : public ListRowModel {
  Q_OBJECT

 public:
  static constexpr double kRowHeight = 72;
  static constexpr double kAvatarSize = 52;

  explicit ChatListRows(QObject* parent = nullptr);

  static QString keyOf(qint64 chatId) { return QStringLiteral("chat-row-") + QString::number(chatId); }

  void setItems(ChatRows items, foundation::DateTime now);
  const ChatRows& items() const { return items_; }
  const ChatListItem* itemOfKey(const QString& key) const;
  // Every chat's saved draft by chat id; a chat not named has none.
  void setDrafts(QHash<qint64, QString> drafts);
  std::optional<QString> draftOf(qint64 chatId) const;
  void setOnlineUsers(QSet<qint64> userIds);
  void setSelectedChat(std::optional<qint64> chatId);
  void setNoticeWorkspaces(QHash<qint64, NoticeWorkspace> workspaces);
  // The row painted with the keyboard focus tint; empty for none.
  void setFocusKey(const QString& key);
  const QString& focusKey() const { return focusKey_; }

  // What row `index` shows in the language of `view`.
  ChatRowContent contentOf(int index, const QWidget* view) const;

  int rowCount() const override { return int(items_.size()); }
  QString rowKey(int index) const override { return keyOf(items_[index].id); }
  std::optional<int> indexOfKey(const QString& key) const override;
  double estimatedHeight(int) const override { return kRowHeight; }
  double measure(int, double, const QWidget*) const override { return kRowHeight; }
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  // Read as shown: the title, the preview line with its sender, the time and the unread count.
  QString accessibleText(int index, double width, const QWidget* view) const override;
  QString accessibleFocusKey() const override { return focusKey_; }

 private:
  // `title`: the name the row shows, whose initials stand in for a missing picture.
  void paintAvatar(QPainter& p, const QRectF& box, const ChatListItem& item, ChatRowAvatar kind,
                   const QString& title, const QWidget* view) const;
  void paintPicture(QPainter& p, const QRectF& box, const QString& name, qint64 seed,
                    const std::optional<QString>& url, std::optional<double> radius,
                    const QWidget* view) const;
  ChatRows items_;
  QHash<qint64, int> indexById_;
  QHash<qint64, QString> drafts_;
  QSet<qint64> online_;
  std::optional<qint64> selected_;
  QHash<qint64, NoticeWorkspace> workspaces_;
  foundation::DateTime now_;
  QString focusKey_;
  RowPictures pictures_;
  // Painting is const to the rows; what it keeps of their texts is not.
  mutable ChatRowRuns runs_;
  PaneSelectionTint tint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
};

}  // namespace halvoren
