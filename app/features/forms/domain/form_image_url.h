// Where the images a form carries (its banner, the photos of an option's people) are loaded from.
//
// A reference is an absolute https URL, or a path under the REST base URL. An absolute URL may name any
// host, so only one on the REST or content-delivery host may be fetched with the user's media token;
// plain http is refused unless it names one of those hosts (the local backend serves plain http).
//
//   MediaUrlBases bases{env.apiBaseUrl(), env.cdnBaseUrl()};
//   formBannerUrl(u" /media/b.png "_s, bases);           // REST base + "/media/b.png"
//   formBannerUrl(u"http://cdn.other.org/b.png"_s, bases);  // none: plain http to a foreign host
//   formImageAddress(u"https://img.other.org/p.jpg"_s, bases)->withToken;   // false
//
// Pure; any thread.
#pragma once

#include "app/core/auth/media_urls.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct FormImageAddress {
  QString url;
  // On the REST or content-delivery host: may be fetched with the user's media token and cached.
  bool withToken = false;
  bool operator==(const FormImageAddress&) const = default;
};

std::optional<FormImageAddress> formImageAddress(const std::optional<QString>& raw,
                                                 const MediaUrlBases& bases);

// The loadable address of a banner reference; none for a blank or refused one.
std::optional<QString> formBannerUrl(const std::optional<QString>& raw, const MediaUrlBases& bases);

}  // namespace halvoren
