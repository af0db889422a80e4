#include "app/features/chat/application/folder_state/chat_folder_display.h"

#include "app/features/chat/data/chat_folders_providers.h"

#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

KvDao::Changes displayEntriesOf(const ChatFolderDisplayPrefs& prefs) {
  const std::optional<QString> hidden = u"false"_s;
  KvDao::Changes entries;
  entries.insert(ChatFoldersStore::displayCompactKey,
                 prefs.compactBar ? std::optional<QString>(u"true"_s) : std::nullopt);
  entries.insert(ChatFoldersStore::displayUnreadCountersKey,
                 prefs.showUnreadCounters ? std::nullopt : hidden);
  entries.insert(ChatFoldersStore::displayUnreadFolderKey, prefs.showUnreadFolder ? std::nullopt : hidden);
  return entries;
}

}  // namespace

ChatFolderDisplay::ChatFolderDisplay(foundation::Ref& ref)
    : StateNotifier(ChatFolderDisplayPrefs{}), store_(ref.watch(chatFoldersStoreProvider)) {
  foundation::spawn(restore(), u"[ChatFolders]"_s);
}

QCoro::Task<> ChatFolderDisplay::restore() {
  auto alive = lifetimeToken();
  auto store = store_;
  auto restored = restored_;
  try {
    const QMap<QString, QString> stored = co_await store->readDisplayPrefs();
    if (alive) {
      ChatFolderDisplayPrefs prefs;
      prefs.compactBar = stored.value(ChatFoldersStore::displayCompactKey) == u"true"_s;
      prefs.showUnreadCounters = stored.value(ChatFoldersStore::displayUnreadCountersKey) != u"false"_s;
      prefs.showUnreadFolder = stored.value(ChatFoldersStore::displayUnreadFolderKey) != u"false"_s;
      setState(prefs);
    }
  } catch (...) {
  }
  restored.tryComplete();
}

QCoro::Task<> ChatFolderDisplay::apply(std::function<ChatFolderDisplayPrefs(ChatFolderDisplayPrefs)> change) {
  auto alive = lifetimeToken();
  auto store = store_;
  const ChatFoldersSession session = store->session();
  co_await restored_.future();
  if (!alive) co_return;
  const ChatFolderDisplayPrefs next = change(state());
  setState(next);
  try {
    co_await store->saveDisplayPrefs(displayEntriesOf(next), session);
  } catch (...) {
  }
}

QCoro::Task<> ChatFolderDisplay::setCompactBar(bool value) {
  return apply([value](ChatFolderDisplayPrefs p) {
    p.compactBar = value;
    return p;
  });
}

QCoro::Task<> ChatFolderDisplay::setShowUnreadCounters(bool value) {
  return apply([value](ChatFolderDisplayPrefs p) {
    p.showUnreadCounters = value;
    return p;
  });
}

QCoro::Task<> ChatFolderDisplay::setShowUnreadFolder(bool value) {
  return apply([value](ChatFolderDisplayPrefs p) {
    p.showUnreadFolder = value;
    return p;
  });
}

const foundation::NotifierProvider<ChatFolderDisplay> chatFolderDisplayProvider =
    foundation::NotifierProvider<ChatFolderDisplay>::keepAlive(QStringLiteral("chatFolderDisplayProvider"));

}  // namespace halvoren
