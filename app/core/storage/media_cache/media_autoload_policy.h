// MediaAutoloadPolicy: which media the client loads ahead of time, per network (Wi-Fi, mobile) and per kind
// of chat, and how it is stored in the key-value table.
//
//   MediaAutoloadPolicy p;                                   // defaults: photos and voice everywhere,
//                                                            // videos up to 10 MiB on Wi-Fi, no files
//   p = p.withRule(AutoloadNetwork::mobile, p.mobile.withVideoMaxBytes(5 * 1024 * 1024));
//   auto stored = mediaAutoloadPolicyFromKvMap(rows);
//
// Unlike the cache budget, an absent size limit here switches that kind off. Value types.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

enum class AutoloadNetwork { wifi, mobile };
enum class NetworkKind { offline, wifi, mobile };

struct NetworkAutoloadRule {
  bool photos = true;
  bool voice = true;
  std::optional<qint64> videoMaxBytes;
  std::optional<qint64> filesMaxBytes;

  NetworkAutoloadRule withPhotos(bool on) const;
  NetworkAutoloadRule withVoice(bool on) const;
  NetworkAutoloadRule withVideoMaxBytes(std::optional<qint64> bytes) const;
  NetworkAutoloadRule withFilesMaxBytes(std::optional<qint64> bytes) const;
  bool operator==(const NetworkAutoloadRule&) const = default;
};

struct MediaAutoloadPolicy {
  static constexpr qint64 defaultWifiVideoMaxBytes = 10485760;

  NetworkAutoloadRule wifi{true, true, defaultWifiVideoMaxBytes, std::nullopt};
  NetworkAutoloadRule mobile{true, true, std::nullopt, std::nullopt};
  bool personalChats = true;
  bool groupChats = true;
  bool channelChats = true;

  // Replaces the fields given; the others are kept.
  MediaAutoloadPolicy copyWith(std::optional<NetworkAutoloadRule> wifi,
                               std::optional<NetworkAutoloadRule> mobile = {},
                               std::optional<bool> personalChats = {}, std::optional<bool> groupChats = {},
                               std::optional<bool> channelChats = {}) const;
  MediaAutoloadPolicy withRule(AutoloadNetwork network, NetworkAutoloadRule rule) const;
  const NetworkAutoloadRule& rule(AutoloadNetwork network) const {
    return network == AutoloadNetwork::wifi ? wifi : mobile;
  }
  bool operator==(const MediaAutoloadPolicy&) const = default;
};

// The default video limit of a network: 10 MiB on Wi-Fi, none on mobile.
std::optional<qint64> defaultVideoMaxBytes(AutoloadNetwork network);

// The key-value keys ("settings.media_autoload." + network + "." + field, and the three scope keys).
QString autoloadPhotosKey(AutoloadNetwork network);
QString autoloadVoiceKey(AutoloadNetwork network);
QString autoloadVideoMaxBytesKey(AutoloadNetwork network);
QString autoloadFilesMaxBytesKey(AutoloadNetwork network);
inline const QString autoloadScopePersonalKey = QStringLiteral("settings.media_autoload.scope.personal");
inline const QString autoloadScopeGroupsKey = QStringLiteral("settings.media_autoload.scope.groups");
inline const QString autoloadScopeChannelsKey = QStringLiteral("settings.media_autoload.scope.channels");
// The eleven keys, in a fixed order.
QStringList mediaAutoloadKeys();

// A flag is off only for exactly "0"; a size is "off" (absent), a decimal integer, or else its default.
MediaAutoloadPolicy mediaAutoloadPolicyFromKvMap(const QMap<QString, QString>& map);

}  // namespace halvoren
