// ctest-label: realtime (a session bus and a keyring daemon of the suite's own)
#include "foundation/ports/secret_service_text.h"

#include "foundation/ports/qt_secure_storage.h"
#include "foundation/testing/run_async.h"
#include "tests/keyring/keyring_session.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>

#include <memory>
#include <optional>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;
using testing::runTask;
using testing::spinUntil;

const QString kBus = QStringLiteral("halvoren-secret-service-test");

// One keyring for the suite: this process's own D-Bus use (qtkeychain's through libsecret, Qt's session bus)
// stays with the first session bus it meets, which must be the suite's.
class SecretServiceTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new QTemporaryDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_->path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_->filePath(QStringLiteral("data")));
    // The daemon's control socket goes there: a folder of the suite's own, private as the daemon wants it.
    const QString runtime = home_->filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    keyring_ = new halvoren::testing::KeyringSession(environment, QStringLiteral("halvoren-test"));
    if (keyring_->address().isEmpty()) return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", keyring_->address().toUtf8());
    (void)QDBusConnection::connectToBus(keyring_->address(), kBus);
  }
  static void TearDownTestSuite() {
    QDBusConnection::disconnectFromBus(kBus);
    delete keyring_;
    keyring_ = nullptr;
    delete home_;
    home_ = nullptr;
  }

  void SetUp() override {
    if (keyring_->address().isEmpty()) GTEST_SKIP() << "needs dbus-run-session and gnome-keyring-daemon";
    ASSERT_TRUE(QDBusConnection(kBus).isConnected());
    QDBusConnectionInterface* session = QDBusConnection::sessionBus().interface();
    if (session == nullptr || !session->isServiceRegistered(QDBusConnection(kBus).baseService()).value())
      GTEST_SKIP()
          << "this process used another session bus before the suite; run the suite alone (ctest does)";
  }

  // The direct read of `key` under `service`, over the suite's bus unless another connection is named.
  static SecretServiceText readDirect(const QString& service, const QString& key,
                                      const QString& connection = kBus) {
    QObject context;
    std::optional<SecretServiceText> answer;
    readSecretServiceText(
        service, key, &context, [&answer](SecretServiceText text) { answer = std::move(text); }, connection);
    EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }, 10s)) << "no answer for " << key.toStdString();
    return answer.value_or(SecretServiceText{});
  }

  static QString uniqueService() {
    return QStringLiteral("halvoren-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  }

  static QTemporaryDir* home_;
  static halvoren::testing::KeyringSession* keyring_;
};

QTemporaryDir* SecretServiceTextTest::home_ = nullptr;
halvoren::testing::KeyringSession* SecretServiceTextTest::keyring_ = nullptr;

TEST_F(SecretServiceTextTest, AnEntryWrittenThroughQtkeychainIsReadStraightFromTheServiceAndNothingElseIs) {
  const QString service = uniqueService();
  QtSecureStorage storage(service);
  const QString text = QStringLiteral(R"({"accessToken":"eyJ.тест.✓","refreshToken":"r"})");
  runTask(storage.write(QStringLiteral("auth.tokens.v2"), text));
  runTask(storage.write(QStringLiteral("device.install_id"), QStringLiteral("0b0c")));

  const SecretServiceText found = readDirect(service, QStringLiteral("auth.tokens.v2"));
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.text, text);
  EXPECT_EQ(readDirect(service, QStringLiteral("device.install_id")).text, QStringLiteral("0b0c"));

  struct Miss {
    const char* what;
    QString service;
    QString key;
  };
  for (const Miss& miss : {Miss{"another key", service, QStringLiteral("auth.tokens")},
                           Miss{"another service", uniqueService(), QStringLiteral("auth.tokens.v2")}}) {
    const SecretServiceText answer = readDirect(miss.service, miss.key);
    EXPECT_FALSE(answer.found) << miss.what;
    EXPECT_TRUE(answer.text.isEmpty()) << miss.what;
  }

  // The storage's own reads take the same way, and a removed entry is gone from both.
  EXPECT_EQ(runTask(storage.read(QStringLiteral("auth.tokens.v2"))), std::optional<QString>(text));
  runTask(storage.remove(QStringLiteral("auth.tokens.v2")));
  EXPECT_FALSE(readDirect(service, QStringLiteral("auth.tokens.v2")).found);
  EXPECT_EQ(runTask(storage.read(QStringLiteral("auth.tokens.v2"))), std::nullopt);
  runTask(storage.removeAll());
}

TEST_F(SecretServiceTextTest, WithoutABusTheAnswerIsNotFound) {
  EXPECT_FALSE(readDirect(uniqueService(), QStringLiteral("auth.tokens.v2"),
                          QStringLiteral("halvoren-never-connected"))
                   .found);
}

// Where qtkeychain keeps a desktop's entries, from the variables it looks at; every other variable unset.
TEST(KeychainUsesSecretServiceTest, OnlyWhereQtkeychainReadsThroughLibsecret) {
  struct Case {
    const char* name;
    QList<std::pair<const char*, const char*>> variables;
    bool expected;
  };
  const QList<Case> cases = {
      {"no desktop named", {}, true},
      {"GNOME", {{"XDG_CURRENT_DESKTOP", "GNOME"}}, true},
      {"a desktop list with GNOME", {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, true},
      {"XFCE", {{"XDG_CURRENT_DESKTOP", "XFCE"}, {"DESKTOP_SESSION", "xfce"}}, true},
      {"KDE", {{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_SESSION_VERSION", "6"}}, false},
      {"a KDE session only", {{"DESKTOP_SESSION", "kde"}}, false},
      {"Plasma", {{"DESKTOP_SESSION", "plasmawayland"}}, false},
      {"a full KDE session", {{"KDE_FULL_SESSION", "true"}}, false},
      {"libsecret picked on KDE",
       {{"XDG_CURRENT_DESKTOP", "KDE"}, {"QTKEYCHAIN_BACKEND", "libsecret"}},
       true},
      {"KWallet picked", {{"QTKEYCHAIN_BACKEND", "kwallet6"}}, false},
  };
  const QList<const char*> names = {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                    "KDE_SESSION_VERSION", "QTKEYCHAIN_BACKEND"};
  QList<std::optional<QByteArray>> saved;
  for (const char* name : names)
    saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
  for (const Case& c : cases) {
    for (const char* name : names) qunsetenv(name);
    for (const auto& [name, value] : c.variables) qputenv(name, value);
    EXPECT_EQ(keychainUsesSecretService(), c.expected) << c.name;
  }
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (saved[i]) {
      qputenv(names[i], *saved[i]);
    } else {
      qunsetenv(names[i]);
    }
  }
}

}  // namespace
}  // namespace halvoren::foundation
