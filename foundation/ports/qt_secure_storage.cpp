#include "foundation/ports/qt_secure_storage.h"

#include "foundation/async/completer.h"
#include "foundation/json/json.h"
#include "foundation/ports/keychain_diagnosis.h"
#include "foundation/ports/secret_service_text.h"

#include <qt6keychain/keychain.h>

#include <QtCore/QThread>

#include <memory>

namespace halvoren::foundation {

namespace detail {

struct KeychainOutcome {
  QKeychain::Error error = QKeychain::NoError;
  QString errorString;
  // What the store lacks, looked at on the keychain thread after a failure; qtkeychain's own text can be as
  // little as "Unknown error".
  QString cause;
  QString text;
};

// A thread with an event loop for the keychain jobs: qtkeychain drives its backends (libsecret's callbacks,
// KWallet's D-Bus replies) through the event loop of the thread a job lives in.
class KeychainThread {
 public:
  KeychainThread() : context_(new QObject) {
    thread_.setObjectName(QStringLiteral("halvoren-keychain"));
    context_->moveToThread(&thread_);
    // Jobs still running when the thread stops are children of the context: they go with it, on their thread.
    QObject::connect(&thread_, &QThread::finished, [context = context_] { delete context; });
    thread_.start();
  }
  ~KeychainThread() {
    thread_.quit();
    thread_.wait();
  }
  KeychainThread(const KeychainThread&) = delete;
  KeychainThread& operator=(const KeychainThread&) = delete;

  QObject* context() const { return context_; }

 private:
  QThread thread_;
  QObject* context_;
};

}  // namespace detail

namespace {

const QString kIndexKey = QStringLiteral("__halvoren.secure_keys");

SecureStorageError errorOf(const detail::KeychainOutcome& outcome) {
  QString message = outcome.cause;
  if (!outcome.errorString.isEmpty())
    message += QStringLiteral(" (the keychain said: ") + outcome.errorString + QLatin1Char(')');
  return SecureStorageError(QString::number(static_cast<int>(outcome.error)), message);
}

}  // namespace

QtSecureStorage::QtSecureStorage(QString service)
    : service_(std::move(service)), thread_(std::make_unique<detail::KeychainThread>()) {}

// thread_ goes first (declared last): nothing is delivered to uiContext_ once it is gone.
QtSecureStorage::~QtSecureStorage() = default;

QCoro::Task<detail::KeychainOutcome> QtSecureStorage::runJob(Operation operation, QString key,
                                                             QString value) {
  Completer<detail::KeychainOutcome> done;
  QObject* ui = &uiContext_;
  QObject* context = thread_->context();
  auto deliver = [ui, done](detail::KeychainOutcome outcome) {
    QMetaObject::invokeMethod(
        ui, [done, outcome = std::move(outcome)]() mutable { done.tryComplete(std::move(outcome)); },
        Qt::QueuedConnection);
  };
  auto startJob = [context, deliver, operation, service = service_, key, value] {
    QKeychain::Job* job = nullptr;
    if (operation == Operation::read) {
      job = new QKeychain::ReadPasswordJob(service, context);
    } else if (operation == Operation::write) {
      auto* write = new QKeychain::WritePasswordJob(service, context);
      write->setTextData(value);
      job = write;
    } else {
      job = new QKeychain::DeletePasswordJob(service, context);
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    // Connected before start(), because a job without a backend may finish inside start().
    QObject::connect(job, &QKeychain::Job::finished, job, [deliver, operation](QKeychain::Job* finished) {
      detail::KeychainOutcome outcome{finished->error(), finished->errorString(), QString(), QString()};
      if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound) {
        outcome.cause = diagnoseKeychainFailure();
      }
      if (operation == Operation::read) {
        outcome.text = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
      }
      deliver(std::move(outcome));
    });
    job->start();
  };
  QMetaObject::invokeMethod(
      context,
      [context, deliver, startJob, operation, service = service_, key] {
        // Without a session bus no store of this desktop can answer: a job would load libsecret and its
        // libraries only to learn that.
        if (QString cause = keychainUnreachableCause(); !cause.isEmpty()) {
          return deliver(
              detail::KeychainOutcome{QKeychain::NoBackendAvailable, QString(), std::move(cause), QString()});
        }
        // An entry read straight from the Secret Service skips libsecret's encrypted session; whatever that
        // read does not find, qtkeychain answers.
        if (operation != Operation::read || !keychainUsesSecretService()) return startJob();
        readSecretServiceText(service, key, context, [deliver, startJob](SecretServiceText answer) {
          if (!answer.found) return startJob();
          deliver(detail::KeychainOutcome{QKeychain::NoError, QString(), QString(), std::move(answer.text)});
        });
      },
      Qt::QueuedConnection);
  co_return co_await done.future();
}

QCoro::Task<std::optional<QString>> QtSecureStorage::readRaw(QString key) {
  const detail::KeychainOutcome outcome = co_await runJob(Operation::read, key);
  if (outcome.error == QKeychain::EntryNotFound) co_return std::nullopt;
  if (outcome.error != QKeychain::NoError) throw errorOf(outcome);
  co_return outcome.text;
}

QCoro::Task<> QtSecureStorage::writeRaw(QString key, QString value) {
  const detail::KeychainOutcome outcome = co_await runJob(Operation::write, key, value);
  if (outcome.error != QKeychain::NoError) throw errorOf(outcome);
}

QCoro::Task<> QtSecureStorage::removeRaw(QString key) {
  const detail::KeychainOutcome outcome = co_await runJob(Operation::remove, key);
  if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
    throw errorOf(outcome);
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
  // Reads go to the store side by side (a start reads the session and the install id at once) while no
  // change is queued or under way; a read asked for after a change waits for it.
  if (changes_ == 0) co_return co_await readRaw(key);
  auto guard = co_await mutex_.lock();
  co_return co_await readRaw(key);
}

QCoro::Task<> QtSecureStorage::write(QString key, QString value) {
  const ChangeCount change(changes_);
  auto guard = co_await mutex_.lock();
  // Indexed before the value is written, so an entry never exists that removeAll() would miss.
  co_await updateIndex(key, true);
  co_await writeRaw(key, value);
}

QCoro::Task<> QtSecureStorage::remove(QString key) {
  const ChangeCount change(changes_);
  auto guard = co_await mutex_.lock();
  co_await removeRaw(key);
  co_await updateIndex(key, false);
}

QCoro::Task<> QtSecureStorage::flush() { auto guard = co_await mutex_.lock(); }

QCoro::Task<> QtSecureStorage::removeAll() {
  const ChangeCount change(changes_);
  auto guard = co_await mutex_.lock();
  const QStringList keys = co_await readIndex();
  for (const auto& key : keys) co_await removeRaw(key);
  co_await removeRaw(kIndexKey);
}

}  // namespace halvoren::foundation
