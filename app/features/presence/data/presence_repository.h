// PresenceRepository: asks the server which of some users are online (GET /api/v1/presence).
//
//   QList<PresenceEntry> entries = co_await repository->fetch({7, 8, 9});
//
// An empty id list answers an empty list without a request; a reply without data gives an empty list; HTTP
// failures reach the caller. Holds only the API object; may be dropped while a fetch runs. UI thread only.
#pragma once

#include "app/features/presence/data/presence_entry.h"
#include "halvoren_api/api/presence_api.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class PresenceRepository {
 public:
  explicit PresenceRepository(std::shared_ptr<api::PresenceApi> api) : api_(std::move(api)) {}
  QCoro::Task<QList<PresenceEntry>> fetch(QList<qint64> userIds);

 private:
  static QCoro::Task<QList<PresenceEntry>> fetchWith(std::shared_ptr<api::PresenceApi> api,
                                                     QList<qint64> userIds);

  std::shared_ptr<api::PresenceApi> api_;
};

}  // namespace halvoren
