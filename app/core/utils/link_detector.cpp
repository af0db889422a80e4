#include "app/core/utils/link_detector.h"

#include <QtCore/QUrl>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace halvoren {
namespace {

// The listed top-level domains of bare domain names, lower case.
const char16_t* const kTopLevelDomains[] = {
    u"ru",    u"рф",    u"su",      u"com",    u"org",    u"net",    u"int",    u"edu",    u"gov",  u"mil",
    u"info",  u"biz",   u"name",    u"pro",    u"io",     u"me",     u"tv",     u"cc",     u"co",   u"app",
    u"dev",   u"live",  u"life",    u"link",   u"page",   u"site",   u"online", u"store",  u"shop", u"blog",
    u"news",  u"media", u"church",  u"faith",  u"bible",  u"team",   u"group",  u"club",   u"zone", u"world",
    u"space", u"cloud", u"digital", u"studio", u"agency", u"center", u"video",  u"photo",  u"chat", u"one",
    u"top",   u"xyz",   u"art",     u"tech",   u"help",   u"email",  u"wiki",   u"expert", u"fm",   u"am",
    u"by",    u"kz",    u"ua",      u"ge",     u"md",     u"uz",     u"kg",     u"tj",     u"az",   u"lv",
    u"lt",    u"ee",    u"pl",      u"cz",     u"de",     u"fr",     u"uk",     u"us",     u"es",   u"it",
    u"nl",    u"be",    u"ch",      u"at",     u"se",     u"no",     u"fi",     u"dk",     u"ie",   u"pt",
    u"gr",    u"tr",    u"il",      u"ae",     u"in",     u"cn",     u"jp",     u"kr",     u"hk",   u"sg",
    u"au",    u"nz",    u"ca",      u"br",     u"mx",     u"ly",     u"gl",     u"sh",     u"to",   u"ws",
    u"gg",    u"vc",    u"so",      u"st",     u"is",     u"ai",
};

// Longer than every listed top-level domain: such a label is not one, whatever its letters.
constexpr int kLongestTopLevelDomain = 7;

const std::unordered_set<std::u16string_view>& topLevelDomains() {
  static const std::unordered_set<std::u16string_view> set(std::begin(kTopLevelDomains),
                                                           std::end(kTopLevelDomains));
  return set;
}

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isCyrillic(char16_t c) { return c >= 0x0400 && c <= 0x04FF; }
// A character of a domain label: Latin or Cyrillic letter, digit or "-".
bool isLabel(char16_t c) { return isAsciiLetter(c) || isDigit(c) || isCyrillic(c) || c == u'-'; }
bool isLocalPart(char16_t c) {
  return isAsciiLetter(c) || isDigit(c) || c == u'.' || c == u'_' || c == u'+' || c == u'%' || c == u'-';
}
// White space as ECMAScript's \s sees it.
bool isSpace(char16_t c) {
  return c == u'\t' || c == u'\n' || c == 0x0B || c == u'\f' || c == u'\r' || c == u' ' || c == 0x00A0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}
bool isExcluded(char16_t c) {
  return isSpace(c) || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c == u'«' || c == u'»' ||
         c == u'“' || c == u'”' || c == u'„';
}

class Matcher {
 public:
  explicit Matcher(const QString& text) : s_(text), n_(static_cast<int>(text.size())) {
    // End of the run of non-excluded characters starting at each index, computed once so that every
    // attempt below is linear overall.
    freeRunEnd_.assign(n_ + 1, n_);
    for (int i = n_ - 1; i >= 0; --i) freeRunEnd_[i] = isExcluded(at(i)) ? i : freeRunEnd_[i + 1];
  }

  // How many characters the matcher has looked at so far.
  qsizetype reads() const { return reads_; }

  // The end of a match starting at `pos`, or -1.
  int matchAt(int pos) const {
    if (int end = scheme(pos); end >= 0) return end;
    if (int end = email(pos); end >= 0) return end;
    return domain(pos);
  }

 private:
  char16_t at(int i) const {
    ++reads_;
    return s_.at(i).unicode();
  }
  char16_t before(int pos) const { return pos > 0 ? at(pos - 1) : 0; }

  bool startsWithIgnoreCase(int pos, QLatin1StringView prefix) const {
    reads_ += prefix.size();
    return QStringView(s_).mid(pos).startsWith(prefix, Qt::CaseInsensitive);
  }

  int scheme(int pos) const {
    int after = -1;
    if (startsWithIgnoreCase(pos, QLatin1StringView("https://"))) {
      after = pos + 8;
    } else if (startsWithIgnoreCase(pos, QLatin1StringView("http://"))) {
      after = pos + 7;
    }
    if (after < 0 || after >= n_ || freeRunEnd_[after] == after) return -1;
    return freeRunEnd_[after];
  }

