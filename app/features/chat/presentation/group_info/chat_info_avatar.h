// ChatInfoAvatar: the 96 px photo at the top of a group's or channel's information screen. With a tap action
// (a manager's photo sheet) it answers taps unless a photo change runs, when a dimmed circle with a spinner
// (keyed `busyKey`) covers it; without one it behaves as the kit's avatar and opens the photo viewer when
// there is a photo.
//
//   auto* avatar = new ChatInfoAvatar(title, chatId, avatarUrl, u"group-info-avatar-busy"_s, parent);
//   avatar->setBusy(state.isAvatarBusy);
//   avatar->setOnTap(canEdit ? std::function<void()>([this] { openPhotoSheet(); }) : nullptr);
//
// UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenAvatar;

class ChatInfoAvatar : public QWidget {
  Q_OBJECT

 public:
  ChatInfoAvatar(const QString& name, qint64 seed, std::optional<QString> avatarUrl, const QString& busyKey,
                 QWidget* parent = nullptr);
  void setBusy(bool busy);
  void setOnTap(std::function<void()> onTap);
  HalvorenAvatar* avatar() const { return avatar_; }
  QWidget* busyCover() const { return busy_; }
  QSize sizeHint() const override { return QSize(96, 96); }

 private:
  void refresh();

  HalvorenAvatar* avatar_;
  QWidget* busy_;
  std::function<void()> onTap_;
  bool isBusy_ = false;
};

}  // namespace halvoren
