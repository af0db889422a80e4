// The emoji catalogue the gallery's pickers show: the system's emoji list, parsed once and held ready, so
// that a shot never catches a picker still loading.
//
//   overrides.push_back(emojiCatalogLoaderProvider.overrideWithValue(gallery::sampleEmojiLoader()));
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/composer/emoji_catalog.h"
#include "app/features/chat/presentation/composer/emoji_picker_config.h"

#include <QtCore/QFile>

#include <memory>

namespace halvoren::gallery {

inline std::shared_ptr<EmojiCatalogLoader> sampleEmojiLoader() {
  static const std::shared_ptr<EmojiCatalogLoader> loader = [] {
    QFile file(QString::fromLatin1(kEmojiTestPath));
    if (!file.open(QIODevice::ReadOnly))
      return EmojiCatalogLoader::withCatalog(std::make_shared<EmojiCatalog>());
    auto catalog = std::make_shared<EmojiCatalog>(parseEmojiTestFile(QString::fromUtf8(file.readAll())));
    return EmojiCatalogLoader::withCatalog(catalog);
  }();
  return loader;
}

}  // namespace halvoren::gallery
