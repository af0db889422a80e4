// ChatAppBar: the bar at the top of a conversation: the back button, the glass title island (the chat's name
// over who is typing, or else the presence line) centred on the bar, the chat's action buttons and the
// peer's avatar. Both side blocks are (n + 1) × 44 + n × 8 px wide for n actions, so the island stays
// centred.
//
//   auto* bar = new ChatAppBar(this);
//   bar->setTitle(u"Anna Petrova"_s);
//   bar->setSubtitle(u"online"_s);
//   bar->setTyping(true, u"typing…"_s);
//   bar->setOnBack([this] { close(); }, u"Back"_s);
//   bar->setActions({searchButton});
//   bar->setAvatar(avatar);                        // or nothing
//
// 54 px tall. UI thread only; the bar takes ownership of the action and avatar widgets.
#pragma once

#include "app/core/motion/clock_animation.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class GlassIconButton;
class TapTarget;

class ChatAppBar : public QWidget {
  Q_OBJECT

 public:
  explicit ChatAppBar(QWidget* parent = nullptr);
  ~ChatAppBar() override;

  void setTitle(const QString& title);
  // What a reader hears for the title and the avatar while the chat has no title (not loaded yet, or none).
  void setUntitledName(const QString& name);
  void setSubtitle(const QString& subtitle);
  void setTyping(bool typing, const QString& typingText);
  void setOnBack(std::function<void()> onBack, const QString& backLabel);
  void setOnTitleTap(std::function<void()> onTitleTap);
  void setOnTrailingTap(std::function<void()> onTrailingTap);
  void setActions(QList<QWidget*> actions);
  void setAvatar(QWidget* avatar);

  // The width of each side block for the current actions.
  int sideBlockWidth() const;
  QRect titleIslandGeometry() const;
  QString shownSubtitle() const { return typing_ ? typingText_ : subtitle_; }
  // 0: the presence line shows, 1: the typing line (in between while cross-fading).
  double typingBlend() const;

  QSize sizeHint() const override { return {360, 54}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();
  void speakTitle();

  class TitleIsland;
  GlassIconButton* back_;
  TitleIsland* island_;
  TapTarget* trailing_;
  QList<QWidget*> actions_;
  QWidget* avatar_ = nullptr;
  QString subtitle_;
  QString untitledName_;
  QString typingText_;
  bool typing_ = false;
  std::unique_ptr<ClockAnimation> fade_;
};

}  // namespace halvoren
