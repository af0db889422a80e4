#include "app/core/platform/secure/secure_token_store.h"

#include <gtest/gtest.h>
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/provider_errors.h"
#include "foundation/files/private_files_testing.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeSecureStorage;
using foundation::SecureStorageError;
using foundation::SharedFuture;
using foundation::testing::runAsync;
using Op = FakeSecureStorage::Op;

const QString kRecord = QStringLiteral("auth.tokens.v2");
const QString kInstallId = QStringLiteral("device.install_id");
const QStringList kLegacy = {QStringLiteral("auth.access_token"), QStringLiteral("auth.refresh_token"),
                             QStringLiteral("auth.access_expires_at"),
                             QStringLiteral("auth.refresh_expires_at")};

AuthTokens tokens(const QString& access, qint64 accessMs = 1'700'000'000'000,
                  qint64 refreshMs = 1'800'000'000'000) {
  return {access, access + QStringLiteral("-refresh"), DateTime::fromMillisecondsSinceEpoch(accessMs, true),
          DateTime::fromMillisecondsSinceEpoch(refreshMs, true)};
}

class SecureTokenStoreTest : public ::testing::Test {
 protected:
  std::optional<AuthTokens> read() {
    return runAsync([this]() -> QCoro::Task<std::optional<AuthTokens>> { co_return co_await store->read(); });
  }
  void save(AuthTokens t) {
    runAsync([this, t]() -> QCoro::Task<> { co_await store->save(t); });
  }
  void clear() {
    runAsync([this]() -> QCoro::Task<> { co_await store->clear(); });
  }

  std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
  QList<QString> persistErrors;
  struct ReadFailure {
    QString error;
    bool wiped;
  };
  QList<ReadFailure> readFailures;
  std::shared_ptr<SecureTokenStore> store = std::make_shared<SecureTokenStore>(
      storage, [this](std::exception_ptr e) { persistErrors.append(foundation::describeException(e)); },
      [this](std::exception_ptr e, bool wiped) {
        readFailures.append({foundation::describeException(e), wiped});
      });
};

TEST_F(SecureTokenStoreTest, SaveWritesTheCompactRecordInKeyOrderWithExpiriesRoundedDown) {
  AuthTokens t = tokens(QStringLiteral("acc"));
  t.accessExpiresAt =
      DateTime::fromMicrosecondsSinceEpoch(-500, true);  // half a millisecond before the epoch
  save(t);
  EXPECT_EQ(storage->entries.value(kRecord),
            QStringLiteral(R"({"a":"acc","r":"acc-refresh","ae":-1,"re":1800000000000})"));

  // A new process reads the whole milliseconds back.
  SecureTokenStore fresh(storage, nullptr, nullptr);
  auto back = runAsync([&]() -> QCoro::Task<std::optional<AuthTokens>> { co_return co_await fresh.read(); });
  ASSERT_TRUE(back);
  EXPECT_EQ(back->accessExpiresAt.millisecondsSinceEpoch(), -1);
  EXPECT_EQ(back->refreshToken, QStringLiteral("acc-refresh"));
}

