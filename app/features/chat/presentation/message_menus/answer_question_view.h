// AnswerQuestionView: the sheet in which a leader answers a question from the church's page: the question,
// the answer field (at most 4096 characters), up to ten attachments uploaded while the leader writes, and
// "Send the answer", enabled only when nothing uploads or failed and there is text or a ready attachment.
//
//   AnswerQuestionServices services{.pick = …, .upload = …, .cancelUpload = …, .answer = …};
//   auto* view = new AnswerQuestionView(questionId, questionText, services, this);
//   std::optional<AnswerQuestionResult> r = co_await showAnswerQuestionSheet(this, container, args,
//   services);
//
// Each attachment keeps one tile while it is listed: typing only updates the button, and an upload's end only
// repaints its tile. A photo's thumbnail is decoded once, off the UI thread, by the services' thumbnail decoder.
//
// Keys: "answer-question-field", "answer-question-attachments", "answer-question-attach",
// "answer-question-submit", "answer-attachment-retry-" + position, "answer-attachment-remove-" + position.
// Closing the sheet before the answer was accepted cancels the uploads still running. UI thread only.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/features/chat/presentation/message_menus/answer_attachments.h"

#include "foundation/async/error.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace halvoren {

class BoxedTextField;
class KitLabel;
class IconTextButton;
class PrimaryButton;
class TextEditingController;

struct AnswerQuestionResult {
  qint64 answersCount = 0;
  QString status;
  // False when the server took the answer but its reply could not be read: the counts above are not known.
  bool replyRead = true;
  bool operator==(const AnswerQuestionResult&) const = default;
};

// How the questions service refuses an answer.
class AnswerRefusedError : public Error {
 public:
  // noConnection: no reply came; other: the server's message, if any.
  enum class Reason { notParticipant, questionNotFound, noConnection, other };
  AnswerRefusedError(Reason reason, QString message = {}) : Error(std::move(message)), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

struct AnswerQuestionServices {
  // The picks for at most `freePlaces` attachments (possibly none); a throw is an attach failure.
  std::function<QCoro::Task<QList<AnswerPick>>(QPointer<QWidget> context, int freePlaces)> pick;
  // The server's media upload id of one pick, uploaded under `localId`.
  std::function<QCoro::Task<qint64>(AnswerPick pick, QString localId)> upload;
  std::function<void(const QString& localId)> cancelUpload;
  // What the clipboard holds for a paste (none: the field pastes text), and a pasted picture written to a
  // temporary file (its path). Without them pasting adds nothing.
  std::function<QCoro::Task<std::optional<ClipboardMedia>>()> readClipboard;
  std::function<QCoro::Task<QString>(ClipboardImageMedia image)> writeImageToTempFile;
  // The picks of pasted files, read off the UI thread (answerPicksFromFilesOn). showAnswerQuestionSheet reads
  // them on the image workers when it is left empty; without it pasted files add nothing.
  std::function<QCoro::Task<QList<AnswerPick>>(QStringList paths)> readPastedFiles;
  // The thumbnail of a photo from its file; without it the tiles show a photo glyph.
  LocalImageDecoder thumbnail;
  // Sends the answer; throws AnswerRefusedError when refused.
  std::function<QCoro::Task<AnswerQuestionResult>(qint64 questionId, QString text, QList<qint64> mediaIds)>
      answer;
};

class AnswerQuestionView : public QWidget {
  Q_OBJECT

 public:
  AnswerQuestionView(qint64 questionId, QString questionText, AnswerQuestionServices services,
                     QWidget* parent = nullptr);
  ~AnswerQuestionView() override;

  const AnswerAttachments& attachments() const { return attachments_; }
  bool isSending() const { return sending_; }
  TextEditingController* textController() const { return text_.get(); }
  PrimaryButton* sendButton() const { return send_; }

  void addPicks(const QList<AnswerPick>& picks);
  // A paste of clipboard media into the answer field (ignored while sending).
  void paste(ClipboardMedia media);
  void attach();
  void send();
  void retry(int index);
  void remove(int index);
  // What the sheet closes with once the answer was accepted.
  void setOnAnswered(std::function<void(const AnswerQuestionResult&)> onAnswered) {
    onAnswered_ = std::move(onAnswered);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(420, heightForWidth(420)); }

 private:
  class Tile;
  // The tiles, then the controls; typing needs only the controls.
  void refresh();
  void refreshTiles();
  void refreshControls();
  int indexOf(const QString& localId) const;
  void startUpload(const QString& localId);
  static QCoro::Task<> uploadOne(QPointer<AnswerQuestionView> self, AnswerPick pick, QString localId);
  static QCoro::Task<> pickAndAdd(QPointer<AnswerQuestionView> self, int freePlaces);
  static QCoro::Task<> pasteFiles(QPointer<AnswerQuestionView> self, QStringList paths);
  static QCoro::Task<> pasteImage(QPointer<AnswerQuestionView> self, ClipboardImageMedia image);
  static QCoro::Task<> sendAnswer(QPointer<AnswerQuestionView> self, QString text, QList<qint64> ids);

  qint64 questionId_;
  AnswerQuestionServices services_;
  std::unique_ptr<TextEditingController> text_;
  AnswerAttachments attachments_;
  bool sending_ = false;
  bool submitted_ = false;
  std::function<void(const AnswerQuestionResult&)> onAnswered_;
  BoxedTextField* field_;
  QWidget* strip_;
  QHBoxLayout* stripLayout_;
  QHash<QString, Tile*> tiles_;
  QStringList order_;
  KitLabel* failedNote_;
  IconTextButton* attach_;
  PrimaryButton* send_;
};

struct AnswerQuestionArgs {
  qint64 chatId = 0;
  qint64 messageId = 0;
  qint64 questionId = 0;
  QString questionText;
};

// Opens the sheet; after an accepted answer, while `context` is still there, marks the question's message
// answered in the chat controller and shows "Answer sent to the author".
QCoro::Task<std::optional<AnswerQuestionResult>> showAnswerQuestionSheet(
    QPointer<QWidget> context, foundation::ProviderContainer& container, AnswerQuestionArgs args,
    AnswerQuestionServices services);

}  // namespace halvoren
