// The one format of the product's public web links: which texts are product links, how typed input becomes
// one, and how the share links the client hands out are built.
//
// All of it is pure: a function of its arguments and of the web host, which is one fixed host for every
// environment (not the environment's web application address). Scheme and host are compared without regard
// to letter case; paths are compared as they stand, so "/Ivan" is no handle link.
//
//   parseHalvorenDeepLink(u"https://halvoren.app/ivan"_s);        // HandleDeepLink{"ivan"}
//   normalizeHalvorenLinkInput(u"(@Ivan),"_s);                     // "https://halvoren.app/ivan"
//   buildSongSetShareUrl(u"grace"_s, 42);                          // "https://halvoren.app/grace/sets/42"
//
// Any thread.
#pragma once

#include "app/core/deeplink/halvoren_deep_link.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

// The product's public web host, lower case.
QString halvorenWebHost();

// The typed link of `text`, or none when it is no product link.
std::optional<HalvorenDeepLink> parseHalvorenDeepLink(const std::optional<QString>& text);
// The scan token of a product link's "#k=" fragment, or none.
std::optional<QString> parseHalvorenScanToken(const std::optional<QString>& text);
// The handle of a one-segment product link (no hyphen allowed; reserved words and the fragment play no part).
std::optional<QString> parseHalvorenUserLink(const std::optional<QString>& text);
// True for an https URL of the web host.
bool isHalvorenWebUrl(const QUrl& uri);
// What a user typed or pasted, as a canonical https link of the web host, or none.
std::optional<QString> normalizeHalvorenLinkInput(const QString& text);

QString buildUserShareUrl(const QString& handle);
QString buildUserScanUrl(const QString& handle, const QString& scanToken);
QString buildSongSetShareUrl(const QString& slug, qint64 setId);

}  // namespace halvoren
