// The folder edits a single chat makes: ticking or unticking a folder in the add-to-folder sheet, and the
// picks of the pins sheet (a folder's always-show or never-show list).
//
//   auto change = chatFolderWithToggledChat(folder, chatId);
//   if (change.brokenLimit) toast(chatFolderLimitText(*change.brokenLimit, strings));   // nothing is saved
//   else save(change.folder);
//
//   ChatFolderPicks picks(initialIds);
//   picks.toggle(42);                          // at 200 picks an unpicked chat is not added
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/features/chat/domain/folders/chat_folder_limits.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

struct ChatFolderToggle {
  ChatFolderDef folder;  // the folder as it would be saved
  bool added = false;    // the chat went into the always-show list
  std::optional<ChatFolderLimitKind> brokenLimit;
};

// A ticked folder (the chat in its always-show list) loses the chat there and keeps its never-show list; an
// unticked one gains it at the end of the always-show list and loses it from the never-show list, and is
// tested against the folder limits first.
ChatFolderToggle chatFolderWithToggledChat(const ChatFolderDef& folder, qint64 chatId);

class ChatFolderPicks {
 public:
  static constexpr int kLimit = kChatFolderPinnedChatsMax;

  explicit ChatFolderPicks(const QList<qint64>& initial);

  // Unpicks a picked chat; picks another only while fewer than the limit are picked. True when it changed.
  bool toggle(qint64 chatId);
  bool isPicked(qint64 chatId) const { return ids_.contains(chatId); }
  bool atLimit() const { return ids_.size() >= kLimit; }
  const QList<qint64>& ids() const { return ids_; }
  // How many picks name chats that `shown` does not hold (not loaded, or not listable).
  int hiddenCount(const ChatRows& shown) const;

 private:
  QList<qint64> ids_;
};

}  // namespace halvoren
