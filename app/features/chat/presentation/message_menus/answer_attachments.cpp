#include "app/features/chat/presentation/message_menus/answer_attachments.h"

#include <QtCore/QUuid>

#include <algorithm>

namespace halvoren {

bool AnswerAttachments::anyUploading() const {
  return std::any_of(items_.begin(), items_.end(), [](const AnswerAttachment& a) { return a.isUploading(); });
}

bool AnswerAttachments::anyFailed() const {
  return std::any_of(items_.begin(), items_.end(), [](const AnswerAttachment& a) { return a.failed; });
}

bool AnswerAttachments::anyReady() const {
  return std::any_of(items_.begin(), items_.end(), [](const AnswerAttachment& a) { return a.isReady(); });
}

QList<qint64> AnswerAttachments::readyIds() const {
  QList<qint64> ids;
  for (const AnswerAttachment& a : items_)
    if (a.mediaUploadId) ids.append(*a.mediaUploadId);
  return ids;
}

AnswerAttachments::AddOutcome AnswerAttachments::add(const QList<AnswerPick>& picks) {
  AddOutcome out;
  const int fit = std::max(0, freePlaces());
  out.overLimit = picks.size() > fit;
  for (int i = 0; i < std::min(int(picks.size()), fit); ++i) {
    AnswerAttachment a;
    a.pick = picks[i];
    a.localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    items_.append(a);
    out.added.append(a.localId);
  }
  return out;
}

AnswerAttachment* AnswerAttachments::find(const QString& localId) {
  for (AnswerAttachment& a : items_)
    if (a.localId == localId) return &a;
  return nullptr;
}

void AnswerAttachments::markReady(const QString& localId, qint64 mediaUploadId) {
  if (AnswerAttachment* a = find(localId)) {
    a->mediaUploadId = mediaUploadId;
    a->failed = false;
  }
}

void AnswerAttachments::markFailed(const QString& localId) {
  if (AnswerAttachment* a = find(localId)) {
    if (!a->mediaUploadId) a->failed = true;
  }
}

bool AnswerAttachments::resetForRetry(int index) {
  if (index < 0 || index >= size() || !items_[index].failed) return false;
  items_[index].failed = false;
  items_[index].mediaUploadId.reset();
  return true;
}

std::optional<AnswerAttachment> AnswerAttachments::removeAt(int index) {
  if (index < 0 || index >= size()) return std::nullopt;
  return items_.takeAt(index);
}

bool AnswerAttachments::canSend(const QString& text, bool sending) const {
  if (sending || anyUploading() || anyFailed()) return false;
  return !text.trimmed().isEmpty() || anyReady();
}

AnswerSendLabel AnswerAttachments::sendLabel(bool sending) const {
  if (sending) return AnswerSendLabel::sending;
  if (anyUploading()) return AnswerSendLabel::uploading;
  return AnswerSendLabel::send;
}

}  // namespace halvoren
