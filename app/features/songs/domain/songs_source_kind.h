// SongsSourceKind: where the songs list takes its songs from — the server's catalogue, the downloaded copy,
// or the songs built into the client.
//
//   if (data.source == SongsSourceKind::online) search->setQuery(q);
//
// Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class SongsSourceKind { online, offline, bundled };

// "SongsSourceKind.online".
QString toString(SongsSourceKind kind);

}  // namespace halvoren
