// ChatFolderSet: the user's folder set as the server holds it — the folders in server order (position =
// index) and the instant of its last change (UTC).
//
//   ChatFolderSet set = chatFolderSetFrom(reply.data->data);
//
// A value type; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

namespace halvoren {

struct ChatFolderSet {
  QList<ChatFolderDef> folders;
  foundation::DateTime updatedAt;

  bool operator==(const ChatFolderSet&) const = default;
};

}  // namespace halvoren
