// SongPrefsStore: where the song view settings are kept — in memory (the provider's default) or in the
// key-value table (what start-up installs).
//
//   auto store = ref.read(songPrefsStoreProvider);
//   if (auto known = store->current()) show(*known);       // the first frame uses the reader's settings
//   SongPrefs prefs = co_await store->read();
//   co_await store->write(prefs.withShowChords(false));    // "false" stored; default keys deleted
//
// The key-value store keeps the last value read or written in memory: a read after a write returns the new
// value even while the write still runs; a failing database read or write reaches the caller. UI thread.
#pragma once

#include "app/features/songs/domain/song_prefs.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

class SongPrefsStore {
 public:
  virtual ~SongPrefsStore() = default;
  // What the store holds in memory; none before its first read or write.
  virtual std::optional<SongPrefs> current() const = 0;
  virtual QCoro::Task<SongPrefs> read() = 0;
  virtual QCoro::Task<> write(SongPrefs prefs) = 0;
};

class InMemorySongPrefsStore final : public SongPrefsStore {
 public:
  explicit InMemorySongPrefsStore(SongPrefs initial = SongPrefs::defaults()) : prefs_(initial) {}
  std::optional<SongPrefs> current() const override { return prefs_; }
  QCoro::Task<SongPrefs> read() override;
  QCoro::Task<> write(SongPrefs prefs) override;

 private:
  SongPrefs prefs_;
};

class KvDaoSongPrefsStore final : public SongPrefsStore {
 public:
  explicit KvDaoSongPrefsStore(std::shared_ptr<KvDao> kv);
  std::optional<SongPrefs> current() const override { return held_; }
  QCoro::Task<SongPrefs> read() override;
  QCoro::Task<> write(SongPrefs prefs) override;

 private:
  std::shared_ptr<KvDao> kv_;
  std::optional<SongPrefs> held_;
};

// The six keys in one read.
QCoro::Task<SongPrefs> loadSongPrefs(std::shared_ptr<KvDao> kv);

// Keep-alive; an InMemorySongPrefsStore with the defaults unless start-up overrides it.
extern const foundation::Provider<std::shared_ptr<SongPrefsStore>> songPrefsStoreProvider;
// The key-value store over the live database; start-up overrides songPrefsStoreProvider with it.
std::shared_ptr<SongPrefsStore> makeKvDaoSongPrefsStore(foundation::Ref& ref);

}  // namespace halvoren
