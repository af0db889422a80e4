// What the questions screens need to show an answer's media: QuestionMediaProxy builds the URL of a medium
// ("<REST base>/api/v1/media/question/<id>/<variant>"), questionAttachmentFileName names a file attachment,
// questionTimestampLabel writes a question's or an answer's time ("Mar 5, 14:30"), and QuestionMediaOpener
// is the seam through which an answer opens the gallery or a file (the app fills it with the chat's media
// viewer and file preview).
//
//   const QString url = container.read(questionMediaProxyProvider).original(attachment.mediaUploadId);
//   label->setText(questionTimestampLabel(this, question.createdAt));
//
// Plain values and pure functions; the providers are read on the UI thread.
#pragma once

#include "app/features/questions/domain/my_question.h"

#include "foundation/di/provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class QuestionMediaProxy {
 public:
  explicit QuestionMediaProxy(QString restBaseUrl) : base_(std::move(restBaseUrl)) {}

  QString url(qint64 mediaUploadId, const QString& variant) const;
  QString original(qint64 mediaUploadId) const { return url(mediaUploadId, QStringLiteral("original")); }

 private:
  QString base_;
};

extern const foundation::Provider<QuestionMediaProxy> questionMediaProxyProvider;

// "file-<id>" and, when the MIME type yields one, "." and its extension.
QString questionAttachmentFileName(const QuestionAttachment& attachment);

QString questionTimestampLabel(const QWidget* context, const foundation::DateTime& time);

struct QuestionMediaTarget {
  QString slug;
  qint64 questionId = 0;
  qint64 answerId = 0;
  int galleryIndex = 0;
};

struct QuestionFileTarget {
  QString slug;
  qint64 questionId = 0;
  QuestionAttachment attachment;
};

// Opens the gallery at an answer's medium, or a file attachment in the file preview. Empty by default:
// nothing opens.
struct QuestionMediaOpener {
  std::function<void(QPointer<QWidget> context, QuestionMediaTarget target)> openGallery;
  std::function<void(QPointer<QWidget> context, QuestionFileTarget target)> openFile;
};

extern const foundation::Provider<QuestionMediaOpener> questionMediaOpenerProvider;

}  // namespace halvoren
