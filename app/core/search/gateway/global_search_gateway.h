// GlobalSearchGateway: the one request to the server's global search shared by the six gateway sources of a
// search. It remembers the last request (its key and its pending or finished answer), so every gateway
// source of one batch gets the same answer from one request.
//
//   auto gateway = std::make_shared<GlobalSearchGateway>(remote, isGuest, globalSearchTypesFor(scopes));
//   GlobalSearchResponse r = co_await gateway->search(u"easter"_s);     // never fails
//
// A guest of the active workspace, no type words or no remote call: the empty answer at once, no request.
// A failed request answers empty and is forgotten, so the same query asks again. Always owned by a
// shared_ptr. UI thread only.
#pragma once

#include "app/core/search/gateway/global_search_remote.h"
#include "app/core/search/model/search_scope.h"

#include "foundation/async/completer.h"
#include "foundation/async/shared_future.h"

#include <QtCore/QSet>

#include <memory>

namespace halvoren {

// The type words of the available scopes that have one, in scope order.
QStringList globalSearchTypesFor(const QSet<SearchScope>& availableScopes);

class GlobalSearchGateway : public std::enable_shared_from_this<GlobalSearchGateway> {
 public:
  static constexpr int kLimit = 20;

  GlobalSearchGateway(GlobalSearchRemote remote, bool guestInActiveWorkspace, QStringList types);

  QCoro::Task<GlobalSearchResponse> search(QString query);

  static const GlobalSearchResponse& emptyResponse();

 private:
  struct Memo {
    Memo(QString k, qint64 s, foundation::SharedFuture<GlobalSearchResponse> a)
        : key(std::move(k)), serial(s), answer(std::move(a)) {}
    QString key;
    qint64 serial;
    foundation::SharedFuture<GlobalSearchResponse> answer;
  };

  static QCoro::Task<> request(std::weak_ptr<GlobalSearchGateway> self, GlobalSearchRemote remote,
                               QString query, QStringList types, qint64 serial,
                               foundation::Completer<GlobalSearchResponse> completer);

  GlobalSearchRemote remote_;
  bool guest_;
  QStringList types_;
  std::optional<Memo> memo_;
  qint64 nextSerial_ = 0;
};

}  // namespace halvoren
