// Which URLs a transport sends at all: http and https only, with a host, and no path with a "." or ".."
// segment.
//
// Addresses come from the wire (media and picture URLs) and paths from server text; Qt's own handling is
// no guard to rely on: QUrl decodes "%2E" to "." and Qt's HTTP stack resolves dot segments, so a segment
// built as "%2E%2E" would still make the request name the parent path. Both transports refuse such a URL
// before anything is sent.
//
//   if (const QString why = refusedTransportUrl(request.url); !why.isEmpty()) throw TransportError(…, why);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace halvoren::foundation {

// Why `url` may not be sent (its query and user info left out of the text); empty when it may.
QString refusedTransportUrl(const QUrl& url);

}  // namespace halvoren::foundation
