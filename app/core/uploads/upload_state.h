// UploadState: where one upload of the UploadController stands, kept in the controller's state map under
// the caller's local id. UploadStatus: uploading (init, transfer and confirm), processing (an avatar that is
// confirmed but not yet on the profile), then done, failed or cancelled.
//
//   const UploadState* s = map.contains(key) ? &map[key] : nullptr;
//   if (s && s->status == UploadStatus::uploading) bar->setValue(s->progress);
//
// Plain values; any thread.
#pragma once

#include "halvoren_api/model/uploads_models.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class UploadStatus { uploading, processing, done, failed, cancelled };

struct UploadState {
  QString localId;
  std::optional<qint64> mediaUploadId;  // once the init reply has arrived
  api::MediaUploadKind kind = api::MediaUploadKind::CHAT_FILE;
  UploadStatus status = UploadStatus::uploading;
  double progress = 0.0;  // of the current transfer attempt
  std::optional<QString> error;
  int attempt = 0;  // the transfer attempt, from 0

  bool isFinished() const {
    return status == UploadStatus::done || status == UploadStatus::failed ||
           status == UploadStatus::cancelled;
  }
  bool operator==(const UploadState&) const = default;
};

using UploadStateMap = QHash<QString, UploadState>;

}  // namespace halvoren
