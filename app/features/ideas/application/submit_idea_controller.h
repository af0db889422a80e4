// SubmitIdeaController: the controller of the idea form. It edits SubmitIdeaState, uploads each attachment
// at once through the upload pipeline (kinds IDEA_IMAGE and IDEA_VIDEO, the attachment's local id naming the
// upload) and follows its progress, and sends the submission. The form passes the texts a refusal shows.
//
//   auto form = scope_.read(submitIdeaControllerProvider.notifier());
//   form->onTitleChanged(u"Dark mode"_s);
//   SubmitIdeaResult r = co_await form->submit(genericText, rateLimitText, titleTooShortText, noConnectionText);
//   if (r.outcome == SubmitIdeaOutcome::success) … r.idea …   // none: stored, its reply unreadable
//
// Auto-disposed with the form. Disposing cancels the uploads still running and forgets the form's entries in
// the pipeline, so that a closed form leaves no upload behind; a late submission's result changes nothing
// here, and a success is still returned to the caller. UI thread only.
#pragma once

#include "app/features/ideas/domain/idea.h"
#include "app/features/ideas/domain/submit_idea_state.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QByteArray>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class IdeaRepository;
class UploadController;

enum class SubmitIdeaOutcome { success, invalidInput, rateLimited, failure };

struct SubmitIdeaResult {
  SubmitIdeaOutcome outcome = SubmitIdeaOutcome::failure;
  std::optional<Idea> idea;  // for success; none when the server stored it but its reply was unreadable
};

class SubmitIdeaController : public foundation::StateNotifier<SubmitIdeaState> {
 public:
  explicit SubmitIdeaController(foundation::Ref& ref);
  SubmitIdeaController(std::shared_ptr<IdeaRepository> ideas, std::shared_ptr<UploadController> uploads);
  ~SubmitIdeaController() override;

  void setType(api::CreateIdeaRequestTypeEnum type);
  void onTitleChanged(const QString& title);
  void onDescriptionChanged(const QString& description);
  // Each ends when its upload has ended; nothing happens with five attachments already.
  QCoro::Task<> addImage(QByteArray bytes, QString contentType, QString localPath);
  QCoro::Task<> addVideo(QString localPath);
  void removeAttachment(const QString& localId);
  // A refusal shows the server's words, `noConnection` when no reply came, else `genericFailure`.
  QCoro::Task<SubmitIdeaResult> submit(QString genericFailure, QString rateLimited, QString titleTooShort,
                                       QString noConnection);

 protected:
  void onDispose() override;

 private:
  // Listens to the pipeline before `start` begins the upload, so that no progress report is missed.
  QCoro::Task<> track(QString localId, std::function<QCoro::Task<qint64>()> start);
  QString appendAttachment(bool isVideo, const QString& localPath);
  void changeAttachment(const QString& localId, const std::function<void(IdeaAttachmentDraft&)>& change);

  std::shared_ptr<IdeaRepository> ideas_;
  std::shared_ptr<UploadController> uploads_;
};

extern const foundation::NotifierProvider<SubmitIdeaController> submitIdeaControllerProvider;

}  // namespace halvoren
