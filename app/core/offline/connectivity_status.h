// ConnectivityStatus: how reachable the server is, as retry loops, outboxes and screens see it.
//
//   if (ref.watch(connectivityControllerProvider) == ConnectivityStatus::online) enableSend();
//
// offline: no network interface reports a connection. connecting: an interface is up but the realtime
// socket is not connected (connecting, dropped, or nobody signed in). online: an interface is up and the
// realtime socket is connected. A value type.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class ConnectivityStatus { offline, connecting, online };

QString toString(ConnectivityStatus status);

}  // namespace halvoren
