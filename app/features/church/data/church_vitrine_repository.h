// ChurchVitrineRepository: loads a church's public page by its slug, without signing in. A church that does
// not exist fails with ChurchVitrineException notFound; any other failure of the request, a reply that cannot
// be decoded included, with unknown and the failure's message.
//
//   auto repo = std::make_shared<ChurchVitrineRepository>(client);
//   ChurchShowcase showcase = co_await repo->fetch(u"grace-church"_s);
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

namespace foundation {
class HttpClient;
}
namespace api {
class WorkspacePublicApi;
}

class ChurchVitrineRepository {
 public:
  explicit ChurchVitrineRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<ChurchShowcase> fetch(QString slug) const;

 private:
  std::shared_ptr<api::WorkspacePublicApi> api_;
};

}  // namespace halvoren
