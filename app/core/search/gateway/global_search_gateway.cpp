#include "app/core/search/gateway/global_search_gateway.h"

#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QStringList globalSearchTypesFor(const QSet<SearchScope>& availableScopes) {
  QStringList types;
  for (SearchScope scope : allSearchScopes()) {
    if (!availableScopes.contains(scope)) continue;
    if (auto type = globalSearchType(scope)) types.append(*type);
  }
  return types;
}

GlobalSearchGateway::GlobalSearchGateway(GlobalSearchRemote remote, bool guestInActiveWorkspace,
                                         QStringList types)
    : remote_(std::move(remote)), guest_(guestInActiveWorkspace), types_(std::move(types)) {}

const GlobalSearchResponse& GlobalSearchGateway::emptyResponse() {
  static const GlobalSearchResponse empty;
  return empty;
}

QCoro::Task<GlobalSearchResponse> GlobalSearchGateway::search(QString query) {
  if (guest_ || types_.isEmpty() || !remote_) co_return GlobalSearchResponse(emptyResponse());
  const QString key = QString::number(kLimit) + u":"_s + query;
  if (memo_ && memo_->key == key) {
    const foundation::SharedFuture<GlobalSearchResponse> answer = memo_->answer;
    co_return co_await answer;
  }
  foundation::Completer<GlobalSearchResponse> completer;
  const foundation::SharedFuture<GlobalSearchResponse> answer = completer.future();
  const qint64 serial = ++nextSerial_;
  memo_.emplace(key, serial, answer);
  // The request may fail before it first suspends and clear the memo at once: keep the answer local.
  foundation::spawn(request(weak_from_this(), remote_, query, types_, serial, completer), u"[Search]"_s);
  co_return co_await answer;
}

QCoro::Task<> GlobalSearchGateway::request(std::weak_ptr<GlobalSearchGateway> self, GlobalSearchRemote remote,
                                           QString query, QStringList types, qint64 serial,
                                           foundation::Completer<GlobalSearchResponse> completer) {
  std::optional<GlobalSearchResponse> data;
  bool failed = false;
  try {
    data = co_await remote(query, types);
  } catch (...) {
    failed = true;
  }
  if (failed) {
    if (auto gateway = self.lock(); gateway && gateway->memo_ && gateway->memo_->serial == serial) {
      gateway->memo_.reset();
    }
    completer.complete(emptyResponse());
    co_return;
  }
  completer.complete(data ? *data : emptyResponse());
}

}  // namespace halvoren
