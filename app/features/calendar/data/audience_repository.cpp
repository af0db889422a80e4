#include "app/features/calendar/data/audience_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/calendar/data/calendar_request_failure.h"

#include "foundation/http/http_exception.h"
#include "halvoren_api/api/audience_api.h"
#include "halvoren_api/model/workspaces_models.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxAudiencePages = 10;

QCoro::Task<api::ApiReply<api::ListAudiencesApiResponse>> audiencePage(std::shared_ptr<api::AudienceApi> api,
                                                                       int page) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::ListAudiencesApiResponse>> reply;
  try {
    reply = co_await api->listAudiences(page);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) throw mapCalendarRequestFailure(*failure);
  co_return std::move(*reply);
}

QCoro::Task<QList<NamedAudience>> audiencePages(std::shared_ptr<api::AudienceApi> api) {
  QList<NamedAudience> out;
  for (int page = 0; page < kMaxAudiencePages; ++page) {
    const auto reply = co_await audiencePage(api, page);
    if (!reply.data) break;
    for (const api::AudienceResponse& item : reply.data->data) out.append(NamedAudience::fromResponse(item));
    if (page + 1 >= reply.data->pagination.totalPages) break;
  }
  co_return out;
}

}  // namespace

AudienceRepository::AudienceRepository(std::shared_ptr<foundation::HttpClient> client)
    : client_(std::move(client)) {}

QCoro::Task<QList<NamedAudience>> AudienceRepository::listAudiences() {
  return audiencePages(std::make_shared<api::AudienceApi>(client_));
}

const foundation::Provider<std::shared_ptr<AudienceRepository>> audienceRepositoryProvider =
    foundation::Provider<std::shared_ptr<AudienceRepository>>::autoDispose(
        u"audienceRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<AudienceRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
