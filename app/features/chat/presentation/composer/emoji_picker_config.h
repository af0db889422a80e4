// The emoji picker's settings for a panel of a given width, the category it opens on, the catalogue it
// shows, and the port of the recently used emoji (stored under "recent": see stored_recent_emojis.h).
//
//   const EmojiCategory first = co_await resolveInitialEmojiCategory(recentStore);
//   const EmojiPickerConfig config = buildEmojiPickerConfig(first, panelWidth);   // 4..20 columns
//   std::shared_ptr<const EmojiCatalog> catalog = co_await loader->catalog();       // parsed once
//
// The catalogue is read and parsed once, on a worker thread, the first time a panel asks; the glyphs the
// emoji font lacks are left out. UI thread only (the loader's results arrive on it).
#pragma once

#include "app/features/chat/presentation/composer/emoji_catalog.h"

#include "foundation/async/shared_future.h"
#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class WorkerPool;
}

struct EmojiPickerConfig {
  int columns = 4;
  double emojiSize = 48;  // the smaller of 48 and width / columns
  int recentsLimit = 28;
  double categoryBarHeight = 46;
  int indicatorMs = 300;
  EmojiCategory initialCategory = EmojiCategory::smileys;

  bool operator==(const EmojiPickerConfig&) const = default;
};

EmojiPickerConfig buildEmojiPickerConfig(EmojiCategory initialCategory, double width);

// The emoji chosen before, most used first. Failures reach the caller.
class RecentEmojiStore {
 public:
  virtual ~RecentEmojiStore() = default;
  virtual QCoro::Task<QStringList> recentEmojis() = 0;
  virtual void recordUse(const QString& emoji) = 0;
};

// Counts uses in memory (previews and tests; the client keeps them in StoredRecentEmojis): most used first,
// ties by the latest use, at most 28; a new emoji always gets in (the least used one makes room).
class MemoryRecentEmojiStore final : public RecentEmojiStore {
 public:
  QCoro::Task<QStringList> recentEmojis() override;
  void recordUse(const QString& emoji) override;
  QStringList current() const;

 private:
  struct Use {
    QString emoji;
    int count = 0;
    qint64 order = 0;
  };
  QList<Use> uses_;
  qint64 clock_ = 0;
};

// The recent category when there are recently used emoji, the smileys otherwise or when reading fails.
QCoro::Task<EmojiCategory> resolveInitialEmojiCategory(std::shared_ptr<RecentEmojiStore> store);

// Reads and parses the emoji list once and hands every panel the same catalogue.
class EmojiCatalogLoader {
 public:
  // `path` is read on a worker; `canDraw` (empty: keep all) runs on the UI thread once the text is parsed.
  EmojiCatalogLoader(QString path, std::function<bool(const QString&)> canDraw);
  ~EmojiCatalogLoader();
  // A loader that already holds `catalog` (previews and tests that must not wait for a worker).
  static std::shared_ptr<EmojiCatalogLoader> withCatalog(std::shared_ptr<const EmojiCatalog> catalog);

  foundation::SharedFuture<std::shared_ptr<const EmojiCatalog>> catalog();
  int parseCount() const { return parses_; }

 private:
  QCoro::Task<std::shared_ptr<const EmojiCatalog>> load();

  QString path_;
  std::function<bool(const QString&)> canDraw_;
  std::shared_ptr<foundation::WorkerPool> pool_;
  std::optional<foundation::SharedFuture<std::shared_ptr<const EmojiCatalog>>> catalog_;
  int parses_ = 0;
};

// Whether the colour emoji font draws every visible code point of `emoji` (joiners and selectors aside).
bool emojiFontCanDraw(const QString& emoji);

extern const foundation::Provider<std::shared_ptr<EmojiCatalogLoader>> emojiCatalogLoaderProvider;

}  // namespace halvoren
