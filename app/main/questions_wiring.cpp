#include "app/main/questions_wiring.h"

#include "app/core/errors/failure_text.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/platform/clipboard_media.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_image_compressor.h"
#include "app/core/uploads/upload_providers.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"
#include "app/features/chat/presentation/message_menus/answer_clipboard_picks.h"
#include "app/features/chat/presentation/message_menus/answer_question_services_provider.h"
#include "app/features/questions/data/ask_question_repository.h"
#include "app/features/questions/domain/ask_question_exception.h"
#include "app/features/questions/presentation/ask/questions_ask_screens.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/features/questions/presentation/my_questions/questions_my_questions_screens.h"
#include "app/main/question_media_viewer_feed.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"
#include "halvoren_api/model/questions_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kQuestionsArea = u"[Questions]"_s;
// The chat's bound for a photo's longer edge.
constexpr int kAnswerPhotoEdge = 1600;

QuestionMediaOpener mediaOpener(foundation::ProviderContainer* container) {
  QuestionMediaOpener opener;
  opener.openGallery = [container](QPointer<QWidget>, QuestionMediaTarget target) {
    auto router = container->read(appRouterProvider);
    if (!router) return;
    auto feed = std::make_shared<const QuestionMediaViewerFeed>(target.questionId);
    auto args = std::make_shared<const MediaViewerArgs>(
        MediaViewerArgs{.feed = feed, .messageId = target.answerId, .mediaIndex = target.galleryIndex});
    foundation::spawn(router->push(AppRoutes::churchQuestionMediaPath(target.slug, target.questionId), args),
                      kQuestionsArea);
  };
  opener.openFile = [container](QPointer<QWidget>, QuestionFileTarget target) {
    auto router = container->read(appRouterProvider);
    if (!router) return;
    const QuestionMediaProxy proxy = container->read(questionMediaProxyProvider);
    const QuestionAttachment& a = target.attachment;
    auto args = std::make_shared<const FilePreviewArgs>(
        FilePreviewArgs{.url = proxy.original(a.mediaUploadId),
                        .fileName = questionAttachmentFileName(a),
                        .mimeType = a.contentType.value_or(QString()),
                        .sizeBytes = a.size,
                        .cacheKey = mediaCacheKey(a.mediaUploadId, MediaCacheVariant::file),
                        .mediaId = a.mediaUploadId});
    foundation::spawn(router->push(AppRoutes::churchQuestionFilePath(target.slug, target.questionId), args),
                      kQuestionsArea);
  };
  return opener;
}

QCoro::Task<AnswerQuestionResult> sendAnswer(std::shared_ptr<AskQuestionRepository> repository,
                                             qint64 questionId, QString text, QList<qint64> mediaIds) {
  std::optional<AskQuestionException> refused;
  try {
    const std::optional<api::AnswerQuestionResponse> reply =
        co_await repository->answerQuestion(std::move(mediaIds), std::move(text), questionId);
    // Stored with an unreadable reply: answered all the same; the question's new state comes by realtime.
    if (!reply) co_return AnswerQuestionResult{.replyRead = false};
    co_return AnswerQuestionResult{.answersCount = reply->answersCount, .status = reply->status};
  } catch (const AskQuestionException& e) {
    refused = e;
  }
  switch (refused->reason()) {
    case AskQuestionErrorReason::forbidden:
      throw AnswerRefusedError(AnswerRefusedError::Reason::notParticipant);
    case AskQuestionErrorReason::notFound:
      throw AnswerRefusedError(AnswerRefusedError::Reason::questionNotFound);
    default:
      break;
  }
  const QString message = refused->message().value_or(QString());
  if (message.trimmed().isEmpty() && failedWithoutReply(refused->cause()))
    throw AnswerRefusedError(AnswerRefusedError::Reason::noConnection);
  throw AnswerRefusedError(AnswerRefusedError::Reason::other, message);
}

