// AnswerAttachments: the attachments of an answer to a question while the leader writes it: at most ten, each
// uploading, ready (with the server's upload id) or failed, in the order they were added; and when the
// answer may be sent.
//
//   AnswerAttachments a;
//   AddOutcome added = a.add(picks);            // new local ids; overLimit when some picks did not fit
//   a.markReady(localId, 812);                  // or a.markFailed(localId), a.resetForRetry(index)
//   bool ok = a.canSend(text, sending);         // no upload running or failed, and text or a ready file
//
// A plain value; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

inline constexpr int kAnswerAttachmentLimit = 10;

enum class AnswerAttachmentKind { image, video, file };

struct AnswerPick {
  std::optional<QByteArray> bytes;  // none for videos, uploaded from their file
  QString contentType;
  AnswerAttachmentKind kind = AnswerAttachmentKind::file;
  std::optional<QString> name;
  std::optional<QString> path;
  bool operator==(const AnswerPick&) const = default;
};

struct AnswerAttachment {
  AnswerPick pick;
  QString localId;
  std::optional<qint64> mediaUploadId;
  bool failed = false;
  bool isUploading() const { return !mediaUploadId && !failed; }
  bool isReady() const { return mediaUploadId.has_value(); }
  bool operator==(const AnswerAttachment&) const = default;
};

enum class AnswerSendLabel { send, uploading, sending };

class AnswerAttachments {
 public:
  struct AddOutcome {
    QStringList added;       // local ids of the new attachments, in order
    bool overLimit = false;  // some picks (or all) were dropped by the limit
  };

  const QList<AnswerAttachment>& items() const { return items_; }
  int size() const { return int(items_.size()); }
  int freePlaces() const { return kAnswerAttachmentLimit - size(); }
  bool anyUploading() const;
  bool anyFailed() const;
  bool anyReady() const;
  // The server ids of the ready attachments, in list order.
  QList<qint64> readyIds() const;

  AddOutcome add(const QList<AnswerPick>& picks);
  void markReady(const QString& localId, qint64 mediaUploadId);
  void markFailed(const QString& localId);
  // Clears the failure of the attachment at `index`; false when it had not failed.
  bool resetForRetry(int index);
  std::optional<AnswerAttachment> removeAt(int index);

  bool canSend(const QString& text, bool sending) const;
  AnswerSendLabel sendLabel(bool sending) const;

 private:
  AnswerAttachment* find(const QString& localId);
  QList<AnswerAttachment> items_;
};

}  // namespace halvoren
