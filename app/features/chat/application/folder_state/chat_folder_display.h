// ChatFolderDisplay: the folder bar's display preferences, restored from the key-value table at creation and
// written back on every change ("chat.folders.display.compact" = "true" or removed; the two "shown" flags
// removed when shown, "false" when hidden).
//
//   co_await container.read(chatFolderDisplayProvider.notifier())->setShowUnreadCounters(false);
//
// A change made before the stored values were read applies on top of them. Failures of the store are
// ignored; the published value stands. Keep-alive; UI thread only.
#pragma once

#include "app/features/chat/application/folder_state/chat_folder_display_prefs.h"

#include "foundation/async/completer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren {

class ChatFoldersStore;

class ChatFolderDisplay : public foundation::StateNotifier<ChatFolderDisplayPrefs> {
 public:
  explicit ChatFolderDisplay(foundation::Ref& ref);

  QCoro::Task<> setCompactBar(bool value);
  QCoro::Task<> setShowUnreadCounters(bool value);
  QCoro::Task<> setShowUnreadFolder(bool value);

 private:
  QCoro::Task<> restore();
  QCoro::Task<> apply(std::function<ChatFolderDisplayPrefs(ChatFolderDisplayPrefs)> change);

  std::shared_ptr<ChatFoldersStore> store_;
  foundation::Completer<> restored_;
};

extern const foundation::NotifierProvider<ChatFolderDisplay> chatFolderDisplayProvider;

}  // namespace halvoren
