#include "app/features/ideas/domain/submit_idea_state.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString optionalText(const std::optional<QString>& text) { return text ? *text : u"null"_s; }

QString statusWord(IdeaAttachmentStatus status) {
  switch (status) {
    case IdeaAttachmentStatus::uploading:
      return u"uploading"_s;
    case IdeaAttachmentStatus::done:
      return u"done"_s;
    case IdeaAttachmentStatus::failed:
      return u"failed"_s;
  }
  return {};
}

QString attachmentText(const IdeaAttachmentDraft& a) {
  return u"IdeaAttachmentDraft(localId: %1, isVideo: %2, status: %3, progress: %4, mediaUploadId: %5)"_s.arg(
      a.localId, a.isVideo ? u"true"_s : u"false"_s, statusWord(a.status), QString::number(a.progress),
      a.mediaUploadId ? QString::number(*a.mediaUploadId) : u"null"_s);
}

}  // namespace

bool SubmitIdeaState::titleValid() const {
  const qsizetype n = title.trimmed().size();
  return n >= kTitleMinLength && n <= kTitleMaxLength;
}

bool SubmitIdeaState::descriptionValid() const {
  const qsizetype n = description.trimmed().size();
  return n >= 1 && n <= kDescriptionMaxLength;
}

bool SubmitIdeaState::hasBlockingUploads() const {
  return std::any_of(attachments.begin(), attachments.end(),
                     [](const IdeaAttachmentDraft& a) { return a.status != IdeaAttachmentStatus::done; });
}

bool SubmitIdeaState::canSubmit() const {
  return !isSubmitting && titleValid() && descriptionValid() && !hasBlockingUploads();
}

QString SubmitIdeaState::toString() const {
  QStringList parts;
  for (const IdeaAttachmentDraft& a : attachments) parts.append(attachmentText(a));
  return u"SubmitIdeaState(type: %1, title: %2, description: %3, attachments: [%4], isSubmitting: %5, "
         u"titleError: %6, inlineError: %7)"_s.arg(api::toWire(type), title, description, parts.join(u", "_s),
                                                   isSubmitting ? u"true"_s : u"false"_s,
                                                   optionalText(titleError), optionalText(inlineError));
}

}  // namespace halvoren
