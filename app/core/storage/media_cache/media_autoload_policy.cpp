#include "app/core/storage/media_cache/media_autoload_policy.h"

namespace halvoren {

namespace {

QString networkName(AutoloadNetwork network) {
  return network == AutoloadNetwork::wifi ? QStringLiteral("wifi") : QStringLiteral("mobile");
}

QString ruleKey(AutoloadNetwork network, const char* field) {
  return QStringLiteral("settings.media_autoload.") + networkName(network) + QLatin1Char('.') +
         QLatin1String(field);
}

bool readFlag(const QMap<QString, QString>& map, const QString& key) {
  return map.value(key) != QStringLiteral("0");
}

std::optional<qint64> readSize(const QMap<QString, QString>& map, const QString& key,
                               std::optional<qint64> fallback) {
  auto it = map.constFind(key);
  if (it == map.cend()) return fallback;
  if (it.value() == QStringLiteral("off")) return std::nullopt;
  bool ok = false;
  const qint64 value = it.value().toLongLong(&ok);
  return ok ? std::optional(value) : fallback;
}

NetworkAutoloadRule readRule(const QMap<QString, QString>& map, AutoloadNetwork network) {
  NetworkAutoloadRule rule;
  rule.photos = readFlag(map, autoloadPhotosKey(network));
  rule.voice = readFlag(map, autoloadVoiceKey(network));
  rule.videoMaxBytes = readSize(map, autoloadVideoMaxBytesKey(network), defaultVideoMaxBytes(network));
  rule.filesMaxBytes = readSize(map, autoloadFilesMaxBytesKey(network), std::nullopt);
  return rule;
}

}  // namespace

NetworkAutoloadRule NetworkAutoloadRule::withPhotos(bool on) const {
  auto copy = *this;
  copy.photos = on;
  return copy;
}
NetworkAutoloadRule NetworkAutoloadRule::withVoice(bool on) const {
  auto copy = *this;
  copy.voice = on;
  return copy;
}
NetworkAutoloadRule NetworkAutoloadRule::withVideoMaxBytes(std::optional<qint64> bytes) const {
  auto copy = *this;
  copy.videoMaxBytes = bytes;
  return copy;
}
NetworkAutoloadRule NetworkAutoloadRule::withFilesMaxBytes(std::optional<qint64> bytes) const {
  auto copy = *this;
  copy.filesMaxBytes = bytes;
  return copy;
}

MediaAutoloadPolicy MediaAutoloadPolicy::copyWith(std::optional<NetworkAutoloadRule> wifiRule,
                                                  std::optional<NetworkAutoloadRule> mobileRule,
                                                  std::optional<bool> personal, std::optional<bool> groups,
                                                  std::optional<bool> channels) const {
  auto copy = *this;
  if (wifiRule) copy.wifi = *wifiRule;
  if (mobileRule) copy.mobile = *mobileRule;
  if (personal) copy.personalChats = *personal;
  if (groups) copy.groupChats = *groups;
  if (channels) copy.channelChats = *channels;
  return copy;
}

MediaAutoloadPolicy MediaAutoloadPolicy::withRule(AutoloadNetwork network, NetworkAutoloadRule rule) const {
  auto copy = *this;
  (network == AutoloadNetwork::wifi ? copy.wifi : copy.mobile) = rule;
  return copy;
}

std::optional<qint64> defaultVideoMaxBytes(AutoloadNetwork network) {
  if (network == AutoloadNetwork::wifi) return MediaAutoloadPolicy::defaultWifiVideoMaxBytes;
  return std::nullopt;
}

QString autoloadPhotosKey(AutoloadNetwork network) { return ruleKey(network, "photos"); }
QString autoloadVoiceKey(AutoloadNetwork network) { return ruleKey(network, "voice"); }
QString autoloadVideoMaxBytesKey(AutoloadNetwork network) { return ruleKey(network, "video_max_bytes"); }
QString autoloadFilesMaxBytesKey(AutoloadNetwork network) { return ruleKey(network, "files_max_bytes"); }

QStringList mediaAutoloadKeys() {
  QStringList keys;
  for (AutoloadNetwork n : {AutoloadNetwork::wifi, AutoloadNetwork::mobile}) {
    keys << autoloadPhotosKey(n) << autoloadVoiceKey(n) << autoloadVideoMaxBytesKey(n)
         << autoloadFilesMaxBytesKey(n);
  }
  keys << autoloadScopePersonalKey << autoloadScopeGroupsKey << autoloadScopeChannelsKey;
  return keys;
}

MediaAutoloadPolicy mediaAutoloadPolicyFromKvMap(const QMap<QString, QString>& map) {
  MediaAutoloadPolicy policy;
  policy.wifi = readRule(map, AutoloadNetwork::wifi);
  policy.mobile = readRule(map, AutoloadNetwork::mobile);
  policy.personalChats = readFlag(map, autoloadScopePersonalKey);
  policy.groupChats = readFlag(map, autoloadScopeGroupsKey);
  policy.channelChats = readFlag(map, autoloadScopeChannelsKey);
  return policy;
}

}  // namespace halvoren
