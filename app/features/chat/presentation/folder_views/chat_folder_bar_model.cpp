#include "app/features/chat/presentation/folder_views/chat_folder_bar_model.h"

#include "app/core/notifications/server_unread_remainder.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include <limits>

namespace halvoren {

qint64 chatFolderUnreadCount(const ChatRows& chats, const ChatFolderDef& folder) {
  QList<ChatRowSummary> rows;
  for (const ChatListItem& chat : filterChatsByFolder(chats, folder)) {
    ChatRowSummary row;
    row.id = chat.id;
    row.unreadCount = chat.unreadCount;
    row.muted = chat.muted();
    rows.append(row);
  }
  return unreadTotalOf(rows);
}

ChatFolderBarModel chatFolderBarModel(const QList<ChatFolderDef>& folders, const ChatFolderDef& selected,
                                      const ChatFolderDisplayPrefs& prefs, const ChatRows& chats,
                                      const ChatFoldersStrings& strings) {
  ChatFolderBarModel bar;
  for (const ChatFolderDef& folder : folders) {
    if (!prefs.showUnreadFolder && folder.kind == ChatFolderKind::systemUnread) continue;
    bar.folders.append(folder);
  }
  for (int i = 0; i < bar.folders.size(); ++i) {
    if (bar.folders[i].id == selected.id) {
      bar.selectedIndex = i;
      break;
    }
  }
  for (int i = 0; i < bar.folders.size(); ++i) {
    const ChatFolderDef& folder = bar.folders[i];
    const bool isSelected = i == bar.selectedIndex;
    const qint64 unread = isSelected || !prefs.showUnreadCounters ? 0 : chatFolderUnreadCount(chats, folder);
    const ChatFolderGlyph glyph = chatFolderGlyph(folder.iconKey);
    HalvorenSegment segment;
    segment.label = chatFolderLabel(folder, strings);
    segment.icon = glyph.regular;
    segment.selectedIcon = glyph.filled;
    segment.badgeCount = int(std::min<qint64>(unread, std::numeric_limits<int>::max()));
    QString a11y = chatFolderRowLabel(folder, strings);
    if (unread > 0) a11y += QStringLiteral(", ") + strings.chatsFolderUnreadA11y(unread);
    segment.semanticLabel = a11y;
    segment.key = QStringLiteral("chat-folder-chip-") + folder.id;
    bar.segments.append(segment);
  }
  return bar;
}

}  // namespace halvoren
