// GroupsDirectoryRepository: the workspace's groups directory read live from the server, page by page (never
// cached), one group's directory card, a message to a directory group's leaders, and a church's public groups
// for a guest of that church. Every failure of the HTTP client becomes a GroupsDirectoryException.
//
//   auto repository = ref.watch(groupsDirectoryRepositoryProvider);
//   GroupsDirectoryPage page = co_await repository->fetchPage({.districtId = 3});
//   page = co_await repository->fetchPage({.cursor = page.nextCursor});
//   auto reply = co_await repository->contactLeader(12, u"Hello, may I join on Wednesday?"_s);
//   reply.chatId;                      // the personal chat with the leaders
//
// Every page asks for 100 cards and sends a filter only when it is given. A message to the leaders carries the
// Idempotency-Key of its attempt (IdempotencyAttempts), so a retry after no reply sends it once. Holds its API
// objects and its attempts; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/features/groups/domain/groups_directory_exception.h"
#include "app/features/groups/domain/groups_directory_page.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class HttpClient;
}
class PublicGroupsRepository;
namespace api {
class GroupDirectoryApi;
}

// The filters of one page read; every field is sent only when present.
struct GroupsDirectoryPageRequest {
  std::optional<QString> cursor;
  std::optional<qint64> districtId;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<qint64> metroStationId;
  std::optional<qint64> radiusKm;

  bool operator==(const GroupsDirectoryPageRequest&) const = default;
};

class GroupsDirectoryRepository {
 public:
  explicit GroupsDirectoryRepository(std::shared_ptr<foundation::HttpClient> client);

  // The member directory. A reply without a body is an empty last page.
  QCoro::Task<GroupsDirectoryPage> fetchPage(GroupsDirectoryPageRequest request) const;

  // One card; a reply without its card fails with unknown "Empty response from getGroupDirectoryCard".
  QCoro::Task<api::GroupPublicCard> fetchCard(qint64 groupId, std::optional<double> latitude = std::nullopt,
                                              std::optional<double> longitude = std::nullopt) const;

  // Sends the message to the leaders; a reply without data fails with unknown "Empty response from
  // contactGroupLeader".
  QCoro::Task<api::GroupContactLeaderResponse> contactLeader(qint64 groupId, QString message) const;

  // The public groups of the church `slug` (what a guest of it browses). A church whose groups are not public
  // (or that does not exist) fails with showcaseUnavailable; any other failure with unknown.
  QCoro::Task<GroupsDirectoryPage> fetchShowcasePage(QString slug, GroupsDirectoryPageRequest request) const;

 private:
  std::shared_ptr<api::GroupDirectoryApi> directoryApi_;
  std::shared_ptr<PublicGroupsRepository> publicGroups_;
  // The message goes once, also when a retry follows a send that got no reply.
  std::shared_ptr<IdempotencyAttempts> attempts_ = std::make_shared<IdempotencyAttempts>();
};

// Lives as long as the container; made again when the shared HTTP client changes.
extern const foundation::Provider<std::shared_ptr<GroupsDirectoryRepository>>
    groupsDirectoryRepositoryProvider;

}  // namespace halvoren
