#include "app/features/forms/domain/form_file_draft.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

FormFileDraft FormFileDraft::copyWith(std::optional<FormFileUploadStatus> newStatus,
                                      std::optional<double> newProgress,
                                      std::optional<qint64> newMediaUploadId) const {
  FormFileDraft copy = *this;
  if (newStatus) copy.status = *newStatus;
  if (newProgress) copy.progress = *newProgress;
  if (newMediaUploadId) copy.mediaUploadId = newMediaUploadId;
  return copy;
}

bool FormFileDraft::operator==(const FormFileDraft& other) const {
  return id == other.id && status == other.status && progress == other.progress &&
         mediaUploadId == other.mediaUploadId;
}

size_t qHash(const FormFileDraft& draft, size_t seed) {
  return qHashMulti(seed, draft.id, static_cast<int>(draft.status), draft.progress,
                    draft.mediaUploadId.has_value(), draft.mediaUploadId.value_or(0));
}

}  // namespace halvoren
