// ChatWallpaperTopScrim: the fade behind a chat's floating top bar, in the colour of the wallpaper under it
// (the solid colour, or the pattern's tinted base), so that messages scrolling under the bar melt into it.
//
//   auto* scrim = new ChatWallpaperTopScrim(container, ChatWallpaperSurface::conversation, screen);
//   scrim->setSurface(ChatWallpaperSurface::channel);      // once the chat turns out to be a channel
//
// Follows only the kind, colour and reference of the appearance state and the theme's brightness. UI thread
// only; the container must outlive the widget.
#pragma once

#include "app/core/ui/toolbars/top_bar_scrim.h"
#include "app/features/chat/presentation/chat_wallpaper_fill.h"

#include "foundation/di/consumer_scope.h"

namespace halvoren {

class ChatWallpaperTopScrim : public TopBarScrim {
  Q_OBJECT

 public:
  ChatWallpaperTopScrim(foundation::ProviderContainer& container, ChatWallpaperSurface surface,
                        QWidget* parent = nullptr);

  void setSurface(ChatWallpaperSurface surface);
  QColor scrimColor() const;

 protected:
  // The brightness is read at paint time, so a theme change needs no notice.
  void paintEvent(QPaintEvent* event) override;

 private:
  foundation::ConsumerScope scope_;
  ChatWallpaperSurface surface_;
  ChatWallpaperChoice choice_;
};

}  // namespace halvoren
