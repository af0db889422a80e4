// CentrifugoConnectionState: the realtime socket's state as the rest of the client sees it.
//
// Read through centrifugoConnectionStateProvider (realtime_providers.h) as an AsyncValue (loading until its
// first value):
//
//   ref.listen(centrifugoConnectionStateProvider, [](const auto&, const
//   AsyncValue<CentrifugoConnectionState>& v) {
//     if (v.hasValue() && *v.value() == CentrifugoConnectionState::connected) …;
//   });
//
// A value type.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class CentrifugoConnectionState { disconnected, connecting, connected };

QString toString(CentrifugoConnectionState state);

}  // namespace halvoren
