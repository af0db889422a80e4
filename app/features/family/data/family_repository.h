// FamilyRepository: the user's family on the server — read it, add a child, change one, remove one. Each call
// answers with the whole family after it. Nothing is kept locally.
//
//   MyFamily family = co_await repository->getMyFamily();
//   family = co_await repository->addChild(ChildDetails{QDate(2019, 5, 4), u"Anna"_s, u"Lee"_s, …});
//
// Failures of the REST calls become FamilyException; a reply without data is unknown. A birth date is sent as
// the local midnight of the date ("2019-05-04T00:00:00.000"); an absent middle name or phone leaves its key
// out, and the relationship is never sent. UI thread only; a call may outlive the repository.
#pragma once

#include "app/features/family/domain/family_member.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren::api {
class MyFamilyApi;
}

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren {

class FamilyRepository {
 public:
  explicit FamilyRepository(std::shared_ptr<foundation::HttpClient> client);
  ~FamilyRepository();

  QCoro::Task<MyFamily> getMyFamily() const;
  QCoro::Task<MyFamily> addChild(ChildDetails child) const;
  QCoro::Task<MyFamily> updateChild(qint64 personId, ChildDetails child) const;
  QCoro::Task<MyFamily> removeChild(qint64 personId) const;

 private:
  std::shared_ptr<api::MyFamilyApi> api_;
};

}  // namespace halvoren
