// Percent-encoding for the parts of a request URL and for form bodies.
//
// REST operations build their paths with encodePathSegment, so that user or server text stays inside its own
// segment whatever it holds; the HTTP client form-encodes query strings and form bodies.
//
//   path = u"/api/v1/workspaces/"_s + encodePathSegment(slug) + u"/members"_s;   // "a/b" -> "a%2Fb"
//
// Every character outside the RFC 3986 unreserved set (letters, digits, "-", ".", "_", "~") is written as "%"
// and two upper-case hexadecimal digits per UTF-8 byte. Pure functions; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace halvoren::foundation {

// One path segment: "/", "?", "#" and "%" are escaped too, so the text cannot leave its segment, and a text
// that is "." or ".." is written "%2E" or "%2E%2E". QUrl reads those escapes back as dots, so the transports
// refuse a path with a dot segment (transport_url_rule.h) rather than let it name another path.
QString encodePathSegment(const QString& text);

// Percent-encoding of every byte outside the unreserved set; a space becomes "%20".
QByteArray percentEncode(const QString& text);

// A key or value of a query string or of an application/x-www-form-urlencoded body: a space becomes "+" and
// a "+" of the text "%2B", as servers read both.
QByteArray formEncode(const QString& text);

}  // namespace halvoren::foundation
