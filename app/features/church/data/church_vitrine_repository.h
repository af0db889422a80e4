// ChurchVitrineRepository: loads a church's public page by its slug, without signing in: the public workspace,
// then its courses, then its public forms, one after another. Only the workspace decides success: a church
// that does not exist fails with ChurchVitrineException notFound; any other failure of that request, a reply
// that cannot be decoded included, with unknown and the failure's message. Courses or forms that cannot be
// loaded are simply left out.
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
class CoursePublicApi;
class FormsPublicApi;
}  // namespace api

class ChurchVitrineRepository {
 public:
  explicit ChurchVitrineRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<ChurchShowcase> fetch(QString slug) const;

 private:
  std::shared_ptr<api::WorkspacePublicApi> api_;
  std::shared_ptr<api::CoursePublicApi> courses_;
  std::shared_ptr<api::FormsPublicApi> forms_;
};

}  // namespace halvoren
