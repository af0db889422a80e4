#include "app/core/deeplink/halvoren_link.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// anchoredPattern, not ^…$: "$" would also accept a text ending in a decoded line break.
const QRegularExpression& segmentPattern() {
  static const QRegularExpression re(QRegularExpression::anchoredPattern(u"[a-z0-9._-]{3,30}"_s));
  return re;
}
const QRegularExpression& handlePattern() {
  static const QRegularExpression re(QRegularExpression::anchoredPattern(u"[a-z0-9._]{3,30}"_s));
  return re;
}
const QRegularExpression& inviteTokenPattern() {
  static const QRegularExpression re(QRegularExpression::anchoredPattern(u"[A-Za-z0-9_-]{20,64}"_s));
  return re;
}
const QRegularExpression& songSetIdPattern() {
  static const QRegularExpression re(QRegularExpression::anchoredPattern(u"[0-9]{1,19}"_s));
  return re;
}
const QRegularExpression& scanTokenPattern() {
  static const QRegularExpression re(
      QRegularExpression::anchoredPattern(u"[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+"_s));
  return re;
}

bool matches(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// Words that name pages of the public site rather than a handle or a church.
bool isReservedFirstSegment(const QString& segment) {
  static const QStringList reserved = {u"for-churches"_s, u"features"_s, u"security"_s,
                                       u"pricing"_s,      u"support"_s,  u"legal"_s,
                                       u"churches"_s,     u"download"_s, u"404"_s};
  return reserved.contains(segment);
}

// The URL of a product link, or none when the text does not parse or names another scheme or host.
std::optional<QUrl> productUrl(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QUrl url(trimmed);
  if (!url.isValid() || !isHalvorenWebUrl(url)) return std::nullopt;
  return url;
}

// Non-empty path segments, each decoded on its own so that an encoded "/" stays inside its segment.
QStringList pathSegments(const QUrl& url) {
  QStringList segments;
  const QString encoded = url.path(QUrl::FullyEncoded);
  for (const QString& raw : encoded.split(u'/', Qt::SkipEmptyParts)) {
    const QString segment = QUrl::fromPercentEncoding(raw.toUtf8());
    if (!segment.isEmpty()) segments.append(segment);
  }
  return segments;
}

std::optional<HalvorenDeepLink> linkOfSegments(const QStringList& segments) {
  if (segments.size() == 1) {
    const QString& only = segments[0];
    if (isReservedFirstSegment(only) || !matches(segmentPattern(), only)) return std::nullopt;
    return HandleDeepLink{only};
  }
  if (segments.size() == 2) {
    const QString& first = segments[0];
    const QString& second = segments[1];
    if (first == u"i"_s) {
      if (matches(inviteTokenPattern(), second)) return InviteDeepLink{second};
      return std::nullopt;
    }
    if (first == u"invite"_s) {
      if (matches(inviteTokenPattern(), second)) return WorkspaceInviteDeepLink{second};
      return std::nullopt;
    }
    if (second == u"join"_s && matches(segmentPattern(), first)) return JoinDeepLink{first};
    return std::nullopt;
  }
  if (segments.size() == 3 && segments[1] == u"event"_s) {
    const QString& slug = segments[0];
    if (isReservedFirstSegment(slug) || !matches(segmentPattern(), slug) ||
        !matches(segmentPattern(), segments[2]))
      return std::nullopt;
    return PublicEventDeepLink{slug, segments[2]};
  }
  if (segments.size() == 3) {
    const QString& slug = segments[0];
    if (segments[1] != u"sets"_s || isReservedFirstSegment(slug) || !matches(segmentPattern(), slug) ||
        !matches(songSetIdPattern(), segments[2])) {
      return std::nullopt;
    }
    bool ok = false;
    const qint64 setId = segments[2].toLongLong(&ok);  // nineteen digits may overflow: not ok
    if (!ok || setId < 1) return std::nullopt;
    return SongSetDeepLink{slug, setId};
  }
  return std::nullopt;
}

bool isOpeningWrapper(QChar c) { return QStringView(u"([{<\u00AB\"'").contains(c); }
bool isClosingWrapper(QChar c) { return QStringView(u")]}>\u00BB\"',;").contains(c); }

}  // namespace

