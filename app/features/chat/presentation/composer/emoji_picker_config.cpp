#include "app/features/chat/presentation/composer/emoji_picker_config.h"

#include "foundation/async/completer.h"
#include "foundation/async/worker_pool.h"

#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QRawFont>

#include <algorithm>
#include <cmath>

namespace halvoren {

EmojiPickerConfig buildEmojiPickerConfig(EmojiCategory initialCategory, double width) {
  EmojiPickerConfig config;
  config.columns = std::clamp(static_cast<int>(std::floor(width / 56)), 4, 20);
  config.emojiSize = std::min(48.0, width / config.columns);
  config.initialCategory = initialCategory;
  return config;
}

QCoro::Task<QStringList> MemoryRecentEmojiStore::recentEmojis() { co_return current(); }

void MemoryRecentEmojiStore::recordUse(const QString& emoji) {
  ++clock_;
  for (Use& use : uses_) {
    if (use.emoji == emoji) {
      ++use.count;
      use.order = clock_;
      return;
    }
  }
  if (uses_.size() >= 28) {
    const auto least = std::min_element(uses_.begin(), uses_.end(), [](const Use& a, const Use& b) {
      return a.count != b.count ? a.count < b.count : a.order < b.order;
    });
    uses_.erase(least);
  }
  uses_.append(Use{emoji, 1, clock_});
}

QStringList MemoryRecentEmojiStore::current() const {
  QList<Use> sorted = uses_;
  std::sort(sorted.begin(), sorted.end(), [](const Use& a, const Use& b) {
    return a.count != b.count ? a.count > b.count : a.order > b.order;
  });
  QStringList out;
  for (const Use& use : sorted) out.append(use.emoji);
  return out;
}

QCoro::Task<EmojiCategory> resolveInitialEmojiCategory(std::shared_ptr<RecentEmojiStore> store) {
  bool any = false;
  try {
    const QStringList recent = co_await store->recentEmojis();
    any = !recent.isEmpty();
  } catch (...) {
    any = false;
  }
  co_return any ? EmojiCategory::recent : EmojiCategory::smileys;
}

EmojiCatalogLoader::EmojiCatalogLoader(QString path, std::function<bool(const QString&)> canDraw)
    : path_(std::move(path)),
      canDraw_(std::move(canDraw)),
      pool_(std::make_shared<foundation::WorkerPool>(1)) {}

EmojiCatalogLoader::~EmojiCatalogLoader() = default;

std::shared_ptr<EmojiCatalogLoader> EmojiCatalogLoader::withCatalog(
    std::shared_ptr<const EmojiCatalog> catalog) {
  auto loader = std::make_shared<EmojiCatalogLoader>(QString(), nullptr);
  foundation::Completer<std::shared_ptr<const EmojiCatalog>> ready;
  ready.tryComplete(std::move(catalog));
  loader->catalog_.emplace(ready.future());
  return loader;
}

foundation::SharedFuture<std::shared_ptr<const EmojiCatalog>> EmojiCatalogLoader::catalog() {
  if (!catalog_) catalog_.emplace(load());
  return *catalog_;
}

QCoro::Task<std::shared_ptr<const EmojiCatalog>> EmojiCatalogLoader::load() {
  ++parses_;
  std::shared_ptr<foundation::WorkerPool> pool = pool_;
  const QString path = path_;
  auto parse = [path] {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return EmojiCatalog{};
    return parseEmojiTestFile(QString::fromUtf8(file.readAll()));
  };
  EmojiCatalog parsed = co_await pool->run<EmojiCatalog>(parse);
  if (canDraw_) {
    for (EmojiGroup& group : parsed.groups) {
      group.emojis.removeIf([this](const EmojiEntry& e) { return !canDraw_(e.emoji); });
      for (EmojiEntry& e : group.emojis)
        e.skinTones.removeIf([this](const QString& t) { return !canDraw_(t); });
    }
  }
  co_return std::make_shared<const EmojiCatalog>(std::move(parsed));
}

bool emojiFontCanDraw(const QString& emoji) {
  static const QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("Noto Color Emoji")));
  if (!raw.isValid()) return true;  // no way to tell: keep it
  for (char32_t cp : emoji.toUcs4()) {
    if (cp == 0x200D || cp == 0xFE0F || cp == 0x20E3 || (cp >= 0xE0020 && cp <= 0xE007F)) continue;
    if (!raw.supportsCharacter(cp)) return false;
  }
  return true;
}

const foundation::Provider<std::shared_ptr<EmojiCatalogLoader>> emojiCatalogLoaderProvider =
    foundation::Provider<std::shared_ptr<EmojiCatalogLoader>>::keepAlive(
        QStringLiteral("emojiCatalogLoaderProvider"), [](foundation::Ref&) {
          return std::make_shared<EmojiCatalogLoader>(QString::fromLatin1(kEmojiTestPath), emojiFontCanDraw);
        });

}  // namespace halvoren
