#include "app/features/chat/application/manage/chat_avatar_pick.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<QByteArray>> pickChatAvatarBytes(
    std::shared_ptr<foundation::ImagePicker> picker, std::shared_ptr<foundation::ImageCropper> cropper) {
  const std::optional<QString> path = co_await picker->pickImage();
  if (!path) co_return std::nullopt;
  const foundation::CropSettings settings;
  const std::optional<foundation::CroppedFile> cropped = co_await cropper->crop(*path, settings);
  if (!cropped) co_return std::nullopt;
  QFile file(cropped->path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(u"cannot read "_s + cropped->path + u": "_s + file.errorString());
  co_return file.readAll();
}

QString newAvatarUploadId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace halvoren
