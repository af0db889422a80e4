// ChannelCatalogRepository: the catalogue of group chats and channels of a workspace that the user may see
// and join.
//
//   QList<AvailableChannel> all = co_await catalog->listAvailable(workspaceId);   // in the server's order
//
// A failed request becomes a ChatException (notAllowed for 403, unknown otherwise, no message, the HTTP
// failure as its cause); other errors pass through. A reply without data gives an empty list. UI thread
// only; the object may go away while a call runs.
#pragma once

#include "app/features/chat/domain/available_channel.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren::api {
class ChannelAudienceApi;
}

namespace halvoren {

class ChannelCatalogRepository {
 public:
  explicit ChannelCatalogRepository(std::shared_ptr<api::ChannelAudienceApi> api);

  QCoro::Task<QList<AvailableChannel>> listAvailable(qint64 workspaceId);

 private:
  std::shared_ptr<api::ChannelAudienceApi> api_;
};

}  // namespace halvoren
