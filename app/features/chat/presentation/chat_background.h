// ChatBackground: the wallpaper under a chat screen's content, following the user's appearance choice.
//
//   auto* background = new ChatBackground(container, ChatWallpaperSurface::channel, screen);
//   background->setContent(chatColumn);       // laid over the wallpaper, both filling the background
//
// It listens only to the kind, colour and pattern reference of the appearance state: another appearance
// change (the text size) does not repaint it. The glass bars above it do not blur a shared snapshot of it;
// they use their own translucent fill. UI thread only; the container must outlive the widget.
#pragma once

#include "app/features/chat/presentation/chat_wallpaper_fill.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>

namespace halvoren {

class ChatBackground : public QWidget {
  Q_OBJECT

 public:
  ChatBackground(foundation::ProviderContainer& container, ChatWallpaperSurface surface,
                 QWidget* parent = nullptr);

  void setContent(QWidget* content);
  ChatWallpaperFill* fill() const { return fill_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  foundation::ConsumerScope scope_;
  ChatWallpaperFill* fill_;
  QPointer<QWidget> content_;
};

}  // namespace halvoren