  int email(int pos) const {
    const char16_t prev = before(pos);
    if (isLabel(prev) || prev == u'.' || prev == u'_' || prev == u'+' || prev == u'%') return -1;
    int i = pos;
    while (i < n_ && isLocalPart(at(i))) ++i;
    if (i == pos || i >= n_ || at(i) != u'@') return -1;
    // The domain must end where the run of label characters and dots ends: the pattern may not be followed
    // by either, so no shorter end can match.
    const int domainStart = i + 1;
    int end = domainStart;
    while (end < n_ && (isLabel(at(end)) || at(end) == u'.')) ++end;
    int labels = 0;
    int labelStart = domainStart;
    for (int k = domainStart; k <= end; ++k) {
      if (k == end || at(k) == u'.') {
        if (k == labelStart) return -1;  // empty label
        ++labels;
        labelStart = k + 1;
      }
    }
    if (labels < 2) return -1;
    int tldStart = end;
    while (tldStart > domainStart && at(tldStart - 1) != u'.') --tldStart;
    if (end - tldStart < 2) return -1;
    for (int k = tldStart; k < end; ++k) {
      if (!isAsciiLetter(at(k)) && !isCyrillic(at(k))) return -1;
    }
    return end;
  }

  // Labels from `pos`: each a non-empty run of label characters, joined by single dots. The buffer is the
  // matcher's own, kept between attempts: most words are tried as a domain, and each would allocate.
  const std::vector<std::pair<int, int>>& labelsFrom(int pos) const {
    std::vector<std::pair<int, int>>& labels = labels_;
    labels.clear();
    int i = pos;
    while (true) {
      const int start = i;
      while (i < n_ && isLabel(at(i))) ++i;
      if (i == start) break;
      labels.emplace_back(start, i);
      if (i < n_ && at(i) == u'.' && i + 1 < n_ && isLabel(at(i + 1))) {
        ++i;
      } else {
        break;
      }
    }
    return labels;
  }

  bool isTopLevelDomain(int start, int end) const {
    if (end - start > kLongestTopLevelDomain) return false;
    // Label characters are Latin and Cyrillic letters, digits and "-": lowered one by one as the whole
    // string would be.
    char16_t lower[kLongestTopLevelDomain];
    for (int k = start; k < end; ++k) lower[k - start] = QChar::toLower(at(k));
    return topLevelDomains().contains(std::u16string_view(lower, end - start));
  }

  int domain(int pos) const {
    const char16_t prev = before(pos);
    if (isLabel(prev) || prev == u'@' || prev == u'.' || prev == u'_' || prev == u'/') return -1;
    int end = -1;
    if (startsWithIgnoreCase(pos, QLatin1StringView("www."))) {
      const auto& labels = labelsFrom(pos + 4);
      if (labels.size() >= 2) end = labels.back().second;
    }
    if (end < 0) {
      const auto& labels = labelsFrom(pos);
      // The pattern prefers the most labels before the top-level domain.
      for (int k = static_cast<int>(labels.size()) - 1; k >= 1; --k) {
        if (isTopLevelDomain(labels[k].first, labels[k].second)) {
          end = labels[k].second;
          break;
        }
      }
    }
    if (end < 0) return -1;
    if (end < n_ && at(end) == u':') {
      int d = end + 1;
      while (d < n_ && d - (end + 1) < 5 && isDigit(at(d))) ++d;
      if (d - (end + 1) >= 2) end = d;
    }
    if (end < n_ && (at(end) == u'/' || at(end) == u'?' || at(end) == u'#')) end = freeRunEnd_[end + 1];
    return end;
  }

  const QString& s_;
  int n_;
  std::vector<int> freeRunEnd_;
  mutable std::vector<std::pair<int, int>> labels_;
  mutable qsizetype reads_ = 0;
};

bool isTrailing(char16_t c) {
  switch (c) {
    case u'.':
    case u',':
    case u'!':
    case u'?':
    case u';':
    case u':':
    case u'…':
    case u'"':
    case u'\'':
    case u'«':
    case u'»':
    case u'“':
    case u'”':
    case u'„':
    case u'*':
      return true;
    default:
      return false;
  }
}

// The length of `text` once trailing punctuation, and closing brackets left unbalanced, are dropped. The
// characters looked at are counted in `visited`.
qsizetype trimmedLength(QStringView text, qsizetype& visited) {
  // Bracket counts are kept up to date while trimming, so a long run of brackets costs linear time.
  const char16_t pairs[4][2] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}};
  int openers[4] = {};
  int closers[4] = {};
  visited += text.size();
  for (QChar c : text) {
    for (int k = 0; k < 4; ++k) {
      openers[k] += c == pairs[k][0];
      closers[k] += c == pairs[k][1];
    }
  }
  qsizetype length = text.size();
  while (length > 0) {
    ++visited;
    const char16_t last = text[length - 1].unicode();
    if (isTrailing(last)) {
      --length;
      continue;
    }
    int k = 0;
    while (k < 4 && pairs[k][1] != last) ++k;
    if (k == 4 || openers[k] >= closers[k]) break;
    --closers[k];
    --length;
  }
  return length;
}

