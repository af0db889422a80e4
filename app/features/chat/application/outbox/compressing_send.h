// CompressingSend: the local id of the outgoing message whose video is being prepared, for the progress of
// its bubble (with VideoCompression).
//
//   compressing->setState(localId);  … co_await video->prepare(path); …  compressing->end(localId);
//
// UI thread only; one for the container (message_outbox_providers.h).
#pragma once

#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class CompressingSend : public foundation::StateNotifier<std::optional<QString>> {
 public:
  CompressingSend() : StateNotifier(std::nullopt) {}
  // Clears the state only while it still names this send.
  void end(const QString& localId) {
    if (state() == localId) setState(std::nullopt);
  }
};

}  // namespace halvoren
