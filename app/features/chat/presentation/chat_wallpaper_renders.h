// ChatWallpaperRenders: the wallpaper pictures drawn lately, shared by every chat screen of the container, so
// that opening another chat of the same size and theme shows its pattern without drawing it again (drawing
// a pattern over a whole chat costs several frames).
//
//   fill->setRenders(container.read(chatWallpaperRendersProvider));   // ChatBackground does this
//   if (auto picture = renders->find(key)) painter.drawPixmap(0, 0, *picture);
//
// Keeps the kKept most recently used pictures, one per size in pixels, pixel ratio, brightness and pattern
// (a screen and the pane's thread page, or the light and dark theme). UI thread only.
#pragma once

#include "app/features/chat/presentation/chat_wallpaper_patterns.h"

#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtGui/QPixmap>

#include <memory>
#include <optional>
#include <utility>

namespace halvoren {

class ChatWallpaperRenders {
 public:
  static constexpr int kKept = 2;

  struct Key {
    QSize pixels;
    double pixelRatio = 1;
    bool dark = false;
    const ChatWallpaperPattern* pattern = nullptr;
    bool operator==(const Key&) const = default;
  };

  // The picture drawn for `key`, which becomes the most recently used; none when it is not kept.
  std::optional<QPixmap> find(const Key& key);
  // Keeps `picture` for `key` as the most recently used, dropping the least recently used beyond kKept.
  void insert(const Key& key, QPixmap picture);
  qsizetype size() const { return entries_.size(); }

 private:
  QList<std::pair<Key, QPixmap>> entries_;  // most recently used first
};

extern const foundation::Provider<std::shared_ptr<ChatWallpaperRenders>> chatWallpaperRendersProvider;

}  // namespace halvoren
