#include "app/features/chat/presentation/chat_background.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/features/chat/presentation/chat_wallpaper_renders.h"

namespace halvoren {

ChatBackground::ChatBackground(foundation::ProviderContainer& container, ChatWallpaperSurface surface,
                               QWidget* parent)
    : QWidget(parent), scope_(container, this), fill_(new ChatWallpaperFill(surface, this)) {
  setObjectName(QStringLiteral("chat-background"));
  // Every chat screen of the container draws the same few wallpapers: they are drawn once for all of them.
  fill_->setRenders(container.read(chatWallpaperRendersProvider));
  scope_.watch(appearanceControllerProvider.select(
                   [](const AppearanceSettings& s) { return ChatWallpaperChoice::of(s); }),
               [this](const ChatWallpaperChoice& choice) { fill_->setChoice(choice); });
}

void ChatBackground::setContent(QWidget* content) {
  if (content_ && content_ != content) content_->deleteLater();
  content_ = content;
  if (!content) return;
  content->setParent(this);
  content->setGeometry(rect());
  content->raise();
  content->show();
}

void ChatBackground::resizeEvent(QResizeEvent*) {
  fill_->setGeometry(rect());
  if (content_) content_->setGeometry(rect());
}

}  // namespace halvoren
