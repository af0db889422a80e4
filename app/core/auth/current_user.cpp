#include "app/core/auth/current_user.h"

#include <vector>
#include "app/core/auth/jwt_user_id.h"
#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

using MaybeTokens = std::optional<AuthTokens>;

// Values of watch() that arrive while the first read() is pending wait here, so none is lost or reordered.
struct ChangesRelay {
  std::optional<foundation::StreamController<MaybeTokens>> out;
  foundation::Subscription changes;
  bool readDone = false;
  std::vector<MaybeTokens> pending;
};

QCoro::Task<> relayFirstRead(std::shared_ptr<TokenStore> store, std::shared_ptr<ChangesRelay> relay) {
  MaybeTokens current;
  try {
    current = co_await store->read();
  } catch (...) {
    // read() never fails by contract; a store that does is treated as signed out.
  }
  if (!relay->out) co_return;  // the listener left meanwhile
  relay->out->add(current);
  relay->readDone = true;
  for (auto& value : std::exchange(relay->pending, {})) relay->out->add(std::move(value));
}

}  // namespace

foundation::Stream<MaybeTokens> authTokenChanges(std::shared_ptr<TokenStore> store) {
  auto relay = std::make_shared<ChangesRelay>();
  relay->out.emplace(foundation::StreamController<MaybeTokens>::single());
  std::weak_ptr<ChangesRelay> weak = relay;
  relay->changes = store->watch().listen([weak](const MaybeTokens& value) {
    auto r = weak.lock();
    if (!r || !r->out) return;
    if (r->readDone) {
      r->out->add(value);
    } else {
      r->pending.push_back(value);
    }
  });
  // The output's cancel hook owns the relay; cancelling breaks the relay → output reference.
  relay->out->setOnCancel([relay] {
    relay->changes.cancel();
    relay->out.reset();
  });
  auto stream = relay->out->stream();
  foundation::spawn(relayFirstRead(std::move(store), relay), QStringLiteral("[Auth]"));
  return stream;
}

QCoro::Task<std::optional<qint64>> currentUserId(foundation::Ref ref) {
  const MaybeTokens tokens = co_await ref.future(authTokenChangesProvider);
  if (!tokens) co_return std::nullopt;
  co_return decodeUserIdFromJwt(tokens->accessToken);
}

const foundation::StreamProvider<std::optional<AuthTokens>> authTokenChangesProvider =
    foundation::StreamProvider<std::optional<AuthTokens>>::keepAlive(
        QStringLiteral("authTokenChangesProvider"),
        [](foundation::Ref& ref) { return authTokenChanges(ref.watch(tokenStoreProvider)); });

const foundation::FutureProvider<std::optional<qint64>> currentUserIdProvider =
    foundation::FutureProvider<std::optional<qint64>>::keepAlive(QStringLiteral("currentUserIdProvider"),
                                                                 currentUserId);

}  // namespace halvoren
