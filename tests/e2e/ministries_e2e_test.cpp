// Ministries through the real client and the local test backend on a virtual X server, driven only by input
// events. The first demo user opens Ministries and sees the tree (Worship with Choir and Sound and media below
// it, Streaming one level further down), creates a ministry under Hospitality with the form's parent picker,
// then opens Worship, opens its chat from the ministry page and sends a text, which the backend stores in
// that chat. What reached the backend is checked in its records, what the user sees in the client's trace
// and screenshots.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <functional>
#include <optional>

namespace {

// The seed's tree: Worship (1) ← Choir (2), Sound and media (3) ← Streaming (4); Hospitality (9).
constexpr qint64 kWorshipId = 1;
constexpr qint64 kChoirId = 2;
constexpr qint64 kSoundId = 3;
constexpr qint64 kStreamingId = 4;
constexpr qint64 kHospitalityId = 9;

QList<QJsonObject> backendMinistries(BackendProcess& backend) {
  QList<QJsonObject> ministries;
  const std::optional<QByteArray> text = backend.inspect(QStringLiteral("ministries"));
  if (!text) return ministries;
  for (const QJsonValue& m : QJsonDocument::fromJson(*text).array()) ministries << m.toObject();
  return ministries;
}

std::optional<QJsonObject> backendMinistry(BackendProcess& backend,
                                           const std::function<bool(const QJsonObject&)>& is) {
  for (const QJsonObject& m : backendMinistries(backend)) {
    if (is(m)) return m;
  }
  return std::nullopt;
}

// The list's rows are named "row-" and their key.
QString treeRow(qint64 ministryId) { return QStringLiteral("row-ministry-row-%1").arg(ministryId); }

// The top of a widget of the latest listing, in the window; none while it is not listed.
std::optional<int> topOf(const ClientRun& client, const QString& widget) {
  const std::optional<QRect> box = client.widget(widget);
  if (!box) return std::nullopt;
  return box->top();
}

class MinistriesE2ETest : public OneClientE2ETest {
 protected:
  MinistriesE2ETest() : OneClientE2ETest(QStringLiteral("ministries")) {}
};

TEST_F(MinistriesE2ETest, BrowseTheTreeWriteInAMinistryChatAndCreateAMinistryUnderAParent) {
  const std::optional<QJsonObject> worship = backendMinistry(
      backend_, [](const QJsonObject& m) { return m[QStringLiteral("id")].toInteger() == kWorshipId; });
  ASSERT_TRUE(worship) << backend_.output().constData();
  const QJsonObject link = (*worship)[QStringLiteral("chats")].toArray().first().toObject();
  const qint64 linkId = link[QStringLiteral("id")].toInteger();
  const qint64 chatId = link[QStringLiteral("chatId")].toInteger();
  ASSERT_NE(chatId, 0) << "the seed's ministry chat is ready from the start";

  ClientRun client(home_.path(), QStringLiteral("ministries"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. Ministries: the tree, each child below its parent.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-ministries")));
  ASSERT_TRUE(client.waitForWidget(treeRow(kStreamingId))) << E2ESteps::describe(client);
  const auto below = [&](qint64 upper, qint64 lower) {
    const std::optional<int> a = topOf(client, treeRow(upper));
    const std::optional<int> b = topOf(client, treeRow(lower));
    return a && b && *a < *b;
  };
  EXPECT_TRUE(below(kWorshipId, kChoirId));
  EXPECT_TRUE(below(kChoirId, kSoundId)) << "siblings by name";
  EXPECT_TRUE(below(kSoundId, kStreamingId));
  steps_.keep(client, QStringLiteral("1-tree"));

  // 2. A new ministry under Hospitality, its parent chosen in the picker, from the list already shown.
  const QString name = QStringLiteral("Coffee corner");
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ministries-create-button")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("ministry-form-name"), name));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ministry-form-parent")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ministry-parent-%1").arg(kHospitalityId)));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ministry-parent-save")));
  steps_.keep(client, QStringLiteral("2-form"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ministry-form-submit")));
  std::optional<QJsonObject> created;
  ASSERT_TRUE(eventually(
      [&] {
        created = backendMinistry(backend_,
                                  [&](const QJsonObject& m) { return m[QStringLiteral("name")] == name; });
        return created.has_value();
      },
      30000))
      << E2ESteps::describe(client);
  EXPECT_EQ((*created)[QStringLiteral("parentId")].toInteger(), kHospitalityId);
  // The list syncs again after the change: the new ministry stands below its parent.
  const qint64 createdId = (*created)[QStringLiteral("id")].toInteger();
  ASSERT_TRUE(client.waitForWidget(treeRow(createdId))) << E2ESteps::describe(client);
  EXPECT_TRUE(below(kHospitalityId, createdId));
  steps_.keep(client, QStringLiteral("3-created"));

  // 3. Worship's page and its chat, with a text that reaches the backend.
  ASSERT_TRUE(steps_.clickOn(client, treeRow(kWorshipId)));
  const QString chatRow = QStringLiteral("ministry-chat-row-%1").arg(linkId);
  ASSERT_TRUE(client.waitForWidget(chatRow)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-ministry"));
  ASSERT_TRUE(steps_.clickOn(client, chatRow));
  const QString hello = QStringLiteral("Rehearsal at 18:30, see you there!");
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("composer-field"), hello));
  ASSERT_TRUE(display_.key(QStringLiteral("Return")));
  ASSERT_TRUE(eventually(
      [&] {
        return backendMessageId(
                   backend_, chatId,
                   [&](const QJsonObject& m) { return m[QStringLiteral("content")].toString() == hello; })
            .has_value();
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-sent"));
}

}  // namespace
