#include "app/features/chat/application/outbox/bubble_upload_progress.h"

#include "app/core/errors/error_description.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_providers.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/application/outbox/video_compression.h"

#include "foundation/async/debug_print.h"

#include <algorithm>

namespace halvoren {

std::optional<double> bubbleUploadProgress(const QString& localId,
                                           const std::optional<QString>& compressingSend,
                                           std::optional<double> videoCompression,
                                           const QHash<QString, QStringList>& sendUploadKeys,
                                           const UploadStateMap& uploads) {
  if (compressingSend == localId) return std::clamp(videoCompression.value_or(0.0), 0.0, 1.0);
  const auto keys = sendUploadKeys.constFind(localId);
  if (keys == sendUploadKeys.cend() || keys->isEmpty()) return std::nullopt;
  double sum = 0.0;
  int counted = 0;
  for (const QString& key : *keys) {
    const auto upload = uploads.constFind(key);
    if (upload == uploads.cend()) {
      ++counted;  // not started yet
      continue;
    }
    if (upload->status != UploadStatus::uploading && upload->status != UploadStatus::processing) continue;
    sum += std::clamp(upload->progress, 0.0, 1.0);
    ++counted;
  }
  if (counted == 0) return std::nullopt;
  return sum / counted;
}

BubbleUploadProgress::BubbleUploadProgress(foundation::Ref& ref, const QString& localId)
    : StateNotifier(std::nullopt), localId_(localId) {
  auto compressing = ref.read(compressingSendProvider);
  auto compression = ref.read(videoCompressionProvider);
  auto keys = ref.read(sendUploadKeysProvider);
  std::shared_ptr<UploadController> uploads;
  try {
    uploads = ref.read(uploadControllerProvider);
  } catch (...) {
    // Without an upload controller nothing uploads: only the video preparation shows.
    foundation::debugPrint(QStringLiteral("[Chat] upload progress unavailable: ") +
                           describeError(std::current_exception()));
  }
  const QString id = localId;
  compute_ = [id, compressing, compression, keys, uploads] {
    static const UploadStateMap kNone;
    return bubbleUploadProgress(id, compressing->state(), compression->state(), keys->state(),
                                uploads ? uploads->state() : kNone);
  };
  const auto changed = [this](const auto&, const auto&) { recompute(); };
  subscriptions_.push_back(compressing->addListener(changed));
  subscriptions_.push_back(compression->addListener(changed));
  subscriptions_.push_back(keys->addListener(changed));
  if (uploads) subscriptions_.push_back(uploads->addListener(changed));
  recompute();
}

void BubbleUploadProgress::onDispose() { subscriptions_.clear(); }

void BubbleUploadProgress::recompute() {
  if (mounted()) setState(compute_());
}

const foundation::NotifierFamily<BubbleUploadProgress, QString> bubbleUploadProgressProvider =
    foundation::NotifierFamily<BubbleUploadProgress, QString>::autoDispose(
        QStringLiteral("bubbleUploadProgressProvider"));

}  // namespace halvoren
