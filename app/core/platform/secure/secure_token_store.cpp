#include "app/core/platform/secure/secure_token_store.h"

#include "foundation/async/debug_print.h"
#include "foundation/json/json.h"

namespace halvoren {
namespace {

using foundation::Json;
using foundation::SecureStorageError;
using foundation::SharedFuture;

const QString kRecordKey = QStringLiteral("auth.tokens.v2");
const QString kLegacyAccess = QStringLiteral("auth.access_token");
const QString kLegacyRefresh = QStringLiteral("auth.refresh_token");
const QString kLegacyAccessExpiry = QStringLiteral("auth.access_expires_at");
const QString kLegacyRefreshExpiry = QStringLiteral("auth.refresh_expires_at");
const QString kLegacyKeys[] = {kLegacyAccess, kLegacyRefresh, kLegacyAccessExpiry, kLegacyRefreshExpiry};
const QString kAllTokenKeys[] = {kLegacyAccess, kLegacyRefresh, kLegacyAccessExpiry, kLegacyRefreshExpiry,
                                 kRecordKey};

// What other platforms' storages say when stored data cannot be decrypted.
const char* const kUnreadableMarkers[] = {"BAD_DECRYPT", "BadPaddingException", "AEADBadTagException",
                                          "Signature/MAC verification failed",
                                          "InvalidProtocolBufferException"};

// The keychain's status for a duplicate item.
const QString kDuplicateItemStatus = QStringLiteral("-25299");
// One deletion per pair of synchronisation setting (2) and keychain accessibility class (5).
constexpr int kSweepDeletions = 10;

// 100,000,000 days either side of the epoch, in milliseconds: the range of an instant.
constexpr qint64 kMaxInstantMs = 100'000'000LL * 24 * 60 * 60 * 1000;

class TokenRecordRangeError : public Error {
 public:
  using Error::Error;
};

foundation::DateTime instantAt(qint64 ms) {
  if (ms > kMaxInstantMs || ms < -kMaxInstantMs) {
    throw TokenRecordRangeError(QStringLiteral("stored token expiry is out of range"));
  }
  return foundation::DateTime::fromMillisecondsSinceEpoch(ms, true);
}

// Throws only for an expiry out of range; anything malformed, or issued by another origin, gives none.
std::optional<AuthTokens> decodeRecord(const QString& text, const QString& origin) {
  Json json;
  try {
    json = foundation::parseJson(text.toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!json.is_object()) return std::nullopt;
  const auto a = json.find("a");
  const auto r = json.find("r");
  const auto ae = json.find("ae");
  const auto re = json.find("re");
  if (a == json.end() || r == json.end() || ae == json.end() || re == json.end()) return std::nullopt;
  if (!a->is_string() || !r->is_string() || !ae->is_number_integer() || !re->is_number_integer()) {
    return std::nullopt;
  }
  const auto o = json.find("o");
  const QString issuer = o != json.end() && o->is_string() ? foundation::jsonString(*o) : QString();
  if (issuer != origin) return std::nullopt;
  auto millis = [](const Json& v) -> qint64 {
    if (v.is_number_unsigned() && v.get<quint64>() > quint64(kMaxInstantMs)) {
      throw TokenRecordRangeError(QStringLiteral("stored token expiry is out of range"));
    }
    return v.get<qint64>();
  };
  return AuthTokens{foundation::jsonString(*a), foundation::jsonString(*r), instantAt(millis(*ae)),
                    instantAt(millis(*re))};
}

QString textOf(const std::optional<QString>& value) { return value.value_or(QStringLiteral("null")); }

bool isUnreadableCiphertext(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const SecureStorageError& e) {
    const QString text = textOf(e.details()) + u' ' + textOf(e.platformMessage()) + u' ' + e.code();
    for (const char* marker : kUnreadableMarkers) {
      if (text.contains(QLatin1String(marker))) return true;
    }
  } catch (...) {
  }
  return false;
}

bool isDuplicateItem(const SecureStorageError& e) {
  return e.details() == kDuplicateItemStatus || textOf(e.platformMessage()).contains(kDuplicateItemStatus);
}

}  // namespace

SecureTokenStore::SecureTokenStore(std::shared_ptr<foundation::SecureStorage> storage,
                                   PersistErrorCallback onPersistError, ReadFailureCallback onReadFailure,
                                   QString origin, std::shared_ptr<SignedOutSessions> signedOut)
    : storage_(std::move(storage)),
      onPersistError_(std::move(onPersistError)),
      onReadFailure_(std::move(onReadFailure)),
      origin_(std::move(origin)),
      signedOut_(std::move(signedOut)) {}

void SecureTokenStore::remember(const MaybeTokens& tokens) {
  if (!tokens || tokens->refreshToken.isEmpty()) return;
  seenRefreshTokens_.removeAll(tokens->refreshToken);
  seenRefreshTokens_.append(tokens->refreshToken);
  while (seenRefreshTokens_.size() > SignedOutSessions::kKept) seenRefreshTokens_.removeFirst();
}

QCoro::Task<> SecureTokenStore::flush() { auto guard = co_await lock_.lock(); }

QString SecureTokenStore::encodeRecord(const AuthTokens& tokens, const QString& origin) {
  Json record = Json::object();
  record["a"] = foundation::toJson(tokens.accessToken);
  record["r"] = foundation::toJson(tokens.refreshToken);
  record["ae"] = tokens.accessExpiresAt.millisecondsSinceEpoch();
  record["re"] = tokens.refreshExpiresAt.millisecondsSinceEpoch();
  if (!origin.isEmpty()) record["o"] = foundation::toJson(origin);
  return QString::fromUtf8(foundation::dumpJson(record));
}

void SecureTokenStore::setFirstRead(SharedFuture<MaybeTokens> future) {
  firstRead_ = std::move(future);
  ++firstReadGeneration_;
}

void SecureTokenStore::forgetFirstRead() {
  firstRead_.reset();
  ++firstReadGeneration_;
}

QCoro::Task<std::optional<AuthTokens>> SecureTokenStore::read() {
  if (cachedTokens_) co_return MaybeTokens(cachedTokens_);  // a copy: g++ 12 would move the member out
  if (!firstRead_) {
    const quint64 generation = ++firstReadGeneration_;
    SharedFuture<MaybeTokens> future(runFirstRead());
    if (firstReadGeneration_ == generation) firstRead_ = future;
    co_return co_await future;
  }
  SharedFuture<MaybeTokens> shared = *firstRead_;
  co_return co_await shared;
}

QCoro::Task<std::optional<AuthTokens>> SecureTokenStore::runFirstRead() {
  auto guard = co_await lock_.lock();
  if (cachedTokens_) co_return MaybeTokens(cachedTokens_);  // a copy: g++ 12 would move the member out
  std::exception_ptr failure;
  MaybeTokens found;
  try {
    found = co_await readPersisted();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure && found && signedOut_ && signedOut_->contains(found->refreshToken)) {
    // The session was signed out but its entries outlived the delete: never resume it, and try the delete
    // again.
    foundation::debugPrint(
        QStringLiteral("[TokenStore] the stored session was signed out before; its tokens are "
                       "ignored and deleted again"));
    std::exception_ptr deleteError;
    co_await deleteTokenEntries(&deleteError);
    if (deleteError) {
      foundation::debugPrint(
          QStringLiteral("[TokenStore] deleting the signed-out session's tokens failed again: ") +
          foundation::describeException(deleteError));
    }
    found.reset();
  }
  if (!failure) {
    remember(found);
    cachedTokens_ = found;
    co_return found;
  }
  cachedTokens_.reset();
  const bool wiped = isUnreadableCiphertext(failure);
  if (wiped) {
    co_await wipe();
    setFirstRead(SharedFuture<MaybeTokens>::value(std::nullopt));
  } else {
    forgetFirstRead();
  }
  if (onReadFailure_) onReadFailure_(failure, wiped);
  co_return std::nullopt;
}

QCoro::Task<std::optional<AuthTokens>> SecureTokenStore::readPersisted() {
  const auto record = co_await storage_->read(kRecordKey);
  if (record) co_return decodeRecord(*record, origin_);
  // The old entries name no origin: they are this store's only when it has none either.
  if (!origin_.isEmpty()) co_return std::nullopt;
  co_return co_await readLegacy();
}

QCoro::Task<std::optional<AuthTokens>> SecureTokenStore::readLegacy() {
  std::optional<QString> values[4];
  for (int i = 0; i < 4; ++i) values[i] = co_await storage_->read(kLegacyKeys[i]);
  if (!values[0] && !values[1] && !values[2] && !values[3]) {
    legacyMayExist_ = false;
    co_return std::nullopt;
  }
  if (!values[0] || !values[1] || !values[2] || !values[3]) co_return std::nullopt;
  bool accessOk = false;
  bool refreshOk = false;
  const qint64 accessMs = values[2]->trimmed().toLongLong(&accessOk);
  const qint64 refreshMs = values[3]->trimmed().toLongLong(&refreshOk);
  if (!accessOk || !refreshOk) co_return std::nullopt;
  co_return AuthTokens{*values[0], *values[1], instantAt(accessMs), instantAt(refreshMs)};
}

QCoro::Task<> SecureTokenStore::writeRecord(QString text) {
  bool duplicate = false;
  try {
    co_await storage_->write(kRecordKey, text);
    co_return;
  } catch (const SecureStorageError& e) {
    if (!isDuplicateItem(e)) throw;
    duplicate = true;
  }
  if (duplicate) {
    for (int i = 0; i < kSweepDeletions; ++i) {
      try {
        co_await storage_->remove(kRecordKey);
      } catch (...) {
      }
    }
    co_await storage_->write(kRecordKey, text);
  }
}

QCoro::Task<> SecureTokenStore::deleteLegacy() {
  if (!legacyMayExist_) co_return;
  bool allDeleted = true;
  for (const auto& key : kLegacyKeys) {
    try {
      co_await storage_->remove(key);
    } catch (...) {
      allDeleted = false;
    }
  }
  if (allDeleted) legacyMayExist_ = false;
}

QCoro::Task<> SecureTokenStore::wipe() {
  bool wipedAll = true;
  try {
    co_await storage_->removeAll();
  } catch (...) {
    wipedAll = false;
  }
  if (wipedAll) co_return;
  for (const auto& key : kAllTokenKeys) {
    try {
      co_await storage_->remove(key);
    } catch (...) {
    }
  }
}

QCoro::Task<> SecureTokenStore::deleteTokenEntries(std::exception_ptr* firstError) {
  bool allDeleted = true;
  for (const auto& key : kAllTokenKeys) {
    try {
      co_await storage_->remove(key);
    } catch (...) {
      allDeleted = false;
      if (!*firstError) *firstError = std::current_exception();
    }
  }
  if (allDeleted) legacyMayExist_ = false;
}

QCoro::Task<> SecureTokenStore::save(AuthTokens tokens) {
  std::exception_ptr error;
  {
    auto guard = co_await lock_.lock();
    remember(tokens);
    try {
      co_await writeRecord(encodeRecord(tokens, origin_));
    } catch (...) {
      error = std::current_exception();
    }
    if (!error) co_await deleteLegacy();
    cachedTokens_ = tokens;
    setFirstRead(SharedFuture<MaybeTokens>::value(tokens));
  }
  changes_.add(tokens);
  if (error && onPersistError_) onPersistError_(error);
}

QCoro::Task<> SecureTokenStore::clear() {
  std::exception_ptr firstError;
  {
    auto guard = co_await lock_.lock();
    // Recorded before anything is deleted, so that no failure from here on can bring the session back.
    if (signedOut_) {
      remember(cachedTokens_);
      try {
        signedOut_->add(seenRefreshTokens_);
      } catch (...) {
        firstError = std::current_exception();
      }
    }
    seenRefreshTokens_.clear();
    co_await deleteTokenEntries(&firstError);
    cachedTokens_.reset();
    setFirstRead(SharedFuture<MaybeTokens>::value(std::nullopt));
  }
  changes_.add(std::nullopt);
  if (firstError && onPersistError_) onPersistError_(firstError);
}

}  // namespace halvoren
