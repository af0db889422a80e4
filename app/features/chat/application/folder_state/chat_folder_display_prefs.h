// ChatFolderDisplayPrefs: how the folder bar looks — compact, with unread counts, with the unread folder.
// ChatFolderTopUpStatus: whether the chats list is still loading pages to fill the selected folder, or
// stopped at its page ceiling with fewer rows than it wanted.
//
//   ChatFolderDisplayPrefs p;          // not compact, counters and the unread folder shown
//   p.showUnreadCounters = false;
//
// Plain values; any thread.
#pragma once

namespace halvoren {

struct ChatFolderDisplayPrefs {
  bool compactBar = false;
  bool showUnreadCounters = true;
  bool showUnreadFolder = true;
  bool operator==(const ChatFolderDisplayPrefs&) const = default;
};

enum class ChatFolderTopUpStatus { idle, running, ceiling };

}  // namespace halvoren
