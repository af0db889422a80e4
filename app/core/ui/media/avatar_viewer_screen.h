// AvatarViewerScreen: the full-screen viewer of an avatar's photo over a darkened backdrop. The full-size
// photo loads through the avatar cache (the thumbnail shows meanwhile) and can be zoomed; the viewer closes
// with Escape, its close button, a tap on the photo, or a drag up or down (DragToDismiss).
//
//   AvatarViewerScreen::open(this, AvatarViewerArgs{.avatarUrl = url, .heroTag = tag, .thumbSize = 96,
//                                                   .label = name});
//
// It opens as a modal route in the window's root overlay (the keyboard stays in it, on its close button, and
// goes back where it was when it closes; Escape and Ctrl+W close it), fading in over 220 ms and out over
// 160 ms, and the screen below stays visible through the backdrop. The tapped avatar's picture flies in
// (HeroFlight, tagged heroTag) from its circle to the photo's square place; closing flies the photo back into
// the avatar marked with that tag when it is still wholly on screen, else the photo only fades out with the
// backdrop. Pictures come from the AvatarImages of the window (avatar_images.h);
// without them there is no full-size URL and the viewer shows an empty area that still closes. UI thread
// only. Owned by the window; deleted once it has faded out.
#pragma once

#include "app/core/motion/clock_animation.h"

#include "foundation/async/lifetime.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class AvatarImages;
class DragToDismiss;
class TapTarget;

struct AvatarViewerArgs {
  QString avatarUrl;
  QString heroTag;
  int thumbSize = 96;
  QString label;
  bool operator==(const AvatarViewerArgs&) const = default;
};

class AvatarViewerScreen : public QWidget {
  Q_OBJECT

 public:
  explicit AvatarViewerScreen(AvatarViewerArgs args, QWidget* parent = nullptr);
  ~AvatarViewerScreen() override;

  // Opens the viewer over the window of `context`; null without a context.
  static AvatarViewerScreen* open(QWidget* context, AvatarViewerArgs args);

  // The edge, in pixels, of the square the full-size photo is decoded into for a screen of `size` logical
  // pixels: the longer side in pixels rounded up to a multiple of 512, at most 2048 (2048 when unknown).
  static int decodeEdgeFor(QSizeF size, double devicePixelRatio);

  // Fades out and goes; later calls do nothing.
  void close();
  bool isClosing() const { return closing_; }

  const AvatarViewerArgs& args() const { return args_; }
  double dragProgress() const { return dragProgress_; }
  bool isDragging() const { return dragging_; }
  // The backdrop's opacity: 1 at rest, 0.3 at a full drag.
  double backdropOpacity() const { return 1.0 - 0.7 * dragProgress_; }
  DragToDismiss* dragToDismiss() const { return drag_; }
  // Where the photo (or the thumbnail standing in for it) shows now, in the viewer's coordinates.
  QRect photoBox() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void start();
  void fadeOut(std::function<void()> done);
  void flyBack();
  void showEmpty();
  void showPlaceholder(std::optional<QString> message);
  void showPhoto(const QImage& image);
  void setContent(QWidget* content);
  QCoro::Task<> loadThumbnail(std::shared_ptr<AvatarImages> images, QString url, std::optional<QString> key);
  QCoro::Task<> loadOriginal(std::shared_ptr<AvatarImages> images, QString url, std::optional<QString> key,
                             int edge);

  AvatarViewerArgs args_;
  double dragProgress_ = 0;
  bool dragging_ = false;
  bool closing_ = false;
  bool started_ = false;
  QImage photo_;  // the full-size photo once it shows
  QImage thumbnail_;
  QWidget* stage_ = nullptr;
  QWidget* content_ = nullptr;
  DragToDismiss* drag_ = nullptr;
  TapTarget* closeButton_ = nullptr;
  std::unique_ptr<ClockAnimation> fade_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
