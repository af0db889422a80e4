#include "app/core/ui/media/avatar_images.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

// Keeps a scope's images as a child object, so they go with the scope.
class AvatarImagesHolder : public QObject {
 public:
  AvatarImagesHolder(std::shared_ptr<AvatarImages> images, QObject* scope)
      : QObject(scope), images(std::move(images)) {
    setObjectName(QString::fromLatin1(kName));
  }
  static constexpr char kName[] = "halvoren-avatar-images";
  std::shared_ptr<AvatarImages> images;
};

AvatarImagesHolder* holderOf(const QWidget* widget) {
  for (QObject* child : widget->children()) {
    if (child->objectName() == QLatin1String(AvatarImagesHolder::kName))
      return static_cast<AvatarImagesHolder*>(child);
  }
  return nullptr;
}

}  // namespace

void setAvatarImages(QWidget* scope, std::shared_ptr<AvatarImages> images) {
  if (!scope) return;
  AvatarImagesHolder* holder = holderOf(scope);
  if (!images) {
    delete holder;
    return;
  }
  if (holder) {
    holder->images = std::move(images);
  } else {
    new AvatarImagesHolder(std::move(images), scope);
  }
}

std::shared_ptr<AvatarImages> avatarImagesOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (AvatarImagesHolder* holder = holderOf(w)) return holder->images;
  }
  return nullptr;
}

}  // namespace halvoren