QString halvorenWebHost() { return u"halvoren.app"_s; }

bool isHalvorenWebUrl(const QUrl& uri) {
  return uri.scheme().toLower() == u"https"_s && uri.host().toLower() == halvorenWebHost();
}

std::optional<QString> parseHalvorenScanToken(const std::optional<QString>& text) {
  const auto url = productUrl(text);
  if (!url) return std::nullopt;
  const QString fragment = url->fragment(QUrl::FullyDecoded);
  if (!fragment.startsWith(u"k="_s)) return std::nullopt;
  const QString token = fragment.mid(2);
  if (!matches(scanTokenPattern(), token)) return std::nullopt;
  return token;
}

std::optional<HalvorenDeepLink> parseHalvorenDeepLink(const std::optional<QString>& text) {
  const auto url = productUrl(text);
  if (!url) return std::nullopt;
  if (auto token = parseHalvorenScanToken(text)) return ScanDeepLink{*token};
  return linkOfSegments(pathSegments(*url));
}

std::optional<QString> parseHalvorenUserLink(const std::optional<QString>& text) {
  const auto url = productUrl(text);
  if (!url) return std::nullopt;
  const QStringList segments = pathSegments(*url);
  if (segments.size() != 1 || !matches(handlePattern(), segments[0])) return std::nullopt;
  return segments[0];
}

std::optional<QString> normalizeHalvorenLinkInput(const QString& input) {
  QString text = input.trimmed();
  while (!text.isEmpty() && isOpeningWrapper(text.front())) text.remove(0, 1);
  while (!text.isEmpty() && isClosingWrapper(text.back())) text.chop(1);
  text = text.trimmed();
  if (text.startsWith(u'@')) text.remove(0, 1);
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : std::as_const(text)) {
    if (c.isSpace()) return std::nullopt;
  }

  bool schemeGiven = false;
  const QString lower = text.toLower();
  if (lower.startsWith(u"https://"_s)) {
    text = text.mid(8);
    schemeGiven = true;
  } else if (lower.startsWith(u"http://"_s)) {
    text = text.mid(7);
    schemeGiven = true;
  } else if (lower.contains(u"://"_s) || lower.startsWith(u"halvoren:"_s)) {
    return std::nullopt;
  }

  const qsizetype slash = text.indexOf(u'/');
  const QString hostCandidate = slash < 0 ? text : text.left(slash);
  QString path = slash < 0 ? QString() : text.mid(slash + 1);
  const QString host = hostCandidate.toLower();
  if (host != halvorenWebHost() && host != u"www."_s + halvorenWebHost()) {
    if (schemeGiven) return std::nullopt;
    path = text;  // a bare handle or "slug/join" names a path on the web host
  }
  if (path.isEmpty()) return std::nullopt;

  qsizetype cut = path.size();
  for (const QChar stop : {u'/', u'?', u'#'}) {
    const qsizetype at = path.indexOf(stop);
    if (at >= 0 && at < cut) cut = at;
  }
  return u"https://"_s + halvorenWebHost() + u'/' + path.left(cut).toLower() + path.mid(cut);
}

QString buildUserShareUrl(const QString& handle) { return u"https://"_s + halvorenWebHost() + u'/' + handle; }

QString buildUserScanUrl(const QString& handle, const QString& scanToken) {
  return buildUserShareUrl(handle) + u"#k="_s + scanToken;
}

QString buildSongSetShareUrl(const QString& slug, qint64 setId) {
  return u"https://"_s + halvorenWebHost() + u'/' + slug + u"/sets/"_s + QString::number(setId);
}

}  // namespace halvoren
