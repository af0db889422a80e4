// The covenant wizard through the real client and the local test backend on a virtual X server, driven only
// by input events. A member opens the Church tab, taps the covenant row, picks the church covenant among
// their campaigns, begins it, agrees to the first item not agreed yet, asks the ministers about the next one,
// and goes back to the list, which now reads "2 of 5 · Continue" for it; the backend holds both answers.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The church covenant of the demo seed: five items, the first already agreed by the demo member.
constexpr int kChurchCovenant = 1;
constexpr int kDemoMember = 101;

// The demo member's answers to the campaign as the backend holds them (item key → answer), with the texts of
// the questions asked on `asked`; none when the backend does not answer.
struct CovenantHeld {
  QJsonObject answers;
  QStringList questions;
};
std::optional<CovenantHeld> heldAnswers(BackendProcess& backend, int campaignId, const QString& asked) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("commitments"));
  if (!records) return std::nullopt;
  for (const QJsonValue& campaign : QJsonDocument::fromJson(*records).array()) {
    if (campaign.toObject().value(QStringLiteral("id")).toInt() != campaignId) continue;
    for (const QJsonValue& person : campaign.toObject().value(QStringLiteral("participants")).toArray()) {
      const QJsonObject p = person.toObject();
      if (p.value(QStringLiteral("userId")).toInt() != kDemoMember) continue;
      CovenantHeld held{p.value(QStringLiteral("answers")).toObject(), {}};
      for (const QJsonValue& text : p.value(QStringLiteral("questions")).toObject().value(asked).toArray())
        held.questions << text.toString();
      return held;
    }
  }
  return std::nullopt;
}

// The spoken name of the walk's step ("Item 3 of 5") once it reads `wanted`.
bool waitForStep(ClientRun& client, const QString& wanted) {
  return eventually(
      [&] {
        client.waitForNextListing(2000);
        return client.spokenName(QStringLiteral("covenant-step")) == wanted;
      },
      30000);
}

class CovenantE2ETest : public OneClientE2ETest {
 protected:
  CovenantE2ETest() : OneClientE2ETest(QStringLiteral("covenant")) {}
};

TEST_F(CovenantE2ETest, AMemberAgreesAsksAndSeesTheCampaignsProgressInTheList) {
  ClientRun client(home_.path(), QStringLiteral("member"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. The Church tab's covenant row opens the wizard: the member's campaigns.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("showcase-covenant-row"),
                                    QStringLiteral("church-vitrine-scroll")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("showcase-covenant-row")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/c/grace-church/covenant"))) << E2ESteps::describe(client);
  const QString row = QStringLiteral("covenant-list-item-%1").arg(kChurchCovenant);
  ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  EXPECT_TRUE(client.spokenName(row).value_or(QString()).endsWith(QStringLiteral("1 of 5 · Continue")))
      << client.spokenName(row).value_or(QString()).toStdString();
  steps_.keep(client, QStringLiteral("1-list"));

  // 2. The church covenant's cover, then its first item not agreed.
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("covenant-cover-start"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-cover"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("covenant-cover-start")));
  ASSERT_TRUE(waitForStep(client, QStringLiteral("Item 2 of 5"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-step"));

  // 3. Agreeing moves on to the next item.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("covenant-agree-cta")));
  ASSERT_TRUE(waitForStep(client, QStringLiteral("Item 3 of 5"))) << E2ESteps::describe(client);

  // 4. A question on it, typed in the prompt and sent; the walk moves on again.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("covenant-ask-question-cta")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("covenant-prompt-field"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("covenant-prompt-field"),
                              QStringLiteral("Which needs does this cover?")));
  steps_.keep(client, QStringLiteral("4-question"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("covenant-prompt-submit")));
  ASSERT_TRUE(waitForStep(client, QStringLiteral("Item 4 of 5"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-next-step"));

  // 5. Back from the campaign: the list, with the campaign's new progress.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("covenant-step/top-bar-back")));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(2000);
        return client.spokenName(row).value_or(QString()).endsWith(QStringLiteral("2 of 5 · Continue"));
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("6-list-after"));
  const std::optional<CovenantHeld> held = heldAnswers(backend_, kChurchCovenant, QStringLiteral("care"));
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(held->answers.value(QStringLiteral("worship")).toString(), QStringLiteral("AGREED"));
  EXPECT_EQ(held->answers.value(QStringLiteral("care")).toString(), QStringLiteral("QUESTION"));
  EXPECT_EQ(held->questions, QStringList{QStringLiteral("Which needs does this cover?")});
}

}  // namespace
