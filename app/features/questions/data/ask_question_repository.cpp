#include "app/features/questions/data/ask_question_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/errors/interceptor_failure.h"
#include "app/features/questions/data/ask_question_http_failure.h"

#include "foundation/async/debug_print.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/showcase_question_api.h"
#include "halvoren_api/api/workspace_core_api.h"
#include "halvoren_api/model/questions_models.h"
#include "halvoren_api/model/workspaces_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapAskQuestionHttpFailure(e); });
}

template <typename Envelope>
const Envelope& payloadOf(const api::ApiReply<Envelope>& reply, const char16_t* operation) {
  if (!reply.data)
    throw AskQuestionException(AskQuestionErrorReason::unknown,
                               u"Empty response from "_s + QString::fromUtf16(operation));
  return *reply.data;
}

QCoro::Task<MyQuestionsPage> pageOf(QCoro::Task<api::ApiReply<api::ListMyQuestionsApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  MyQuestionsPage page;
  if (!reply.data) co_return page;
  page.items.reserve(reply.data->data.size());
  for (const api::MyQuestionResponse& item : reply.data->data)
    page.items.append(MyQuestion::fromResponse(item));
  page.hasMore = reply.data->pagination.hasMore;
  page.nextCursor = reply.data->pagination.cursor;
  co_return page;
}

QCoro::Task<MyQuestion> questionOf(QCoro::Task<api::ApiReply<api::GetMyQuestionApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return MyQuestion::fromResponse(payloadOf(reply, u"getMyShowcaseQuestion").data);
}

// A create whose reply came with a success status but could not be read was stored: none, never a failure.
template <typename Envelope, typename Payload>
QCoro::Task<std::optional<Payload>> createdOf(QCoro::Task<api::ApiReply<Envelope>> call,
                                              const char16_t* operation) {
  std::optional<api::ApiReply<Envelope>> reply;
  std::optional<foundation::HttpException> failure;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (!failure && reply->data) co_return reply->data->data;
  if (!failure || isUnreadableSuccessReply(*failure)) {
    const QString why = failure ? failure->Error::message() : u"no data"_s;
    foundation::debugPrint(u"[Questions] "_s + QString::fromUtf16(operation) +
                           u" stored, its reply unreadable: "_s + why);
    co_return std::nullopt;
  }
  throw mapAskQuestionHttpFailure(*failure);
}

}  // namespace

AskQuestionRepository::AskQuestionRepository(std::shared_ptr<api::WorkspaceCoreApi> workspaces,
                                             std::shared_ptr<api::ShowcaseQuestionApi> questions)
    : workspaces_(std::move(workspaces)), questions_(std::move(questions)) {}

QCoro::Task<MyQuestionsPage> AskQuestionRepository::fetchMyQuestions(std::optional<QString> cursor) {
  return pageOf(questions_->listMyShowcaseQuestions(std::move(cursor)));
}

QCoro::Task<MyQuestion> AskQuestionRepository::fetchMyQuestion(qint64 questionId) {
  return questionOf(questions_->getMyShowcaseQuestion(questionId));
}

QCoro::Task<std::optional<api::AskQuestionResponse>> AskQuestionRepository::submitQuestion(
    QList<ConsentChoice> consents, QString message, QString workspaceSlug, std::optional<qint64> topicId) {
  api::AskQuestionRequest request;
  request.message = std::move(message);
  request.topicId = topicId;
  if (!consents.isEmpty()) {
    QList<api::JoinWorkspaceConsentItem> items;
    items.reserve(consents.size());
    for (const ConsentChoice& consent : consents) {
      api::JoinWorkspaceConsentItem item;
      item.kind = consent.kind;
      item.consentVersion = consent.version;
      item.consentHash = consent.hash;
      items.append(std::move(item));
    }
    request.consents = std::move(items);
  }
  const QString target = u"question:"_s + workspaceSlug;
  foundation::Json content = request.toJson();
  return createdOf<api::AskQuestionApiResponse, api::AskQuestionResponse>(
      sendOnce(attempts_, target, std::move(content),
               [api = workspaces_, slug = std::move(workspaceSlug), request = std::move(request)](
                   const QString& key) { return api->askShowcaseQuestion(slug, key, request); }),
      u"askShowcaseQuestion");
}

QCoro::Task<std::optional<api::AnswerQuestionResponse>> AskQuestionRepository::answerQuestion(
    QList<qint64> mediaUploadIds, QString answerText, qint64 questionId) {
  api::AnswerQuestionRequest request;
  if (!answerText.isEmpty()) request.message = std::move(answerText);
  if (!mediaUploadIds.isEmpty()) request.mediaUploadIds = std::move(mediaUploadIds);
  foundation::Json content = request.toJson();
  return createdOf<api::AnswerQuestionApiResponse, api::AnswerQuestionResponse>(
      sendOnce(attempts_, u"answer:"_s + QString::number(questionId), std::move(content),
               [api = questions_, questionId, request = std::move(request)](const QString& key) {
                 return api->answerShowcaseQuestion(questionId, key, request);
               }),
      u"answerShowcaseQuestion");
}

const foundation::Provider<std::shared_ptr<AskQuestionRepository>> askQuestionRepositoryProvider =
    foundation::Provider<std::shared_ptr<AskQuestionRepository>>::keepAlive(
        u"askQuestionRepositoryProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<foundation::HttpClient> client = ref.watch(apiClientProvider);
          return std::make_shared<AskQuestionRepository>(std::make_shared<api::WorkspaceCoreApi>(client),
                                                         std::make_shared<api::ShowcaseQuestionApi>(client));
        });

}  // namespace halvoren
