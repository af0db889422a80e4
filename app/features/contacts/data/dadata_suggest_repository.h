// DaDataSuggestRepository: the address suggestions of the backend (which relays the outside address
// service) for a text the user is typing into an address field.
//
//   QList<api::DaDataAddressSuggestion> found = co_await repository->suggestAddress(u"Тверская"_s);
//
// Sends only the query (the backend's default count applies); a reply without data is no suggestions. The
// HTTP client's failures pass to the caller unchanged. Virtual so that a test answers in its place. UI
// thread; a call holds what it uses.
#pragma once

#include "halvoren_api/model/address_suggestions_models.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::api {
class DaDataSuggestApi;
}

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren {

class DaDataSuggestRepository {
 public:
  explicit DaDataSuggestRepository(std::shared_ptr<foundation::HttpClient> client);
  virtual ~DaDataSuggestRepository();

  virtual QCoro::Task<QList<api::DaDataAddressSuggestion>> suggestAddress(QString query);

 protected:
  DaDataSuggestRepository() = default;

 private:
  std::shared_ptr<api::DaDataSuggestApi> api_;
};

}  // namespace halvoren
