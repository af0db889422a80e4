// The idea board through the real client and the local test backend on a virtual X server, driven only by
// input events. The demo user opens Ideas, votes for an open card from the list and sees the count the server
// answers, opens that card and sees the same vote on its page, then suggests an idea in the form beside the
// list and sees the "Mine" tab count it.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <optional>

namespace {

// "board-row-<id>-vote" → the id.
std::optional<qint64> cardOfPill(const QString& path) {
  static const QRegularExpression pill(QStringLiteral("board-row-(\\d+)-vote$"));
  const QRegularExpressionMatch m = pill.match(path);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toLongLong();
}

// The count a pill reads aloud ("Votes: 12").
std::optional<qint64> spokenCount(const ClientRun& client, const QString& pill) {
  const std::optional<QString> spoken = client.spokenName(pill);
  if (!spoken) return std::nullopt;
  static const QRegularExpression number(QStringLiteral("(\\d+)$"));
  const QRegularExpressionMatch m = number.match(*spoken);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toLongLong();
}

class IdeasE2ETest : public OneClientE2ETest {
 protected:
  IdeasE2ETest() : OneClientE2ETest(QStringLiteral("ideas")) {}
};

TEST_F(IdeasE2ETest, VoteForACardFromTheBoardAndSeeTheVoteOnItsPage) {
  ClientRun client(home_.path(), QStringLiteral("ideas"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. Ideas: the open cards of the board.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-idea")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("board-row-*"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-board"));
  // The first pill of a card that the window shows whole.
  const QStringList rows = client.widgets(QStringLiteral("board-row-*"));
  std::optional<qint64> cardId;
  for (const QString& path : rows) {
    const std::optional<qint64> id = cardOfPill(path);
    const std::optional<QRect> box = client.widget(path);
    if (id && box && box->bottom() < 700) {
      cardId = id;
      break;
    }
  }
  ASSERT_TRUE(cardId) << rows.join(u' ').toStdString();
  const QString pill = QStringLiteral("board-row-%1-vote").arg(*cardId);
  const std::optional<qint64> before = spokenCount(client, pill);
  ASSERT_TRUE(before) << E2ESteps::describe(client);

  // 2. A vote from the list: one more than before once the server has answered.
  ASSERT_TRUE(steps_.clickOn(client, pill));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(2000);
        const std::optional<qint64> now = spokenCount(client, pill);
        return now && *now == *before + 1;
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-voted"));

  // 3. The card's page shows the vote cast.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("board-row-%1").arg(*cardId)));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("board-detail-vote"))) << E2ESteps::describe(client);
  EXPECT_EQ(client.spokenName(QStringLiteral("board-detail-vote")),
            QStringLiteral("Upvoted · %1").arg(*before + 1));
  steps_.keep(client, QStringLiteral("3-card"));

  // 4. A new idea from the form beside the list: the "Mine" tab counts one more.
  const std::optional<QString> mineBefore = client.spokenName(QStringLiteral("ideas-folder-mine"));
  ASSERT_TRUE(mineBefore) << E2ESteps::describe(client);
  const qint64 mineCount = mineBefore->section(u' ', -1).toLongLong();
  const QString title = QStringLiteral("Large print for the song sheets");
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ideas-suggest")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("idea-submit-title"), title));
  ASSERT_TRUE(
      steps_.typeInto(client, QStringLiteral("idea-submit-description"),
                      QStringLiteral("The older members read the words from the sheet, not the screen.")));
  steps_.keep(client, QStringLiteral("4-form"));
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("idea-submit-send"),
                                    QStringLiteral("idea-submit-pane/qt_scrollarea_viewport")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("idea-submit-send")));
  // Sent, the form leaves the pane and the counts are read again.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("idea-pane-empty"))) << E2ESteps::describe(client);
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(2000);
        return client.spokenName(QStringLiteral("ideas-folder-mine")) ==
               QStringLiteral("Mine %1").arg(mineCount + 1);
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-mine"));
}

}  // namespace
