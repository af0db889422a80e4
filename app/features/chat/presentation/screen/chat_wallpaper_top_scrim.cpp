#include "app/features/chat/presentation/screen/chat_wallpaper_top_scrim.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/presentation/screen/chat_wallpaper_swatches.h"

#include <QtGui/QPainter>

namespace halvoren {

ChatWallpaperTopScrim::ChatWallpaperTopScrim(foundation::ProviderContainer& container,
                                             ChatWallpaperSurface surface, QWidget* parent)
    : TopBarScrim(parent), scope_(container, this), surface_(surface) {
  setObjectName(QStringLiteral("chat-top-scrim"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  scope_.watch(appearanceControllerProvider.select(
                   [](const AppearanceSettings& s) { return ChatWallpaperChoice::of(s); }),
               [this](const ChatWallpaperChoice& choice) {
                 choice_ = choice;
                 update();
               });
}

void ChatWallpaperTopScrim::setSurface(ChatWallpaperSurface surface) {
  if (surface == surface_) return;
  surface_ = surface;
  update();
}

QColor ChatWallpaperTopScrim::scrimColor() const {
  return chatWallpaperScrimColor(choice_, surface_, isDarkTheme(this));
}

void ChatWallpaperTopScrim::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintTopBarScrim(p, QRectF(rect()), scrimColor());
}

}  // namespace halvoren
