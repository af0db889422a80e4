#include "app/core/update/installed_update_channel.h"

#include "app/core/config/app_image_path.h"

#include <QtCore/QtGlobal>

namespace halvoren {

std::optional<UpdateChannel> installedUpdateChannel(const AppEnvironment& environment) {
#ifdef _WIN32
  Q_UNUSED(environment);
  return std::nullopt;
#else
  if (runningAppImage()) return UpdateChannel::linuxAppImage;
  if (!environment.allowsTestEquipment()) return std::nullopt;
  const QString named = qEnvironmentVariable("HALVOREN_UPDATE_CHANNEL").trimmed();
  if (named == manifestKeyOf(UpdateChannel::linuxAppImage)) return UpdateChannel::linuxAppImage;
  return std::nullopt;
#endif
}

}  // namespace halvoren
