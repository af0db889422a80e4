// ChatFoldersBar: the strip of folder tabs above the chats list. Each tab shows the folder's glyph (filled
// while selected), its label (none for an untitled folder of the user's own: the glyph alone) and the unread
// messages of its unmuted chats (never on the selected tab). A click selects the folder; a right click (a
// long press on touch) opens the folder menu.
//
//   auto* bar = new ChatFoldersBar(container, this);      // key "chats-folders-scroll" on the strip
//
// When first built with no folders stored it asks the folder set to seed itself from the server. Follows the
// display preferences, the folder list, the selection, the chats list and the blocked people. UI thread only;
// the container outlives the bar.
#pragma once

#include "app/features/chat/application/folder_state/chat_folder_display_prefs.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenSegmentedBar;

class ChatFoldersBar : public QWidget {
  Q_OBJECT

 public:
  explicit ChatFoldersBar(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  HalvorenSegmentedBar* segmentedBar() const { return bar_; }
  // The folders that have a tab, in tab order.
  const QList<ChatFolderDef>& shownFolders() const { return shown_; }

  QSize sizeHint() const override;

 private:
  void rebuild();
  void select(int index);
  void openMenu(int index);

  foundation::ConsumerScope scope_;
  HalvorenSegmentedBar* bar_;
  ChatFolderDisplayPrefs prefs_;
  QList<ChatFolderDef> folders_;
  ChatFolderDef selected_;
  ChatRows chats_;
  QSet<qint64> blocked_;
  QList<ChatFolderDef> shown_;
};

}  // namespace halvoren
