// Personal storage through the real client and the local test backend on a virtual X server, driven only by
// input events: the demo user opens Settings → Data and storage, picks the clean-up preset "Videos over
// 20 MB" of Grace Church, which opens the file list with those files checked, deletes them after the
// confirmation, and the backend keeps every other file.
//
// Screenshots of every step are kept in the build folder (e2e-storage-*.png) for a person to look at.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr qint64 kGraceChurch = 1;
constexpr qint64 kDemoUserId = 101;
constexpr qint64 kLargeVideoBytes = 20LL * 1024 * 1024;

// What the backend stores of the demo user: the ids of all files, and of Grace Church's videos over 20 MB.
struct StoredFiles {
  QSet<qint64> all;
  QSet<qint64> largeGraceVideos;
};

std::optional<StoredFiles> storedFilesOf(BackendProcess& backend) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("storage"));
  if (!records) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(*records);
  if (!document.isArray()) return std::nullopt;
  StoredFiles out;
  for (const QJsonValue& value : document.array()) {
    const QJsonObject f = value.toObject();
    if (f.value(QStringLiteral("ownerId")).toInteger() != kDemoUserId) continue;
    const qint64 id = f.value(QStringLiteral("mediaUploadId")).toInteger();
    out.all.insert(id);
    if (f.value(QStringLiteral("workspaceId")).toInteger() == kGraceChurch &&
        f.value(QStringLiteral("kindGroup")).toString() == QStringLiteral("VIDEO") &&
        f.value(QStringLiteral("sizeBytes")).toInteger() >= kLargeVideoBytes)
      out.largeGraceVideos.insert(id);
  }
  return out;
}

class StorageE2ETest : public OneClientE2ETest {
 protected:
  StorageE2ETest() : OneClientE2ETest(QStringLiteral("storage")) {}
};

TEST_F(StorageE2ETest, TheLargeVideosPresetDeletesGraceChurchsVideosOver20MbAndKeepsEverythingElse) {
  const std::optional<StoredFiles> before = storedFilesOf(backend_);
  ASSERT_TRUE(before.has_value()) << "the backend does not list its stored files";
  ASSERT_FALSE(before->largeGraceVideos.isEmpty()) << "the demo seed has no large videos";

  ClientRun client(home_.path(), QStringLiteral("member"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone)) << E2ESteps::describe(client);

  // 1. Settings → Data and storage: the overview of every workspace.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-storage"), QStringLiteral("settings-pane")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-storage")));
  const QString preset = QStringLiteral("storage-cleanup-1/storage-presets-card/storage-preset-largeVideos");
  ASSERT_TRUE(client.waitForWidget(preset)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-overview"));

  // 2. The preset opens the file list with the large videos checked.
  ASSERT_TRUE(steps_.scrollIntoView(client, preset, QStringLiteral("storage-screen")));
  ASSERT_TRUE(steps_.clickOn(client, preset));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("storage-files-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("storage-delete-selected"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-files-checked"));

  // 3. Delete, confirmed in the dialog.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("storage-delete-selected")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("halvoren-dialog-primary"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-confirm"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-dialog-primary")));

  // 4. The backend has lost exactly those videos.
  std::optional<StoredFiles> after;
  EXPECT_TRUE(eventually([&] {
    after = storedFilesOf(backend_);
    return after && after->largeGraceVideos.isEmpty();
  })) << "large videos left: "
      << (after ? after->largeGraceVideos.size() : -1);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->all, before->all - before->largeGraceVideos) << "files outside the preset were deleted";
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("storage-files-empty"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-deleted"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
