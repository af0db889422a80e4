#include "app/core/update/release_manifest.h"

#include "foundation/json/json_limits.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

namespace {

std::optional<QString> textAt(const foundation::Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return foundation::jsonString(*it);
}

}  // namespace

std::optional<ReleaseChannelEntry> ReleaseChannelEntry::tryParse(const foundation::Json& json,
                                                                 UpdateChannel channel) {
  if (!json.is_object()) return std::nullopt;
  ReleaseChannelEntry entry;

  const auto version = textAt(json, "version");
  if (!version || version->trimmed().isEmpty()) return std::nullopt;
  entry.version = version->trimmed();

  const auto url = textAt(json, "url");
  if (!url) return std::nullopt;
  const QUrl parsed(*url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || parsed.isRelative() || (scheme != u"https" && scheme != u"http") ||
      parsed.host().isEmpty())
    return std::nullopt;
  entry.url = parsed;

  const auto sha = textAt(json, "sha256");
  if (!sha) return std::nullopt;
  static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
  const QString digest = sha->trimmed().toLower();
  if (!hex64.match(digest).hasMatch()) return std::nullopt;
  entry.sha256 = digest;

  if (const auto it = json.find("versionCode"); it != json.end())
    entry.versionCode = foundation::jsonInteger(*it);
  if (requiresVersionCode(channel) && !entry.versionCode) return std::nullopt;

  if (const auto released = textAt(json, "releasedAt"))
    entry.releasedAt = foundation::DateTime::tryParse(*released);
  entry.notes = textAt(json, "notes").value_or(QString());
  return entry;
}

ReleaseManifest ReleaseManifest::parse(const QString& text) {
  foundation::Json root;
  try {
    root = foundation::parseJson(text.toUtf8());
  } catch (const foundation::JsonParseError& e) {
    throw ReleaseManifestFormatException(QStringLiteral("release manifest is not valid JSON: ") +
                                         e.message());
  }
  if (!root.is_object())
    throw ReleaseManifestFormatException(QStringLiteral("release manifest root is not an object"));

  const auto schema = root.find("schemaVersion");
  const bool supported = schema != root.end() && foundation::jsonInteger(*schema) == kSupportedSchemaVersion;
  if (!supported) {
    const QString read =
        schema == root.end() ? QStringLiteral("null") : QString::fromStdString(schema->dump());
    throw ReleaseManifestFormatException(QStringLiteral("release manifest schemaVersion ") + read +
                                         QStringLiteral(" is not supported (this build reads ") +
                                         QString::number(kSupportedSchemaVersion) + QStringLiteral(")"));
  }

  ReleaseManifest manifest;
  for (UpdateChannel channel : allUpdateChannels()) {
    const auto it = root.find(manifestKeyOf(channel).toStdString());
    if (it == root.end() || it->is_null()) continue;
    if (auto entry = ReleaseChannelEntry::tryParse(*it, channel)) {
      manifest.entries_.insert(channel, *entry);
    } else {
      manifest.malformed_.insert(channel);
    }
  }
  return manifest;
}

std::optional<ReleaseChannelEntry> ReleaseManifest::entryFor(UpdateChannel channel) const {
  const auto it = entries_.constFind(channel);
  if (it == entries_.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace halvoren
