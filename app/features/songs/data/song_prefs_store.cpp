#include "app/features/songs/data/song_prefs_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<SongPrefs> InMemorySongPrefsStore::read() { co_return prefs_; }

QCoro::Task<> InMemorySongPrefsStore::write(SongPrefs prefs) {
  prefs_ = prefs;
  co_return;
}

KvDaoSongPrefsStore::KvDaoSongPrefsStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

QCoro::Task<SongPrefs> KvDaoSongPrefsStore::read() {
  if (held_) co_return *held_;
  const SongPrefs loaded = co_await loadSongPrefs(kv_);
  // A write that started while the read ran wins.
  if (!held_) held_ = loaded;
  co_return *held_;
}

QCoro::Task<> KvDaoSongPrefsStore::write(SongPrefs prefs) {
  held_ = prefs;
  KvDao::Changes changes;
  const auto writes = songPrefsKvWrites(prefs);
  for (auto it = writes.cbegin(); it != writes.cend(); ++it) changes.insert(it.key(), it.value());
  co_await kv_->applyMany(changes);
}

QCoro::Task<SongPrefs> loadSongPrefs(std::shared_ptr<KvDao> kv) {
  co_return songPrefsFromKvMap(co_await kv->getMany(songPrefsKvKeys()));
}

const foundation::Provider<std::shared_ptr<SongPrefsStore>> songPrefsStoreProvider =
    foundation::Provider<std::shared_ptr<SongPrefsStore>>::keepAlive(
        u"songPrefsStoreProvider"_s, [](foundation::Ref&) -> std::shared_ptr<SongPrefsStore> {
          return std::make_shared<InMemorySongPrefsStore>();
        });

std::shared_ptr<SongPrefsStore> makeKvDaoSongPrefsStore(foundation::Ref& ref) {
  return std::make_shared<KvDaoSongPrefsStore>(ref.watch(kvDaoProvider));
}

}  // namespace halvoren
