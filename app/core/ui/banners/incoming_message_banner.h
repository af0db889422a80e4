// IncomingMessageBanner and showIncomingMessageBannerVia: the in-app banner for a new chat message, shown in
// the toast slot (it replaces a toast on screen and is replaced by the next one; 4 s). A message of the chat
// whose banner is on screen updates that banner in place and gives it its 4 s anew: a run of messages shows
// as one banner that stays put. A banner takes no clicks while it slides in (toast_entry.h). Another chat's
// message waits while the pointer rests on the banner (the member is about to click it) and shows once the
// pointer leaves or the banner's time is over; of several that wait, the newest shows.
//
//   showIncomingMessageBannerVia(overlay, {.title = chatTitle, .body = preview, .avatarSeed = chatId},
//                                [router, chatId] { router->go(chatPath(chatId)); });
//
// The avatar area (kIncomingMessageAvatarSize) shows the widget that `avatar` builds (the kit's avatar control); without one it
// shows a circle in the seeded accent colour with the title's first letter.
//
// A screen reader hears the banner as a notification, in one line of what it shows ("Youth group, Anna: See
// you at six"; the body alone when it begins with the title, as a personal chat's does), as it shows and
// again for each message it takes in place; Return or the reader's press opens the chat.
//
// UI thread only.
#pragma once

#include "app/core/ui/common/kept_text.h"
#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class AppOverlay;

// The edge of the banner's avatar area.
inline constexpr double kIncomingMessageAvatarSize = 40;

struct IncomingMessage {
  QString title;
  QString body;
  // The chat it came from; a banner of the same chat on screen takes the message in its place.
  std::optional<qint64> chatId;
  qint64 avatarSeed = 0;
  std::optional<QString> avatarUrl;
  // Builds the avatar of kIncomingMessageAvatarSize (given the parent, the title as name, the seed and the URL).
  std::function<QWidget*(QWidget* parent, const QString& name, qint64 seed,
                         const std::optional<QString>& url)>
      avatar;
};

class IncomingMessageBanner : public TapTarget {
  Q_OBJECT

 public:
  IncomingMessageBanner(IncomingMessage message, QWidget* parent = nullptr);

  const IncomingMessage& message() const { return message_; }
  // Shows `message` in place (title, body, avatar), laid out again for its height.
  void setMessage(IncomingMessage message);

  // The line a screen reader says for `message`.
  static QString spokenText(const IncomingMessage& message);

  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildAvatar();

  IncomingMessage message_;
  QWidget* avatar_ = nullptr;
  // Laid out once per message and width: the banner is placed again and repainted at every step of its slide
  // and for each message a busy chat sends.
  mutable KeptText title_;
  mutable KeptText body_;
};

// Shows the banner in `overlay`'s toast slot; a tap closes it (exit animation) and then calls `onTap`.
void showIncomingMessageBannerVia(AppOverlay* overlay, IncomingMessage message, std::function<void()> onTap);

}  // namespace halvoren
