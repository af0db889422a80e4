// SearchChromeBounds: the last reported rectangle (global coordinates) of the open search chrome — the
// overlay field or the home shell's bottom field. The results panel is laid out above it.
//
//   container.read(searchChromeBoundsProvider.notifier())->report(QRect(chrome->mapToGlobal(QPoint()),
//   size));
//
// Keeps the last rectangle after the chrome closes. Kept alive for the container's life; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QRect>

#include <optional>

namespace halvoren {

class SearchChromeBounds : public foundation::StateNotifier<std::optional<QRect>> {
 public:
  SearchChromeBounds() : StateNotifier(std::nullopt) {}
  void report(const QRect& rect) { setState(rect); }
};

extern const foundation::NotifierProvider<SearchChromeBounds> searchChromeBoundsProvider;

}  // namespace halvoren
