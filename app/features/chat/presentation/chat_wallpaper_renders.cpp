#include "app/features/chat/presentation/chat_wallpaper_renders.h"

namespace halvoren {

std::optional<QPixmap> ChatWallpaperRenders::find(const Key& key) {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_.at(i).first == key) {
      if (i > 0) entries_.move(i, 0);
      return entries_.constFirst().second;
    }
  }
  return std::nullopt;
}

void ChatWallpaperRenders::insert(const Key& key, QPixmap picture) {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_.at(i).first == key) {
      entries_.removeAt(i);
      break;
    }
  }
  entries_.prepend({key, std::move(picture)});
  while (entries_.size() > kKept) entries_.removeLast();
}

const foundation::Provider<std::shared_ptr<ChatWallpaperRenders>> chatWallpaperRendersProvider =
    foundation::Provider<std::shared_ptr<ChatWallpaperRenders>>::keepAlive(
        QStringLiteral("chatWallpaperRendersProvider"),
        [](foundation::Ref&) { return std::make_shared<ChatWallpaperRenders>(); });

}  // namespace halvoren
