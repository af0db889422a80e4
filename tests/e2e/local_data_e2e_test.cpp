// The real client and the local test backend under a virtual X server, as a member meets a damaged local
// database: five messages written while the server cannot be reached, the client quit, its database file cut
// in half, the client started again. The member is told that the local data was set aside, and the five are
// sent once.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonObject>

namespace {

constexpr qint64 kGroupChatId = 2;
const QString kGroupRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kGroupChatId);

class LocalDataE2ETest : public OneClientE2ETest {
 protected:
  LocalDataE2ETest() : OneClientE2ETest(QStringLiteral("local-data")) {}

  QStringList groupTexts() {
    QStringList texts;
    for (const QJsonObject& message : backendMessages(backend_, kGroupChatId))
      texts << message[QStringLiteral("content")].toString();
    return texts;
  }
  // The client's database file under the run's data folder.
  QString databaseFile() const {
    QDirIterator files(home_.path(), {QStringLiteral("halvoren.sqlite")}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
  }
};

TEST_F(LocalDataE2ETest, FiveMessagesWrittenOfflineSurviveTheirFileCutInHalfAndTheMemberIsTold) {
  QStringList written;
  for (int i = 1; i <= 5; ++i) written << QStringLiteral("Written offline, number %1").arg(i);
  {
    ClientRun first(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(first);
    ASSERT_TRUE(steps_.signIn(first, kDemoPhoneDigits, kDemoPhone));
    ASSERT_TRUE(steps_.clickOn(first, kGroupRow)) << E2ESteps::describe(first);
    ASSERT_TRUE(backend_.setReachable(false));
    for (const QString& text : written) {
      ASSERT_TRUE(steps_.typeInto(first, QStringLiteral("composer-field"), text));
      ASSERT_TRUE(display_.key(QStringLiteral("Return")));
    }
    steps_.keep(first, QStringLiteral("1-written-offline"));
    ASSERT_TRUE(steps_.quit(first));
  }
  for (const QString& text : written) EXPECT_FALSE(groupTexts().contains(text)) << "sent while offline";

  const QString file = databaseFile();
  ASSERT_FALSE(file.isEmpty()) << "the client left no database file";
  QFile cut(file);
  ASSERT_TRUE(cut.resize(cut.size() / 2));
  ASSERT_TRUE(backend_.setReachable(true));

  ClientRun again(home_.path(), QStringLiteral("again"), backend_, display_, ClientRun::Keyring::unlocked);
  ASSERT_TRUE(again.start());
  ASSERT_TRUE(again.waitForWidget(QStringLiteral("halvoren-dialog"))) << E2ESteps::describe(again);
  steps_.keep(again, QStringLiteral("2-told"));
  EXPECT_EQ(again.spokenName(QStringLiteral("halvoren-dialog")).value_or(QString()),
            QStringLiteral("Local data was damaged"))
      << E2ESteps::describe(again);
  const auto missing = [&] {
    const QStringList texts = groupTexts();
    QStringList absent;
    for (const QString& text : written)
      if (!texts.contains(text)) absent << text;
    return absent;
  };
  EXPECT_TRUE(eventually([&] { return missing().isEmpty(); }))
      << "never reached the server: " << missing().join(QStringLiteral(", ")).toStdString();
  const QStringList texts = groupTexts();
  for (const QString& text : written) EXPECT_EQ(texts.count(text), 1) << text.toStdString();
  ASSERT_TRUE(steps_.quit(again));
}

}  // namespace
