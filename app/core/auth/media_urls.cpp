#include "app/core/auth/media_urls.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace halvoren {
namespace {

const QString kPublicPrefixes[] = {QStringLiteral("showcase/"), QStringLiteral("ideas/"),
                                   QStringLiteral("downloads/")};
const QString kPrivatePrefixes[] = {QStringLiteral("avatars/"), QStringLiteral("chat-media/"),
                                    QStringLiteral("tmp/"), QStringLiteral("events/")};

bool isAbsolute(const QString& key) {
  return key.startsWith(QLatin1String("http://")) || key.startsWith(QLatin1String("https://"));
}

QString dropPrefix(const QString& text, QStringView prefix) {
  return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

QString dropTrailingSlash(const QString& text) { return text.endsWith(u'/') ? text.chopped(1) : text; }

OptionalText trimmed(const OptionalText& key) {
  if (!key) return std::nullopt;
  QString t = key->trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

bool isPositiveInt(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

bool isUuidTail(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                    c == u'.' || c == u'_' || c == u'-';
    if (!ok) return false;
  }
  return true;
}

bool isPublicPrefix(const QString& key) {
  for (const auto& p : kPublicPrefixes) {
    if (key.startsWith(p)) return true;
  }
  return false;
}

bool isPrivatePrefix(const QString& key) {
  for (const auto& p : kPrivatePrefixes) {
    if (key.startsWith(p)) return true;
  }
  return false;
}

bool isPrivateCdnUrl(const QString& url) {
  const QUrl parsed(url);
  if (!parsed.isValid()) return false;
  const QString path = parsed.path();
  if (path.isEmpty()) return false;
  const QString p = dropPrefix(path, u"/");
  const QString q = dropPrefix(p, u"avatars/");
  if (isPublicPrefix(p) || isPublicPrefix(q)) return false;
  return isPrivatePrefix(p) || isPrivatePrefix(q);
}

QString base(const QString& url) { return dropTrailingSlash(url); }

// The URL of an avatar key in one of its two forms: `proxySuffix` after a proxied id, `cdnSuffix` after a
// public key or absolute URL.
OptionalText avatarUrl(const OptionalText& key, const MediaUrlBases& bases, const QString& proxySuffix,
                       const QString& cdnSuffix) {
  const auto k = trimmed(key);
  if (!k) return std::nullopt;
  if (!isAbsolute(*k)) {
    if (const auto id = avatarProxyId(k)) {
      return base(bases.restBaseUrl) + QStringLiteral("/api/v1/media/avatar/") + *id + proxySuffix;
    }
    const QString relative = dropPrefix(*k, u"/");
    if (isPublicPrefix(relative)) return base(bases.contentBaseUrl) + u'/' + relative + cdnSuffix;
    return std::nullopt;
  }
  if (isPrivateCdnUrl(*k)) return std::nullopt;
  return dropTrailingSlash(*k) + cdnSuffix;
}

OptionalText eventUrl(const OptionalText& proxyId, const MediaUrlBases& bases, const QString& suffix) {
  if (!proxyId) return std::nullopt;
  return base(bases.restBaseUrl) + QStringLiteral("/api/v1/media/event/") + *proxyId + suffix;
}

QString thumbSuffix(int size) { return QStringLiteral("/thumb-") + QString::number(size); }

}  // namespace

OptionalText avatarProxyId(const OptionalText& key) {
  const auto k = trimmed(key);
  if (!k || isAbsolute(*k)) return std::nullopt;
  const QString rest = dropPrefix(dropPrefix(*k, u"/"), u"avatars/");
  const QStringList parts = rest.split(u'/');
  if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty()) {
    return QStringLiteral("user:") + parts[0] + u':' + parts[1];
  }
  if (parts.size() == 3 &&
      (parts[0] == QLatin1String("ws") || parts[0] == QLatin1String("chat") ||
       parts[0] == QLatin1String("person")) &&
      !parts[1].isEmpty() && !parts[2].isEmpty()) {
    return parts.join(u':');
  }
  return std::nullopt;
}

OptionalText avatarCacheKey(const OptionalText& key, int size) {
  const auto id = avatarProxyId(key);
  if (!id) return std::nullopt;
  return QStringLiteral("avatar:") + *id + u':' + QString::number(size);
}

OptionalText avatarOriginalCacheKey(const OptionalText& key) {
  const auto id = avatarProxyId(key);
  if (!id) return std::nullopt;
  return QStringLiteral("avatar:") + *id + QStringLiteral(":original");
}

OptionalText contactAvatarThumbUrl(const OptionalText& key, int size, const MediaUrlBases& bases) {
  return avatarUrl(key, bases, thumbSuffix(size), thumbSuffix(size) + QStringLiteral(".webp"));
}

OptionalText avatarOriginalUrl(const OptionalText& key, const MediaUrlBases& bases) {
  return avatarUrl(key, bases, QStringLiteral("/original"), QStringLiteral("/original"));
}

OptionalText eventMediaProxyId(const OptionalText& key) {
  const auto k = trimmed(key);
  if (!k || isAbsolute(*k)) return std::nullopt;
  const QString rest = dropPrefix(*k, u"/");
  if (!rest.startsWith(QLatin1String("events/"))) return std::nullopt;
  const QStringList parts = rest.mid(7).split(u'/');
  if (parts.size() != 3 || !isPositiveInt(parts[0]) || !isPositiveInt(parts[1]) || !isUuidTail(parts[2])) {
    return std::nullopt;
  }
  return parts.join(u':');
}

bool isEventMediaKey(const OptionalText& key) { return eventMediaProxyId(key).has_value(); }

OptionalText eventMediaCacheKey(const OptionalText& key, int size) {
  const auto id = eventMediaProxyId(key);
  if (!id) return std::nullopt;
  return QStringLiteral("event:") + *id + u':' + QString::number(size);
}

OptionalText eventMediaOriginalCacheKey(const OptionalText& key) {
  const auto id = eventMediaProxyId(key);
  if (!id) return std::nullopt;
  return QStringLiteral("event:") + *id + QStringLiteral(":original");
}

OptionalText eventMediaThumbUrl(const OptionalText& key, int size, const MediaUrlBases& bases) {
  return eventUrl(eventMediaProxyId(key), bases, thumbSuffix(size));
}

OptionalText eventMediaOriginalUrl(const OptionalText& key, const MediaUrlBases& bases) {
  return eventUrl(eventMediaProxyId(key), bases, QStringLiteral("/original"));
}

OptionalText validEventMediaProxyId(const OptionalText& proxyId) {
  const auto id = trimmed(proxyId);
  if (!id) return std::nullopt;
  const QStringList parts = id->split(u':');
  if (parts.size() != 3 || !isPositiveInt(parts[0]) || !isPositiveInt(parts[1]) || !isUuidTail(parts[2])) {
    return std::nullopt;
  }
  return id;
}

OptionalText eventMediaUrlFromProxyId(const OptionalText& proxyId, const MediaUrlBases& bases) {
  return eventUrl(validEventMediaProxyId(proxyId), bases, QStringLiteral("/original"));
}

}  // namespace halvoren
