// ReleaseManifest: the newest release per update channel, read from "/downloads/release-manifest.json".
//
//   auto manifest = ReleaseManifest::parse(text);          // throws ReleaseManifestFormatException
//   if (auto entry = manifest.entryFor(UpdateChannel::linuxAppImage)) download(entry->url);
//   manifest.hasMalformedEntry(UpdateChannel::androidSite);
//
// Immutable values; any thread.
#pragma once

#include "app/core/update/update_channel.h"
#include "foundation/async/error.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

class ReleaseManifestFormatException : public Error {
 public:
  using Error::Error;
};

struct ReleaseChannelEntry {
  QString version;  // trimmed
  QUrl url;         // absolute http(s) with a host
  QString sha256;   // 64 lower-case hex digits
  std::optional<qint64> versionCode;
  std::optional<foundation::DateTime> releasedAt;
  QString notes;

  // None when the entry breaks a rule (the channel then counts as malformed).
  static std::optional<ReleaseChannelEntry> tryParse(const foundation::Json& json, UpdateChannel channel);

  bool operator==(const ReleaseChannelEntry&) const = default;
};

class ReleaseManifest {
 public:
  static constexpr int kSupportedSchemaVersion = 1;

  static ReleaseManifest parse(const QString& text);

  std::optional<ReleaseChannelEntry> entryFor(UpdateChannel channel) const;
  bool hasMalformedEntry(UpdateChannel channel) const { return malformed_.contains(channel); }

  bool operator==(const ReleaseManifest&) const = default;

 private:
  QHash<UpdateChannel, ReleaseChannelEntry> entries_;
  QSet<UpdateChannel> malformed_;
};

}  // namespace halvoren
