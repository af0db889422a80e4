#include "app/features/ministries/data/ministries_directory_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/teams/data/team_directory_requests.h"
#include "app/core/teams/panes/team_directory_calls.h"
#include "foundation/http/http_exception.h"

#include "halvoren_api/api/ministry_directory_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const TeamDirectoryFailures& failures() {
  return teamDirectoryFailures<MinistriesDirectoryException, &mapMinistriesDirectoryHttpException,
                               MinistriesDirectoryErrorReason::unknown>();
}

}  // namespace

MinistriesDirectoryRepository::MinistriesDirectoryRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::MinistryDirectoryApi>(std::move(client))) {}

QCoro::Task<MinistriesDirectoryPage> MinistriesDirectoryRepository::fetchPage(
    std::optional<QString> cursor) const {
  auto directoryApi = api_;
  auto call = directoryApi->listMinistriesDirectory(std::move(cursor));
  auto awaited = awaitTeamDirectoryCall(std::move(call), failures());
  const auto reply = co_await std::move(awaited);
  MinistriesDirectoryPage page;
  if (!reply.data) co_return page;
  page.cards = reply.data->data;
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  co_return page;
}

QCoro::Task<api::MinistryDirectoryCard> MinistriesDirectoryRepository::fetchCard(qint64 ministryId) const {
  auto directoryApi = api_;
  auto call = directoryApi->getMinistryDirectoryCard(ministryId);
  auto awaited = awaitTeamDirectoryCall(std::move(call), failures());
  const auto reply = co_await std::move(awaited);
  co_return teamDirectoryBody(reply, failures(), u"getMinistryDirectoryCard"_s);
}

QCoro::Task<api::MinistryContactLeaderResponse> MinistriesDirectoryRepository::contactLeader(
    QString message, qint64 ministryId) const {
  auto directoryApi = api_;
  return contactTeamLeaders<api::MinistryContactLeaderRequest>(
      attempts_, u"ministry-contact:"_s + QString::number(ministryId), std::move(message),
      [directoryApi, ministryId](const QString& key, const api::MinistryContactLeaderRequest& request) {
        return directoryApi->contactMinistryLeader(ministryId, key, request);
      },
      failures(), u"contactMinistryLeader"_s);
}

const foundation::Provider<std::shared_ptr<MinistriesDirectoryRepository>>
    ministriesDirectoryRepositoryProvider =
        foundation::Provider<std::shared_ptr<MinistriesDirectoryRepository>>::keepAlive(
            u"ministriesDirectoryRepositoryProvider"_s, [](foundation::Ref& ref) {
              return std::make_shared<MinistriesDirectoryRepository>(ref.watch(apiClientProvider));
            });

}  // namespace halvoren
