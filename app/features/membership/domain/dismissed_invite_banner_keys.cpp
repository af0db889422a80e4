#include "app/features/membership/domain/dismissed_invite_banner_keys.h"

#include "foundation/json/json.h"

namespace halvoren {

QStringList decodeDismissedInviteBanners(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return {};
  QStringList keys;
  try {
    const foundation::Json value = foundation::parseJson(stored->toUtf8());
    if (!value.is_array()) return {};
    for (const foundation::Json& element : value) {
      if (!element.is_string()) continue;
      const QString key = foundation::jsonString(element);
      if (!key.isEmpty() && !keys.contains(key)) keys.append(key);
    }
  } catch (const std::exception&) {
    return {};
  }
  return keys;
}

std::optional<QString> encodeDismissedInviteBanners(const QStringList& keys) {
  if (keys.isEmpty()) return std::nullopt;
  foundation::Json array = foundation::Json::array();
  for (qsizetype i = std::max<qsizetype>(0, keys.size() - kMaxDismissedInviteBanners); i < keys.size(); ++i) {
    array.push_back(foundation::toJson(keys[i]));
  }
  return QString::fromUtf8(foundation::dumpJson(array));
}

QStringList withDismissedInviteBanner(QStringList keys, const QString& key) {
  if (!keys.contains(key)) keys.append(key);
  return keys;
}

}  // namespace halvoren
