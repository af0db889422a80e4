// The host of a link as the client shows it, wherever it shows one: decoded from its ASCII form (punycode)
// only where the letters cannot pass for those of another address. A label that mixes scripts ("pаypal",
// with a Cyrillic "а"), or one in another script whose letters all imitate Latin ones ("аррӏе", all
// Cyrillic; "αρριε", all Greek), is shown in its ASCII form, which names the address honestly. A label in
// the script of its top-level domain reads as itself ("хор.рф", "ссср.рф").
//
//   shownHostOf(QUrl(u"https://xn--80ak6aa92e.com/"_s));   // "xn--80ak6aa92e.com", not "аррӏе.com"
//   shownHostOf(QUrl(u"https://bücher.de/"_s));            // "bücher.de"
//   shownHostOf(QUrl(u"https://xn--e1afmkfd.xn--p1ai/"_s)); // "пример.рф"
//   shownAddressOf(QUrl(u"https://аррӏе.com/login"_s));    // "https://xn--80ak6aa92e.com/login"
//
// Starts from Qt's IDN rules (which show the ASCII form for a domain whose registry allows no check of its
// own) and asks ICU's spoof checker of each decoded label. Pure; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace halvoren {

// Empty for a URL without a host.
QString shownHostOf(const QUrl& url);

// The whole address as the client shows it: its host as shownHostOf shows it, without the user info, the
// rest as Qt shows it.
QString shownAddressOf(const QUrl& url);

}  // namespace halvoren
