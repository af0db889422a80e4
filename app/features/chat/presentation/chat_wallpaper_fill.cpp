#include "app/features/chat/presentation/chat_wallpaper_fill.h"

#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/presentation/chat_pattern_painter.h"

#include <QtGui/QPainter>

namespace halvoren {

ChatWallpaper resolveChatWallpaper(const ChatWallpaperChoice& choice, ChatWallpaperSurface surface) {
  if (choice.kind == ChatBackgroundKind::image) {
    if (const auto* pattern = ChatWallpaperPatterns::byRef(choice.imageRef)) return {std::nullopt, pattern};
  }
  if (choice.kind == ChatBackgroundKind::solidColor && choice.colorArgb) {
    return {QColor::fromRgba(*choice.colorArgb), nullptr};
  }
  return {std::nullopt, &ChatWallpaperPatterns::defaultFor(surface)};
}

ChatWallpaperFill::ChatWallpaperFill(ChatWallpaperSurface surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
  setObjectName(QStringLiteral("chat-wallpaper"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChatWallpaperFill::setChoice(const ChatWallpaperChoice& choice) {
  if (choice == choice_) return;
  choice_ = choice;
  update();
}

void ChatWallpaperFill::setSurface(ChatWallpaperSurface surface) {
  if (surface == surface_) return;
  surface_ = surface;
  update();
}

void ChatWallpaperFill::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  QPainter painter(this);
  const auto shown = wallpaper();
  if (shown.solid) {
    painter.fillRect(rect(), *shown.solid);
    return;
  }
  const double dpr = devicePixelRatioF();
  const ChatWallpaperRenders::Key key{(QSizeF(size()) * dpr).toSize(), dpr, isDarkTheme(this), shown.pattern};
  if (cache_.isNull() || !(key == cachedFor_)) {
    std::optional<QPixmap> shared = renders_ ? renders_->find(key) : std::nullopt;
    if (shared) {
      cache_ = std::move(*shared);
    } else {
      cache_ = QPixmap(key.pixels);
      cache_.setDevicePixelRatio(dpr);
      QPainter into(&cache_);
      paintChatPatternStack(into, *shown.pattern, key.dark, QSizeF(size()));
      into.end();
      ++drawn_;
      if (renders_) renders_->insert(key, cache_);
    }
    cachedFor_ = key;
  }
  painter.drawPixmap(0, 0, cache_);
}

}  // namespace halvoren
