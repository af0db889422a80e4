// ChatWallpaperFill: paints the wallpaper the user chose — one of the built-in patterns, a solid colour, or
// the default of the surface (doodles for conversations, rings for channels) — into its whole rectangle.
//
//   auto* fill = new ChatWallpaperFill(ChatWallpaperSurface::conversation, screen);
//   fill->setChoice(ChatWallpaperChoice::of(appearance));      // kind, colour and pattern reference
//
// A pattern is drawn once into a pixmap of the widget's size and theme brightness and that pixmap is reused
// for every paint until the size, the brightness or the choice changes; with shared renders (setRenders) a
// picture another fill drew for the same size, brightness and pattern is reused instead of drawn again. A
// reference that names no catalogue pattern (a picture path, "pattern:" with an unknown id) shows the
// surface's default: no picture is ever drawn as a wallpaper. UI thread only.
#pragma once

#include "app/core/appearance/appearance_settings.h"
#include "app/features/chat/presentation/chat_wallpaper_patterns.h"
#include "app/features/chat/presentation/chat_wallpaper_renders.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

// The three appearance fields a wallpaper is painted from.
struct ChatWallpaperChoice {
  ChatBackgroundKind kind = ChatBackgroundKind::defaultWallpaper;
  std::optional<quint32> colorArgb;
  std::optional<QString> imageRef;

  static ChatWallpaperChoice of(const AppearanceSettings& settings) {
    return {settings.chatBgKind, settings.chatBgColorArgb, settings.chatBgImageRef};
  }
  bool operator==(const ChatWallpaperChoice&) const = default;
};

// What a choice shows on a surface: a solid colour, else a pattern (never null).
struct ChatWallpaper {
  std::optional<QColor> solid;
  const ChatWallpaperPattern* pattern = nullptr;
  bool operator==(const ChatWallpaper&) const = default;
};

ChatWallpaper resolveChatWallpaper(const ChatWallpaperChoice& choice, ChatWallpaperSurface surface);

class ChatWallpaperFill : public QWidget {
  Q_OBJECT

 public:
  explicit ChatWallpaperFill(ChatWallpaperSurface surface, QWidget* parent = nullptr);

  void setChoice(const ChatWallpaperChoice& choice);
  void setSurface(ChatWallpaperSurface surface);
  // The pictures shared with the other fills; without them each fill keeps its own.
  void setRenders(std::shared_ptr<ChatWallpaperRenders> renders) { renders_ = std::move(renders); }
  ChatWallpaper wallpaper() const { return resolveChatWallpaper(choice_, surface_); }
  // How many times this fill drew a pattern into its pixmap (each size, brightness or choice once, unless the
  // shared renders had it).
  int patternRenders() const { return drawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChatWallpaperSurface surface_;
  ChatWallpaperChoice choice_;
  ChatWallpaperRenders::Key cachedFor_;
  QPixmap cache_;
  std::shared_ptr<ChatWallpaperRenders> renders_;
  int drawn_ = 0;
};

}  // namespace halvoren