TEST_F(SecureTokenStoreTest, TokensAreReadOnlyForTheOriginThatIssuedThem) {
  const QString api = QStringLiteral("https://api.halvoren.app:443");
  const QString local = QStringLiteral("http://127.0.0.1:4010");
  const auto readAs = [&](const QString& origin) {
    SecureTokenStore fresh(storage, nullptr, nullptr, origin);
    return runAsync([&]() -> QCoro::Task<std::optional<AuthTokens>> { co_return co_await fresh.read(); });
  };
  {
    SecureTokenStore issuer(storage, nullptr, nullptr, api);
    runAsync([&]() -> QCoro::Task<> { co_await issuer.save(tokens(QStringLiteral("acc"))); });
  }
  EXPECT_EQ(
      storage->entries.value(kRecord),
      QStringLiteral(
          R"({"a":"acc","r":"acc-refresh","ae":1700000000000,"re":1800000000000,"o":"https://api.halvoren.app:443"})"));
  const struct {
    QString origin;
    bool reads;
  } cases[] = {{api, true},
               {local, false},
               {QStringLiteral("https://api.halvoren.app:8443"), false},
               {QString(), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(readAs(c.origin).has_value(), c.reads) << qPrintable(c.origin);
  }
  EXPECT_TRUE(storage->entries.contains(kRecord)) << "reading elsewhere deletes nothing";

  // Records and old entries that name no origin belong to no endpoint.
  storage->entries[kRecord] = SecureTokenStore::encodeRecord(tokens(QStringLiteral("old")));
  EXPECT_FALSE(readAs(api));
  EXPECT_TRUE(readAs(QString()));
  storage->entries.remove(kRecord);
  for (const QString& key : kLegacy)
    storage->entries[key] = key.contains(u"expires") ? QStringLiteral("1") : QStringLiteral("x");
  EXPECT_FALSE(readAs(api));
  EXPECT_TRUE(readAs(QString()));
}

TEST_F(SecureTokenStoreTest, ConcurrentFirstReadsShareOneStorageReadAndLaterReadsUseMemory) {
  storage->entries[kRecord] = SecureTokenStore::encodeRecord(tokens(QStringLiteral("acc")));
  storage->hold();
  auto both =
      runAsync([this]() -> QCoro::Task<std::pair<std::optional<AuthTokens>, std::optional<AuthTokens>>> {
        SharedFuture<std::optional<AuthTokens>> first(store->read());
        SharedFuture<std::optional<AuthTokens>> second(store->read());
        storage->release();
        auto a = co_await first;
        auto b = co_await second;
        co_return std::pair{a, b};
      });
  ASSERT_TRUE(both.first);
  EXPECT_EQ(both.first, both.second);
  EXPECT_EQ(read(), both.first);
  EXPECT_EQ(read(), both.first);  // reading from memory leaves the kept tokens intact
  EXPECT_EQ(storage->count(Op::Read), 1);
}

TEST_F(SecureTokenStoreTest, AFirstReadThatFoundNothingIsNotRepeatedUntilASave) {
  EXPECT_EQ(read(), std::nullopt);
  const int reads = storage->count(Op::Read);
  EXPECT_EQ(read(), std::nullopt);
  EXPECT_EQ(storage->count(Op::Read), reads);
  save(tokens(QStringLiteral("acc")));
  EXPECT_EQ(read(), tokens(QStringLiteral("acc")));
  EXPECT_EQ(storage->count(Op::Read), reads);
}

TEST_F(SecureTokenStoreTest, UnreadableStorageBootsSignedOutAndWipesOnlyForUndecryptableData) {
  struct Case {
    const char* name;
    SecureStorageError error;
    bool wiped;
  };
  const Case cases[] = {
      {"marker in message",
       SecureStorageError(QStringLiteral("Exception"), QStringLiteral("error:BAD_DECRYPT")), true},
      {"marker in details",
       SecureStorageError(QStringLiteral("E"), std::nullopt,
                          QStringLiteral("javax.crypto.AEADBadTagException")),
       true},
      {"marker case differs", SecureStorageError(QStringLiteral("E"), QStringLiteral("bad_decrypt")), false},
      {"no backend", SecureStorageError(QStringLiteral("5"), QStringLiteral("No keychain service available")),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    storage = std::make_shared<FakeSecureStorage>();
    readFailures.clear();
    store = std::make_shared<SecureTokenStore>(storage, nullptr, [this](std::exception_ptr e, bool wiped) {
      readFailures.append({foundation::describeException(e), wiped});
    });
    storage->entries[kRecord] = SecureTokenStore::encodeRecord(tokens(QStringLiteral("acc")));
    storage->entries[kInstallId] = QStringLiteral("id-1");
    storage->failOn(Op::Read, kRecord, c.error);

    EXPECT_EQ(read(), std::nullopt);
    ASSERT_EQ(readFailures.size(), 1);
    EXPECT_EQ(readFailures[0].wiped, c.wiped);
    EXPECT_EQ(storage->entries.contains(kInstallId), !c.wiped);
    EXPECT_EQ(storage->entries.contains(kRecord), !c.wiped);

    // A wipe settles on none; any other failure lets the next read try the storage again.
    storage->clearFailures();
    const int reads = storage->count(Op::Read, kRecord);
    const auto again = read();
    EXPECT_EQ(storage->count(Op::Read, kRecord), c.wiped ? reads : reads + 1);
    EXPECT_EQ(again.has_value(), !c.wiped);
  }
}

TEST_F(SecureTokenStoreTest, ARecordOfTheWrongShapeReadsAsNoneAndStays) {
  const char* const records[] = {
      "not json",
      "[1,2]",
      R"({"a":1,"r":"r","ae":1,"re":2})",
      R"({"a":"a","r":"r","ae":1.0,"re":2})",
      R"({"a":"a","r":"r","ae":1e3,"re":2})",
      R"({"a":"a","r":"r","ae":1})",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    storage = std::make_shared<FakeSecureStorage>();
    store = std::make_shared<SecureTokenStore>(storage, nullptr, nullptr);
    storage->entries[kRecord] = QString::fromUtf8(record);
    storage->entries[kLegacy[0]] = QStringLiteral("legacy");  // never consulted when the record is present
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(storage->entries.value(kRecord), QString::fromUtf8(record));
    EXPECT_EQ(storage->count(Op::Read, kLegacy[0]), 0);
  }
}

TEST_F(SecureTokenStoreTest, AnExpiryOutOfRangeFailsTheReadWithoutWiping) {
  storage->entries[kRecord] = QStringLiteral(R"({"a":"a","r":"r","ae":8640000000000001,"re":0})");
  EXPECT_EQ(read(), std::nullopt);
  ASSERT_EQ(readFailures.size(), 1);
  EXPECT_FALSE(readFailures[0].wiped);
  EXPECT_TRUE(storage->entries.contains(kRecord));
}

TEST_F(SecureTokenStoreTest, LegacyEntriesAreReadThenMigratedByTheNextSave) {
  storage->entries[kLegacy[0]] = QStringLiteral("old-access");
  storage->entries[kLegacy[1]] = QStringLiteral("old-refresh");
  storage->entries[kLegacy[2]] = QStringLiteral("1700000000000");
  storage->entries[kLegacy[3]] = QStringLiteral("1800000000000");
  const auto found = read();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->accessToken, QStringLiteral("old-access"));
  EXPECT_EQ(found->accessExpiresAt.millisecondsSinceEpoch(), 1'700'000'000'000);
  EXPECT_FALSE(storage->entries.contains(kRecord));  // nothing written by a read

  save(*found);
  EXPECT_EQ(storage->entries.keys(), QStringList{kRecord});
}

TEST_F(SecureTokenStoreTest, IncompleteLegacyEntriesReadAsNoneAndStayUntilTheNextSave) {
  storage->entries[kLegacy[0]] = QStringLiteral("old-access");
  storage->entries[kLegacy[1]] = QStringLiteral("old-refresh");
  storage->entries[kLegacy[2]] = QStringLiteral("soon");
  EXPECT_EQ(read(), std::nullopt);
  EXPECT_EQ(storage->entries.size(), 3);
  save(tokens(QStringLiteral("new")));
  EXPECT_EQ(storage->entries.keys(), QStringList{kRecord});
}

TEST_F(SecureTokenStoreTest, AFailedWriteKeepsTheNewTokensInMemoryAndReportsOnce) {
  const QString before = SecureTokenStore::encodeRecord(tokens(QStringLiteral("old")));
  storage->entries[kRecord] = before;
  QList<std::optional<AuthTokens>> changes;
  auto subscription = store->watch().listen([&](const std::optional<AuthTokens>& t) { changes.append(t); });
  storage->failOn(Op::Write, kRecord, SecureStorageError(QStringLiteral("7"), QStringLiteral("disk full")));

  save(tokens(QStringLiteral("new")));
  foundation::drainMicrotasks();
  EXPECT_EQ(read(), tokens(QStringLiteral("new")));
  EXPECT_EQ(changes, (QList<std::optional<AuthTokens>>{tokens(QStringLiteral("new"))}));
  EXPECT_EQ(persistErrors, QStringList{QStringLiteral("disk full")});
  EXPECT_EQ(storage->entries.value(kRecord), before);
}

TEST_F(SecureTokenStoreTest, ADuplicateItemStatusSweepsAndWritesOnceMore) {
  storage->failOn(Op::Write, kRecord,
                  SecureStorageError(QStringLiteral("E"), QStringLiteral("OSStatus -25299"), std::nullopt));
  // The second write fails again here, because the fake keeps failing: that failure is the save's error.
  save(tokens(QStringLiteral("acc")));
  EXPECT_EQ(storage->count(Op::Write, kRecord), 2);
  EXPECT_EQ(storage->count(Op::Remove, kRecord), 10);
  EXPECT_EQ(persistErrors.size(), 1);
}

TEST_F(SecureTokenStoreTest, ClearDeletesOnlyTokenEntriesAndReportsTheFirstFailure) {
  save(tokens(QStringLiteral("acc")));
  storage->entries[kInstallId] = QStringLiteral("id-1");
  storage->entries[kLegacy[1]] = QStringLiteral("stale");
  QList<std::optional<AuthTokens>> changes;
  auto subscription = store->watch().listen([&](const std::optional<AuthTokens>& t) { changes.append(t); });
  storage->failOn(Op::Remove, kLegacy[1], SecureStorageError(QStringLiteral("E"), QStringLiteral("locked")));

  clear();
  foundation::drainMicrotasks();
  EXPECT_EQ(read(), std::nullopt);
  EXPECT_EQ(changes, (QList<std::optional<AuthTokens>>{std::nullopt}));
  EXPECT_EQ(persistErrors, QStringList{QStringLiteral("locked")});
  EXPECT_EQ(storage->entries.keys(), (QStringList{kLegacy[1], kInstallId}));
}

// A sign-out whose deletes fail, then new processes over the same credential store and sign-out record.
class SignedOutSessionTest : public SecureTokenStoreTest {
 protected:
  std::shared_ptr<SecureTokenStore> nextStart() {
    return std::make_shared<SecureTokenStore>(storage, nullptr, nullptr, QString(),
                                              std::make_shared<SignedOutSessions>(path));
  }
  std::optional<AuthTokens> readFrom(std::shared_ptr<SecureTokenStore> s) {
    return runAsync([s]() -> QCoro::Task<std::optional<AuthTokens>> { co_return co_await s->read(); });
  }
  void refuseDeletes() {
    storage->failOn(Op::Remove, {},
                    SecureStorageError(QStringLiteral("2"), QStringLiteral("could not delete")));
  }

  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("signed-out-sessions"));
};

TEST_F(SignedOutSessionTest, TokensLeftByAFailedSignOutAreNeverResumedAndAreDeletedAgain) {
  store = nextStart();
  save(tokens(QStringLiteral("acc")));
  refuseDeletes();
  clear();
  ASSERT_TRUE(storage->entries.contains(kRecord)) << "the keyring kept the tokens";
  QFile record(path);
  ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << "the sign-out was recorded";
  EXPECT_FALSE(record.readAll().contains("acc-refresh")) << "by a digest, never the token";

  auto second = nextStart();
  EXPECT_EQ(readFrom(second), std::nullopt) << "the deletes fail again: still not resumed";
  storage->clearFailures();
  auto third = nextStart();
  EXPECT_EQ(readFrom(third), std::nullopt);
  EXPECT_FALSE(storage->entries.contains(kRecord)) << "deleted at last";

  // A later sign-in is a session of its own.
  runAsync([third]() -> QCoro::Task<> { co_await third->save(tokens(QStringLiteral("new"))); });
  EXPECT_EQ(readFrom(nextStart()), tokens(QStringLiteral("new")));
}

TEST_F(SignedOutSessionTest, ASessionStillInStorageUnderNewerUnsavedTokensIsRecordedToo) {
  storage->entries[kRecord] = SecureTokenStore::encodeRecord(tokens(QStringLiteral("stored")));
  store = nextStart();
  EXPECT_EQ(read(), tokens(QStringLiteral("stored")));
  storage->failOn(Op::Write, {}, SecureStorageError(QStringLiteral("7"), QStringLiteral("locked")));
  save(tokens(QStringLiteral("refreshed")));  // memory only: storage still holds the first session
  refuseDeletes();
  clear();
  storage->clearFailures();
  EXPECT_EQ(readFrom(nextStart()), std::nullopt);
}

TEST_F(SignedOutSessionTest, TheRecordKeepsDigestsOfTheLatestSessionsOnly) {
  SignedOutSessions record(path);
  QStringList many;
  for (int i = 0; i < SignedOutSessions::kKept + 5; ++i) many << QStringLiteral("refresh-%1").arg(i);
  record.add(many);
  SignedOutSessions reread(path);
  EXPECT_FALSE(reread.contains(QStringLiteral("refresh-0")));
  EXPECT_TRUE(reread.contains(QStringLiteral("refresh-5")));
  EXPECT_TRUE(reread.contains(many.last()));
  EXPECT_FALSE(reread.contains(QString()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("refresh-")) << "tokens are never written in the clear";
}

TEST_F(SignedOutSessionTest, TheRecordIsTheUsersAlone) {
  foundation::testing::ScopedUmask umask(022);
  SignedOutSessions(path).add({QStringLiteral("refresh-1")});
  EXPECT_EQ(foundation::testing::modeOf(path), 0600);
}

TEST_F(SecureTokenStoreTest, FlushWaitsForTheWritesAskedForBeforeIt) {
  storage->hold();
  SharedFuture<void> saving(store->save(tokens(QStringLiteral("acc"))));
  SharedFuture<void> flushed(store->flush());
  foundation::drainMicrotasks();
  EXPECT_FALSE(flushed.isReady());
  storage->release();
  runAsync([flushed]() -> QCoro::Task<> { co_await flushed; });
  EXPECT_TRUE(saving.isReady());
  EXPECT_TRUE(storage->entries.contains(kRecord));
}

TEST(TokenStoreProviderTest, ReadingWithoutAnOverrideNamesTheMissingInstance) {
  foundation::ProviderContainer container;
  try {
    container.read(tokenStoreProvider);
    FAIL() << "no error";
  } catch (const foundation::ProviderNotImplementedError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral(
                  "tokenStoreProvider must be overridden in main with the live SecureTokenStore instance."));
  }
}

}  // namespace
}  // namespace halvoren
