// PublicGroupsRepository: a church's public groups, addressed by the church's slug: one page of its cards
// and a join request to one group's leaders. The only reader of the public groups endpoint (the member
// directory's showcase catalogue reads through it too). Every failure of the HTTP client becomes a
// GuestGroupsException; other failures pass through unchanged.
//
//   auto repository = ref.watch(publicGroupsRepositoryProvider);
//   GuestGroupsPage page = co_await repository->fetchPage(u"grace"_s, {.cursor = previous.nextCursor});
//   api::GroupJoinRequestResponse reply =
//       co_await repository->requestJoin(acceptedConsentChoices(documents, ticked), 12, text, u"grace"_s);
//   reply.chatId;                         // the personal chat with the group's leaders
//
// Every page asks for 100 cards. The shared HTTP client sends the bearer token whenever one is stored, so a
// signed-out guest asks without credentials. A join request carries the Idempotency-Key of its attempt
// (IdempotencyAttempts): a second press after a send without a reply sends it once. Holds its API object and
// its attempts; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/features/groups/domain/guest_groups_exception.h"
#include "app/features/groups/domain/guest_groups_page.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

namespace foundation {
class HttpClient;
}
namespace api {
class GroupPublicApi;
}

class PublicGroupsRepository {
 public:
  explicit PublicGroupsRepository(std::shared_ptr<foundation::HttpClient> client);

  // A reply without a body is an empty last page.
  QCoro::Task<GuestGroupsPage> fetchPage(QString slug, PublicGroupsPageRequest request) const;

  // One consent item per choice, in the given order; a reply without data fails with unknown "Empty response
  // from requestGroupJoin".
  QCoro::Task<api::GroupJoinRequestResponse> requestJoin(QList<ConsentChoice> consents, qint64 groupId,
                                                         QString message, QString slug) const;

 private:
  std::shared_ptr<api::GroupPublicApi> api_;
  // The message goes once, also when a retry follows a send that got no reply.
  std::shared_ptr<IdempotencyAttempts> attempts_ = std::make_shared<IdempotencyAttempts>();
};

// Lives as long as the container; made again when the shared HTTP client changes.
extern const foundation::Provider<std::shared_ptr<PublicGroupsRepository>> publicGroupsRepositoryProvider;

}  // namespace halvoren
