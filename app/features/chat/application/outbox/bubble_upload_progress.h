// BubbleUploadProgress: how far the files of one outgoing message have gone, for the progress ring of its
// bubble: while the message's video is being prepared, the compression fraction (0 while none is reported);
// otherwise the mean progress of the message's uploads that are still running (an upload the controller does
// not list yet counts as 0; finished, failed and cancelled ones drop out); none when nothing is in flight.
//
//   scope_.watch(bubbleUploadProgressProvider(bubble.localId), [this](std::optional<double> p) { … });
//
// bubbleUploadProgress is the rule itself, on plain values. The notifier follows the send's upload keys, the
// video preparation and the upload controller's states, recomputing on each change; one member per local id,
// disposed with the last bubble that watches it. UI thread only.
#pragma once

#include "app/core/uploads/upload_state.h"

#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace halvoren {

std::optional<double> bubbleUploadProgress(const QString& localId,
                                           const std::optional<QString>& compressingSend,
                                           std::optional<double> videoCompression,
                                           const QHash<QString, QStringList>& sendUploadKeys,
                                           const UploadStateMap& uploads);

class BubbleUploadProgress : public foundation::StateNotifier<std::optional<double>> {
 public:
  BubbleUploadProgress(foundation::Ref& ref, const QString& localId);

 protected:
  void onDispose() override;

 private:
  void recompute();

  QString localId_;
  std::function<std::optional<double>()> compute_;
  std::vector<foundation::Subscription> subscriptions_;
};

extern const foundation::NotifierFamily<BubbleUploadProgress, QString> bubbleUploadProgressProvider;

}  // namespace halvoren
