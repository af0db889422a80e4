// The host of a link as the client shows it, wherever it shows one: decoded from its ASCII form (punycode)
// only where the letters cannot pass for those of another address. A label that mixes scripts ("pаypal",
// with a Cyrillic "а"), or one in another script whose letters all imitate Latin ones ("аррӏе", all
// Cyrillic; "αρριε", all Greek), or a Latin one with a letter that passes for a plain one ("gooɡle", with
// U+0261), is shown in its ASCII form, which names the address honestly. So is a label with anything but
// letters, marks, decimal digits and "-" ("paypal.com∕signin", with U+2215 for the slash), a sign that passes
// for a colon, a slash or a dot, a mark drawn on its letter that has no precomposed form with it and may hide
// in it ("wiki" U+0307 "pedia", "l" U+031B "inkedin"; so the words of Thai or Hindi that write such marks
// too), a small capital ("ᴀᴘᴘʟᴇ") or a letter that passes for two ("ꜳ"). Accented letters, one character
// each in the form Qt decodes, read as themselves ("bücher.de", "façade.fr", "ёлка.рф", "ελλάδα.ελ"), and a
// label in the script of its top-level domain reads as itself ("хор.рф"). Direction controls, which would turn what follows them around, are replaced wherever they may
// stand (an IPv6 zone id, the path, the query); what draws nothing (U+200B) or ends the line (U+2028, a
// control) stays in its encoded form there and in the host ("%E2%80%8B").
//
//   shownHostOf(QUrl(u"https://xn--80ak6aa92e.com/"_s));   // "xn--80ak6aa92e.com", not "аррӏе.com"
//   shownHostOf(QUrl(u"https://bücher.de/"_s));            // "bücher.de"
//   shownHostOf(QUrl(u"https://xn--e1afmkfd.xn--p1ai/"_s)); // "пример.рф"
//   shownAddressOf(QUrl(u"https://аррӏе.com/login"_s));    // "https://xn--80ak6aa92e.com/login"
//   shownAddressOf(QUrl(u"https://[::1]:8080/"_s));        // "https://[::1]:8080/"
//   shownAddressOf(QUrl(u"https://example.com/%E2%80%AEfdp.exe"_s));  // "https://example.com/_fdp.exe"
//   shownAddressOf(QUrl(u"https://example.com/a%E2%80%A8b"_s));       // "https://example.com/a%E2%80%A8b"
//
// Decodes the labels of every top-level domain (Qt's own list of registries leaves out some, ".fr" among
// them) and asks ICU's spoof checker of each decoded label. tools/fuzz/shown_host_fuzzer.cpp holds both
// functions to these rules over any input (scripts/fuzz shown_host). Pure; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace halvoren {

// Empty for a URL without a host.
QString shownHostOf(const QUrl& url);

// The whole address as the client shows it: its host as shownHostOf shows it (an IPv6 or a future address
// in brackets), without the user info, the rest as Qt shows it with its direction controls replaced and what
// would not show as itself encoded.
QString shownAddressOf(const QUrl& url);

}  // namespace halvoren
