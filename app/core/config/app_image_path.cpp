#include "app/core/config/app_image_path.h"

#include <QtCore/QtGlobal>

namespace halvoren {

std::optional<QString> appImagePath() {
  const QString path = qEnvironmentVariable("APPIMAGE").trimmed();
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace halvoren
