// SecureTokenStore: the TokenStore over the secure credential storage, with an in-memory copy.
//
// The tokens live in one entry, "auth.tokens.v2", as the compact JSON object {"a","r","ae","re","o"}
// (expiries in whole milliseconds, rounded down; "o" the origin of the REST endpoint that issued them). Older
// installs kept four separate entries; they are still read when the record is absent, and the next save
// writes the record and deletes them.
//
// Tokens belong to the origin that issued them: a store made for one origin ("https://api.halvoren.app:443")
// answers none for tokens stored under another (or under none, like the old entries), so that a changed
// endpoint means signed out and the tokens are never sent anywhere else. They stay in storage untouched until
// a sign-in there replaces them. A store made without an origin reads only tokens stored without one.
//
// After the first read, read() answers from memory without the lock or the storage: the authentication
// interceptor reads before every request. Concurrent first reads share one storage read. Storage work of the
// first read, save() and clear() runs under one lock, in the order asked. A save whose write fails still
// makes the new tokens current for this process (storage keeps what it had) and reports through
// onPersistError. A first read that fails boots signed out through onReadFailure; when the failure says the
// stored data cannot be decrypted, the whole secure storage is wiped (the install id too).
//
//   auto store = std::make_shared<SecureTokenStore>(storage,
//       [](std::exception_ptr e) { addBreadcrumb(u"keychain persist failed: "_s + describeException(e)); },
//       [](std::exception_ptr e, bool wiped) { … });
//   auto tokens = co_await store->read();
//
// With a SignedOutSessions record, clear() records the session before it deletes the entries, and a first
// read that finds the tokens of a recorded session answers none and deletes them again: a delete that failed
// at sign-out never lets the next start resume that session.
//
// flush() completes once the storage work of every read, save and clear asked for before it has finished; the
// host awaits it, bounded, before it quits.
//
// UI thread only. The store must outlive the operations it starts (main keeps one for the process). Token
// texts are never printed or logged here.
#pragma once
#include <exception>
#include <functional>
#include "app/core/platform/secure/signed_out_sessions.h"
#include "app/core/platform/secure/token_store.h"
#include "foundation/async/async_mutex.h"
#include "foundation/async/shared_future.h"
#include "foundation/ports/secure_storage.h"

namespace halvoren {

class SecureTokenStore : public TokenStore {
 public:
  using PersistErrorCallback = std::function<void(std::exception_ptr error)>;
  using ReadFailureCallback = std::function<void(std::exception_ptr error, bool wiped)>;

  SecureTokenStore(std::shared_ptr<foundation::SecureStorage> storage, PersistErrorCallback onPersistError,
                   ReadFailureCallback onReadFailure, QString origin = {},
                   std::shared_ptr<SignedOutSessions> signedOut = nullptr);

  QCoro::Task<std::optional<AuthTokens>> read() override;
  QCoro::Task<> save(AuthTokens tokens) override;
  QCoro::Task<> clear() override;
  foundation::Stream<std::optional<AuthTokens>> watch() override { return changes_.stream(); }
  QCoro::Task<> flush();

  // The record's text for `tokens` issued by `origin` (see foundation::originOf); also the form tests compare
  // storage against.
  static QString encodeRecord(const AuthTokens& tokens, const QString& origin = {});

 private:
  using MaybeTokens = std::optional<AuthTokens>;

  QCoro::Task<MaybeTokens> runFirstRead();
  QCoro::Task<MaybeTokens> readPersisted();
  QCoro::Task<MaybeTokens> readLegacy();
  QCoro::Task<> writeRecord(QString text);
  QCoro::Task<> deleteLegacy();
  QCoro::Task<> wipe();
  QCoro::Task<> deleteTokenEntries(std::exception_ptr* firstError);
  void remember(const MaybeTokens& tokens);
  void setFirstRead(foundation::SharedFuture<MaybeTokens> future);
  void forgetFirstRead();

  std::shared_ptr<foundation::SecureStorage> storage_;
  PersistErrorCallback onPersistError_;
  ReadFailureCallback onReadFailure_;
  QString origin_;
  std::shared_ptr<SignedOutSessions> signedOut_;
  // The refresh tokens of every session this process read or saved: any of them may be what storage holds
  // (a save whose write failed leaves the previous one there), so a sign-out records them all.
  QStringList seenRefreshTokens_;
  foundation::AsyncMutex lock_;
  foundation::StreamController<MaybeTokens> changes_;
  MaybeTokens cachedTokens_;
  std::optional<foundation::SharedFuture<MaybeTokens>> firstRead_;
  // Bumped whenever firstRead_ is replaced, so that a first read which finished before read() could store it
  // does not overwrite what that read itself (or a save) put there.
  quint64 firstReadGeneration_ = 0;
  bool legacyMayExist_ = true;
};

}  // namespace halvoren
