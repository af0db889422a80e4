#include "app/features/chat/presentation/folder_screens/chat_folder_order.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<QString> orderedChatFolderIds(const QList<ChatFolderDef>& folders, int from, int to) {
  QList<ChatFolderDef> list = folders;
  const auto idsOf = [](const QList<ChatFolderDef>& items) {
    QList<QString> ids;
    ids.reserve(items.size());
    for (const ChatFolderDef& f : items) ids.append(f.id);
    return ids;
  };
  if (from < 0 || from >= list.size() || list.at(from).kind != ChatFolderKind::custom) return idsOf(list);
  const ChatFolderDef moved = list.takeAt(from);
  const int target = std::clamp(from < to ? to - 1 : to, 0, int(list.size()));
  const auto all = std::find_if(list.cbegin(), list.cend(),
                                [](const ChatFolderDef& f) { return f.kind == ChatFolderKind::systemAll; });
  if (all == list.cend() || int(all - list.cbegin()) < target) {
    list.insert(target, moved);
  } else {
    list.insert(int(all - list.cbegin()) + 1, moved);
  }
  return idsOf(list);
}

QString chatFoldersRejectionText(const ChatFoldersRejectedException& rejection,
                                 const ChatFolderScreensStrings& strings) {
  const std::optional<QString>& message = rejection.message();
  const bool hasMessage = message && !message->isEmpty();
  const QString& code = rejection.code();
  if (code == u"CHAT_FOLDER.LIMIT_EXCEEDED"_s) {
    return hasMessage ? *message : strings.folderScreensRejectedLimit();
  }
  if (code == u"CHAT_FOLDER.SYSTEM_ALL_REQUIRED"_s) return strings.folderScreensRejectedNoAll();
  if (code == u"CHAT_FOLDER.DUPLICATE_ID"_s) return strings.folderScreensRejectedDuplicate();
  return hasMessage ? *message : strings.folderScreensRejectedOther();
}

}  // namespace halvoren
