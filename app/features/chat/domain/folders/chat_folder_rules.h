// ChatFolderRules: which chats a folder collects — seven kinds to include (none set means every kind), and
// three filters. The folder filter of the chat list applies them; this type only holds them.
//
//   ChatFolderRules rules;
//   rules.includeGroups = true;
//   rules.onlyUnread = true;
//   QString stored = rules.encode();                        // the folder row's "rules" column
//   ChatFolderRules back = ChatFolderRules::decode(stored); // never fails: anything unreadable is all-false
//
// Distinct from api::ChatFolderRules, whose flags are optional. A value type; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct ChatFolderRules {
  bool includePersonal = false;
  bool includeGroups = false;
  bool includeChannels = false;
  bool includeWorkspaceNotice = false;
  bool includeSmallGroups = false;
  bool includeMinistries = false;
  bool includeTasks = false;
  bool onlyUnread = false;
  bool hideMuted = false;
  bool manualOnly = false;

  // Compact JSON with all ten keys.
  QString encode() const;
  // All-false for text that is not a JSON object of booleans.
  static ChatFolderRules decode(const QString& text);

  bool operator==(const ChatFolderRules&) const = default;
};

size_t qHash(const ChatFolderRules& rules, size_t seed = 0);

}  // namespace halvoren
