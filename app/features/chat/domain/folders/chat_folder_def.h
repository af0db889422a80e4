// ChatFolderDef: one tab of the folder bar — a named view of the chats its rules collect, plus the chats
// the user pinned to it (alwaysChatIds), minus those excluded by hand (neverChatIds).
//
//   ChatFolderDef f = builtInAllChatsFolder();
//   ChatFolderDef renamed = f;
//   renamed.title = u"Family"_s;                // a copy with fields replaced; the id stays
//
// Lengths (id, title, icon key) count UTF-16 code units; see chat_folder_limits.h. Every list that the
// folder store keeps or sends is renumbered 0, 1, 2 … in list order (`position`). A value type; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_kind.h"
#include "app/features/chat/domain/folders/chat_folder_rules.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatFolderDef {
  QString id;
  ChatFolderKind kind = ChatFolderKind::custom;
  std::optional<QString> title;    // absent: shown under a localised name
  std::optional<QString> iconKey;  // a key of the icon table (chat_folder_glyph.h)
  int position = 0;
  ChatFolderRules rules;
  QList<qint64> alwaysChatIds;
  QList<qint64> neverChatIds;

  QString toString() const;
  bool operator==(const ChatFolderDef&) const = default;
};

size_t qHash(const ChatFolderDef& folder, size_t seed = 0);

// The all-chats folder used wherever none is known yet: id "all", icon "chatCircle", no rules.
ChatFolderDef builtInAllChatsFolder();

// Names one of a folder's two hand-picked lists, for the screens that edit them.
enum class ChatFolderPinList { always, never };

}  // namespace halvoren
