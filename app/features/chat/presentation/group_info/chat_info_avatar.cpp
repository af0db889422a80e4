#include "app/features/chat/presentation/group_info/chat_info_avatar.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/spinner.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kInfoAvatarSize = 96;

class AvatarBusyCover : public QWidget {
 public:
  explicit AvatarBusyCover(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* spinner = new Spinner(this);
    spinner->setStyle(Qt::white, 2.5);
    spinner->setFixedSize(28, 28);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(QRectF(rect()));
  }
};

}  // namespace

ChatInfoAvatar::ChatInfoAvatar(const QString& name, qint64 seed, std::optional<QString> avatarUrl,
                               const QString& busyKey, QWidget* parent)
    : QWidget(parent) {
  setFixedSize(sizeHint());
  avatar_ = new HalvorenAvatar(name, seed, kInfoAvatarSize, this);
  avatar_->setAvatarUrl(std::move(avatarUrl));
  avatar_->setGeometry(rect());
  busy_ = new AvatarBusyCover(this);
  busy_->setObjectName(busyKey);
  busy_->setGeometry(rect());
  busy_->hide();
  refresh();
}

void ChatInfoAvatar::setBusy(bool busy) {
  isBusy_ = busy;
  busy_->setVisible(busy);
  refresh();
}

void ChatInfoAvatar::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  refresh();
}

void ChatInfoAvatar::refresh() {
  if (onTap_) {
    avatar_->setOpensViewer(false);
    auto tap = onTap_;
    avatar_->setOnTap(isBusy_ ? std::function<void()>() : tap);
  } else {
    avatar_->setOnTap({});
    avatar_->setOpensViewer(true);
  }
  // A disabled avatar would be drawn dimmed: keep it at full strength while it only shows the photo.
  avatar_->setEnabled(true);
}

}  // namespace halvoren
