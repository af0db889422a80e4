// QuestionAnswerAttachments: the attachments of one answer: its images in a grid (one image large, several
// small), one tile per video and one row per file or deleted attachment. Tapping a grid image or a video
// opens the gallery at that medium's place among the answer's media; tapping a file opens it.
//
//   layout->addWidget(new QuestionAnswerAttachments(container, slug, questionId, answer, this));
//
// Keys: "question-answer-media-grid", "question-attachment-" + id + "-video", "question-attachment-" + id +
// "-deleted", "question-attachment-" + id. Images load through the media cache. UI thread only.
#pragma once

#include "app/features/questions/domain/my_question.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class QuestionMediaProxy;

// One image of the grid: what it loads and where the gallery opens.
struct QuestionGridImage {
  qint64 mediaUploadId = 0;
  QString url;
  QString cacheKey;
  bool hasThumbnail = false;
  int galleryIndex = 0;
  bool operator==(const QuestionGridImage&) const = default;
};

// The grid of an answer: "thumb-1280" and ":preview" for a single image, "thumb-240" and ":grid" otherwise.
QList<QuestionGridImage> questionGridImages(const QuestionAnswer& answer, const QuestionMediaProxy& proxy);

class QuestionAnswerAttachments : public QWidget {
  Q_OBJECT

 public:
  QuestionAnswerAttachments(foundation::ProviderContainer& container, QString slug, qint64 questionId,
                            QuestionAnswer answer, QWidget* parent = nullptr);
  ~QuestionAnswerAttachments() override;

 private:
  // The pictures in rows of one, two or three; none without pictures.
  QWidget* buildImageGrid();
  // A file the answer carries: its name, size and type; a tap opens it.
  QWidget* buildFileRow(const QuestionAttachment& attachment);
  void openGallery(int galleryIndex);
  void openFile(const QuestionAttachment& attachment);

  foundation::ProviderContainer& container_;
  foundation::Lifetime lifetime_;
  QString slug_;
  qint64 questionId_;
  QuestionAnswer answer_;
};

}  // namespace halvoren
