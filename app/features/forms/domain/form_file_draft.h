// FormFileDraft: one file attached to a file field while a form is filled, with its upload's state. The
// draft's id is also the upload's local id in the upload pipeline.
//
//   FormFileDraft d{id, u"scan.pdf"_s, 1536, path, FormFileUploadStatus::uploading, 0.0, std::nullopt};
//   FormFileDraft done = d.copyWith(FormFileUploadStatus::done, 1.0, 77);
//
// Two drafts are equal when id, status, progress and media upload id are (name, size and path do not change
// during a draft's life). A value; any thread.
#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

enum class FormFileUploadStatus { uploading, done, failed };

struct FormFileDraft {
  QString id;
  QString name;
  qint64 size = 0;
  QString path;
  FormFileUploadStatus status = FormFileUploadStatus::uploading;
  // Share of the bytes sent, 0 to 1.
  double progress = 0.0;
  std::optional<qint64> mediaUploadId;

  FormFileDraft copyWith(std::optional<FormFileUploadStatus> status,
                         std::optional<double> progress = std::nullopt,
                         std::optional<qint64> mediaUploadId = std::nullopt) const;
  bool operator==(const FormFileDraft& other) const;
};

size_t qHash(const FormFileDraft& draft, size_t seed = 0);

}  // namespace halvoren