// "http://" or "https://" in any case of its ASCII letters: the prefix length, or 0. No other character
// lowers to one of these letters, so this is what lowering the text first would find.
qsizetype httpPrefixLength(QStringView text) {
  const auto matches = [&](std::u16string_view prefix) {
    if (text.size() < qsizetype(prefix.size())) return false;
    for (size_t k = 0; k < prefix.size(); ++k) {
      const char16_t c = text[qsizetype(k)].unicode();
      if ((c < 0x80 && isAsciiLetter(c) ? char16_t(c | 0x20) : c) != prefix[k]) return false;
    }
    return true;
  };
  if (matches(u"http://")) return 7;
  if (matches(u"https://")) return 8;
  return 0;
}

// Whether the host from `start` (up to "/", "?", "#" or the end) is an ASCII name that a URL parser takes
// as it is: dot-separated labels of 1 to 63 letters, digits and "-", none at either end of a label, no
// "xn--" label, the last one not starting with a digit (which may be an address). Anything else (a port, a
// user, an address, a trailing dot, other scripts) is left to the parser.
bool isPlainAsciiHost(QStringView url, qsizetype start) {
  constexpr qsizetype kLongestLabel = 63;
  constexpr qsizetype kLongestHost = 253;
  qsizetype labelStart = start;
  qsizetype i = start;
  const auto labelIsPlain = [&](qsizetype end) {
    const qsizetype length = end - labelStart;
    if (length < 1 || length > kLongestLabel) return false;
    if (url[labelStart] == u'-' || url[end - 1] == u'-') return false;
    if (length >= 4 && (url[labelStart].unicode() | 0x20) == u'x' &&
        (url[labelStart + 1].unicode() | 0x20) == u'n' && url[labelStart + 2] == u'-' &&
        url[labelStart + 3] == u'-')
      return false;
    return true;
  };
  for (; i < url.size(); ++i) {
    const char16_t c = url[i].unicode();
    if (c == u'/' || c == u'?' || c == u'#') break;
    if (c == u'.') {
      if (!labelIsPlain(i)) return false;
      labelStart = i + 1;
    } else if (!isAsciiLetter(c) && !isDigit(c) && c != u'-') {
      return false;
    }
  }
  if (i - start > kLongestHost || !labelIsPlain(i)) return false;
  return !isDigit(url[labelStart].unicode());
}

QString prefixed(QLatin1StringView prefix, QStringView text) {
  QString joined;
  joined.reserve(prefix.size() + text.size());
  joined.append(prefix);
  joined.append(text);
  return joined;
}

}  // namespace

std::optional<QString> linkUrlOf(QStringView text) {
  QString candidate;
  qsizetype hostStart = httpPrefixLength(text);
  if (hostStart > 0) {
    candidate = text.toString();
  } else if (text.contains(u'@') && !text.contains(u'/')) {
    return prefixed(QLatin1StringView("mailto:"), text);
  } else {
    candidate = prefixed(QLatin1StringView("https://"), text);
    hostStart = 8;
  }
  // Most links name their host plainly, and parsing a URL costs more than the rest of finding it.
  if (isPlainAsciiHost(candidate, hostStart)) return candidate;
  const QUrl url(candidate);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return candidate;
}

QString DetectedLink::toString() const {
  return QStringLiteral("DetectedLink(%1-%2, %3 -> %4)").arg(start).arg(end).arg(text, url);
}

QList<DetectedLink> detectLinks(const QString& text, LinkScanCost* cost) {
  QList<DetectedLink> links;
  if (text.isEmpty()) return links;
  qsizetype trimmed = 0;
  const Matcher matcher(text);
  const int n = static_cast<int>(text.size());
  int pos = 0;
  while (pos < n) {
    const int end = matcher.matchAt(pos);
    if (end <= pos) {
      ++pos;
      continue;
    }
    const QStringView kept =
        QStringView(text).mid(pos, trimmedLength(QStringView(text).mid(pos, end - pos), trimmed));
    if (!kept.isEmpty()) {
      if (auto url = linkUrlOf(kept)) {
        // An address given in full is its own display text: one string for both.
        QString shown = *url == kept ? *url : kept.toString();
        links.append({pos, pos + static_cast<int>(kept.size()), std::move(shown), std::move(*url)});
      }
    }
    pos = end;
  }
  if (cost) cost->visited += matcher.reads() + trimmed;
  return links;
}

}  // namespace halvoren
