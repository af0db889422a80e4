// SubmitIdeaState: the form in which a user suggests an idea or reports a problem — type, title, description
// and up to five photos or videos — with the rules that decide whether it can be sent. IdeaAttachmentDraft is
// one attachment of the form; its local id also names its upload in the upload pipeline.
//
//   SubmitIdeaState s;
//   s.title = u"Dark mode"_s;
//   s.description = u"Please"_s;
//   if (s.canSubmit()) …
//
// Plain values, changed by copies; any thread.
#pragma once

#include "halvoren_api/model/ideas_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class IdeaAttachmentStatus { uploading, done, failed };

struct IdeaAttachmentDraft {
  QString localId;
  bool isVideo = false;
  QString localPath;
  IdeaAttachmentStatus status = IdeaAttachmentStatus::uploading;
  double progress = 0.0;
  std::optional<qint64> mediaUploadId;

  // The path and the kind never change after the attachment is added, so they take no part.
  bool operator==(const IdeaAttachmentDraft& o) const {
    return localId == o.localId && status == o.status && progress == o.progress &&
           mediaUploadId == o.mediaUploadId;
  }
};

struct SubmitIdeaState {
  static constexpr int kTitleMinLength = 3;
  static constexpr int kTitleMaxLength = 120;
  static constexpr int kDescriptionMaxLength = 4000;
  static constexpr int kMaxAttachments = 5;

  api::CreateIdeaRequestTypeEnum type = api::CreateIdeaRequestTypeEnum::IDEA;
  QString title;        // as typed
  QString description;  // as typed
  QList<IdeaAttachmentDraft> attachments;
  bool isSubmitting = false;
  std::optional<QString> titleError;
  std::optional<QString> inlineError;

  // Lengths count UTF-16 code units of the text trimmed at both ends.
  bool titleValid() const;
  bool descriptionValid() const;
  bool hasBlockingUploads() const;
  bool canSubmit() const;
  bool canAddAttachment() const { return attachments.size() < kMaxAttachments; }

  QString toString() const;

  bool operator==(const SubmitIdeaState&) const = default;
};

}  // namespace halvoren
