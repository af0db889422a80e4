#include "app/features/church/data/church_vitrine_repository.h"

#include "foundation/http/http_exception.h"

#include "halvoren_api/api/workspace_public_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

ChurchVitrineRepository::ChurchVitrineRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::WorkspacePublicApi>(std::move(client))) {}

QCoro::Task<ChurchShowcase> ChurchVitrineRepository::fetch(QString slug) const {
  auto publicApi = api_;
  std::optional<api::ApiReply<api::GetPublicWorkspaceApiResponse>> reply;
  try {
    reply = co_await publicApi->getPublicWorkspace(std::move(slug));
  } catch (const foundation::HttpException& e) {
    const std::optional<foundation::HttpResponse>& response = e.response();
    if (response && response->statusCode == 404)
      throw ChurchVitrineException(ChurchVitrineErrorReason::notFound, std::nullopt);
    const QString message = e.message();
    throw ChurchVitrineException(ChurchVitrineErrorReason::unknown,
                                 message.isEmpty() ? std::nullopt : std::optional<QString>(message));
  }
  if (!reply->data) {
    throw ChurchVitrineException(ChurchVitrineErrorReason::unknown,
                                 u"Empty response from getPublicWorkspace"_s);
  }
  co_return ChurchShowcase::fromPublicWorkspace(reply->data->data);
}

}  // namespace halvoren
