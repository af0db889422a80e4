// MinistriesDirectoryRepository: the ministries a workspace publishes for its members to discover, read live
// from the server page by page (never cached), one ministry's directory card, and a message to a directory
// ministry's leaders. Every failure of the HTTP client becomes a MinistriesDirectoryException.
//
//   auto repository = ref.watch(ministriesDirectoryRepositoryProvider);
//   MinistriesDirectoryPage page = co_await repository->fetchPage(std::nullopt);
//   page = co_await repository->fetchPage(page.nextCursor);
//   auto reply = co_await repository->contactLeader(u"Hello, I'd like to sing in the choir"_s, 12);
//   reply.chatId;                      // the chat with the leaders, where the talk goes on
//
// Every page asks for 100 cards. A message to the leaders carries the Idempotency-Key of its attempt
// (IdempotencyAttempts), so a retry after no reply sends it once. Holds its API object and its attempts; may
// be dropped while its calls run. UI thread only.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/features/ministries/domain/ministries_directory_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class HttpClient;
}
namespace api {
class MinistryDirectoryApi;
}

// One page as the server sent it: the cards in reply order, the cursor of the next page and whether there is
// one.
struct MinistriesDirectoryPage {
  QList<api::MinistryDirectoryCard> cards;
  std::optional<QString> nextCursor;
  bool hasMore = false;

  bool operator==(const MinistriesDirectoryPage&) const = default;
};

class MinistriesDirectoryRepository {
 public:
  explicit MinistriesDirectoryRepository(std::shared_ptr<foundation::HttpClient> client);

  // A reply without a body is an empty last page.
  QCoro::Task<MinistriesDirectoryPage> fetchPage(std::optional<QString> cursor) const;

  // A reply without its card fails with unknown "Empty response from getMinistryDirectoryCard".
  QCoro::Task<api::MinistryDirectoryCard> fetchCard(qint64 ministryId) const;

  // Sends `message` unchanged; a reply without data fails with unknown "Empty response from
  // contactMinistryLeader".
  QCoro::Task<api::MinistryContactLeaderResponse> contactLeader(QString message, qint64 ministryId) const;

 private:
  std::shared_ptr<api::MinistryDirectoryApi> api_;
  // The message goes once, also when a retry follows a send that got no reply.
  std::shared_ptr<IdempotencyAttempts> attempts_ = std::make_shared<IdempotencyAttempts>();
};

// Lives as long as the container; made again when the shared HTTP client changes.
extern const foundation::Provider<std::shared_ptr<MinistriesDirectoryRepository>>
    ministriesDirectoryRepositoryProvider;

}  // namespace halvoren
