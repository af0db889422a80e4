// mutateChatFolders: the one way a folder screen or sheet changes the folder set. It runs the change (an edit
// of the ChatFolders notifier) and reports its failure as an error toast: a broken limit by the limit's text,
// anything else as "Could not save the folder". The toast goes to the window overlay taken before the wait,
// so it still shows when the caller has closed meanwhile.
//
//   ChatFoldersChange change = [ops, folder] { return ops.saveFolder(folder); };   // chatListViewOpsProvider
//   const bool saved = co_await mutateChatFolders(this, change);
//
// UI thread only. The folder set stays as the notifier leaves it.
#pragma once

#include "foundation/async/task.h"

#include <functional>

class QWidget;

namespace halvoren {

using ChatFoldersChange = std::function<QCoro::Task<>()>;

// True when the change completed.
QCoro::Task<bool> mutateChatFolders(QWidget* context, ChatFoldersChange change);

}  // namespace halvoren