QCoro::Task<qint64> uploadPick(std::shared_ptr<UploadController> uploads, UploadImageCompressor compressor,
                               AnswerPick pick, QString localId) {
  switch (pick.kind) {
    case AnswerAttachmentKind::image: {
      auto compressing = compressor.bytes(pick.bytes.value_or(QByteArray()), kAnswerPhotoEdge);
      const QByteArray prepared = co_await std::move(compressing);
      co_return co_await uploads->uploadChatImageFromBytes(localId, prepared,
                                                           uploadImageContentType(prepared));
    }
    case AnswerAttachmentKind::video:
      co_return co_await uploads->uploadChatVideoFromFile(localId, pick.path.value_or(QString()),
                                                          pick.contentType);
    case AnswerAttachmentKind::file:
      break;
  }
  co_return co_await uploads->uploadChatFileFromBytes(localId, pick.bytes.value_or(QByteArray()),
                                                      pick.contentType);
}

QCoro::Task<QList<AnswerPick>> pickAnswerAttachments(std::shared_ptr<ChatComposeDialogs> dialogs,
                                                     QPointer<QWidget> context, int freePlaces) {
  if (!context || freePlaces <= 0) co_return {};
  const std::optional<AttachResult> chosen =
      co_await dialogs->attachSheet(context, AttachSheetMode::answerQuestion);
  if (!chosen || !context) co_return {};
  QStringList paths;
  if (std::holds_alternative<AttachSystemGalleryResult>(*chosen)) {
    paths = co_await dialogs->pickImages(context);
  } else if (std::holds_alternative<AttachFilePickResult>(*chosen)) {
    const std::optional<QString> path = co_await dialogs->pickFile(context);
    if (path) paths << *path;
  }
  QList<AnswerPick> picks = answerPicksFromFiles(paths);
  if (picks.size() > freePlaces) picks.resize(freePlaces);
  co_return picks;
}

}  // namespace

std::function<QCoro::Task<QList<AnswerPick>>(QPointer<QWidget>, int)> answerPicksThrough(
    std::shared_ptr<ChatComposeDialogs> dialogs) {
  return [dialogs](QPointer<QWidget> context, int freePlaces) {
    return pickAnswerAttachments(dialogs, std::move(context), freePlaces);
  };
}

void registerQuestionsScreens(AppScreenRegistry& registry) {
  registerQuestionsAskScreens(registry);
  registerQuestionsMyQuestionsScreens(registry);
}

std::vector<foundation::Override> questionsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(questionMediaOpenerProvider.overrideWith(
      [](foundation::Ref& ref) { return mediaOpener(&ref.container()); }));
  overrides.push_back(answerQuestionServicesProvider.overrideWithValue(AnswerQuestionServicesFactory(
      [](foundation::ProviderContainer& c) { return answerQuestionServices(c); })));
  return overrides;
}

std::function<QCoro::Task<AnswerQuestionResult>(qint64, QString, QList<qint64>)> answerThroughRepository(
    std::shared_ptr<AskQuestionRepository> repository) {
  return [repository](qint64 questionId, QString text, QList<qint64> mediaIds) {
    return sendAnswer(repository, questionId, std::move(text), std::move(mediaIds));
  };
}

AnswerQuestionServices answerQuestionServices(foundation::ProviderContainer& container) {
  AnswerQuestionServices services;
  std::shared_ptr<UploadController> uploads = container.read(uploadControllerProvider);
  const UploadImageCompressor compressor = container.read(uploadImageCompressorProvider);
  services.upload = [uploads, compressor](AnswerPick pick, QString localId) {
    return uploadPick(uploads, compressor, std::move(pick), std::move(localId));
  };
  services.cancelUpload = [uploads](const QString& localId) { uploads->cancel(localId); };
  services.pick = answerPicksThrough(container.read(chatComposeDialogsProvider));
  std::shared_ptr<const ClipboardMediaAccess> clip = container.read(clipboardMediaAccessProvider);
  services.readClipboard = [clip] { return clip->readClipboardMedia(); };
  services.writeImageToTempFile = [clip](ClipboardImageMedia image) {
    return clip->writeClipboardImageToTempFile(std::move(image));
  };
  services.thumbnail = container.read(localImageDecoderProvider);
  services.answer = answerThroughRepository(container.read(askQuestionRepositoryProvider));
  return services;
}

}  // namespace halvoren
