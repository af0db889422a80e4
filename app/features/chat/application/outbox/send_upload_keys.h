// SendUploadKeys: for each outgoing message (by local id), the upload controller's keys under which its
// files are uploading, so that its bubble can show their mean progress. The outbox registers them before a
// message's uploads start and clears them when its attempt ends.
//
//   keys->registerKeys(localId, {imageKey1, imageKey2});
//   keys->clear(localId);
//
// UI thread only; one for the container (message_outbox_providers.h).
#pragma once

#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

class SendUploadKeys : public foundation::StateNotifier<QHash<QString, QStringList>> {
 public:
  SendUploadKeys() : StateNotifier({}) {}

  void registerKeys(const QString& localId, const QStringList& keys) {
    auto next = state();
    next.insert(localId, keys);
    setState(std::move(next));
  }
  void clear(const QString& localId) {
    if (!state().contains(localId)) return;
    auto next = state();
    next.remove(localId);
    setState(std::move(next));
  }
};

}  // namespace halvoren
