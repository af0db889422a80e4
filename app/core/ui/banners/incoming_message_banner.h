// IncomingMessageBanner and showIncomingMessageBannerVia: the in-app banner for a new chat message, shown in
// the toast slot (it replaces a toast on screen and is replaced by the next one; 4 s).
//
//   showIncomingMessageBannerVia(overlay, {.title = chatTitle, .body = preview, .avatarSeed = chatId},
//                                [router, chatId] { router->go(chatPath(chatId)); });
//
// The avatar area (40 px) shows the widget that `avatar` builds (the kit's avatar control); without one it
// shows a circle in the seeded accent colour with the title's first letter.
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class AppOverlay;

struct IncomingMessage {
  QString title;
  QString body;
  qint64 avatarSeed = 0;
  std::optional<QString> avatarUrl;
  // Builds the 40 px avatar (given the parent, the title as name, the seed and the URL).
  std::function<QWidget*(QWidget* parent, const QString& name, qint64 seed,
                         const std::optional<QString>& url)>
      avatar;
};

class IncomingMessageBanner : public TapTarget {
  Q_OBJECT

 public:
  IncomingMessageBanner(IncomingMessage message, QWidget* parent = nullptr);

  const IncomingMessage& message() const { return message_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  IncomingMessage message_;
  QWidget* avatar_ = nullptr;
};

// Shows the banner in `overlay`'s toast slot; a tap closes it (exit animation) and then calls `onTap`.
void showIncomingMessageBannerVia(AppOverlay* overlay, IncomingMessage message, std::function<void()> onTap);

}  // namespace halvoren
