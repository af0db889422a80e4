#include "foundation/ports/qt_secure_storage.h"

#include "foundation/json/json.h"
#include <qt6keychain/keychain.h>
#include "foundation/async/completer.h"
#include <memory>

namespace halvoren::foundation {
namespace {

const QString kIndexKey = QStringLiteral("__halvoren.secure_keys");

SecureStorageError errorOf(const QKeychain::Job& job) {
  return SecureStorageError(QString::number(static_cast<int>(job.error())), job.errorString());
}

struct JobDeleter {
  void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};
template <typename JobT>
using JobPtr = std::unique_ptr<JobT, JobDeleter>;

template <typename JobT>
JobPtr<JobT> makeJob(const QString& service, const QString& key) {
  JobPtr<JobT> job(new JobT(service));
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

// Connected before start(), because a job without a backend may finish inside start().
QCoro::Task<> run(QKeychain::Job& job) {
  Completer<void> done;
  QObject::connect(&job, &QKeychain::Job::finished, [done](QKeychain::Job*) mutable { done.tryComplete(); });
  job.start();
  co_await done.future();
}

}  // namespace

QtSecureStorage::QtSecureStorage(QString service) : service_(std::move(service)) {}

QCoro::Task<std::optional<QString>> QtSecureStorage::readRaw(QString key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
  co_await run(*job);
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) throw errorOf(*job);
  co_return job->textData();
}

QCoro::Task<> QtSecureStorage::writeRaw(QString key, QString value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
  job->setTextData(value);
  co_await run(*job);
  if (job->error() != QKeychain::NoError) throw errorOf(*job);
}

QCoro::Task<> QtSecureStorage::removeRaw(QString key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
  co_await run(*job);
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) throw errorOf(*job);
}

QCoro::Task<QStringList> QtSecureStorage::readIndex() {
  auto text = co_await readRaw(kIndexKey);
  QStringList keys;
  if (!text) co_return keys;
  try {
    const Json parsed = parseJson(text->toUtf8());
    if (parsed.is_array()) {
      for (const auto& k : parsed) {
        if (k.is_string()) keys.append(jsonString(k));
      }
    }
  } catch (const std::exception&) {
    // An unreadable index only loses the ability to delete-all what it listed; start a new one.
  }
  co_return keys;
}

QCoro::Task<> QtSecureStorage::updateIndex(QString key, bool present) {
  QStringList keys = co_await readIndex();
  if (keys.contains(key) == present) co_return;
  if (present) {
    keys.append(key);
  } else {
    keys.removeAll(key);
  }
  Json array = Json::array();
  for (const auto& k : keys) array.push_back(toJson(k));
  co_await writeRaw(kIndexKey, QString::fromUtf8(dumpJson(array)));
}

QCoro::Task<std::optional<QString>> QtSecureStorage::read(QString key) {
  auto guard = co_await mutex_.lock();
  co_return co_await readRaw(key);
}

QCoro::Task<> QtSecureStorage::write(QString key, QString value) {
  auto guard = co_await mutex_.lock();
  // Indexed before the value is written, so an entry never exists that removeAll() would miss.
  co_await updateIndex(key, true);
  co_await writeRaw(key, value);
}

QCoro::Task<> QtSecureStorage::remove(QString key) {
  auto guard = co_await mutex_.lock();
  co_await removeRaw(key);
  co_await updateIndex(key, false);
}

QCoro::Task<> QtSecureStorage::removeAll() {
  auto guard = co_await mutex_.lock();
  const QStringList keys = co_await readIndex();
  for (const auto& key : keys) co_await removeRaw(key);
  co_await removeRaw(kIndexKey);
}

}  // namespace halvoren::foundation
