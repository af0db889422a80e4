// The member's badge and a session's material through two real clients and the local test backend, driven
// only by input events. Maria, a participant of the summer conference, opens her badge from the event's page
// and sees its QR code; the first demo user opens the opening plenary from the programme and its slides,
// which download through the materials cache and open in the file preview as a PDF.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kBadgeConference = 6;
constexpr qint64 kBadgeOpening = 602;
constexpr qint64 kBadgeOpeningSlides = 6022;

class EventsBadgeE2ETest : public TwoClientE2ETest {
 protected:
  EventsBadgeE2ETest() : TwoClientE2ETest(QStringLiteral("events-badge")) {}

  // From the home screen to the conference's page.
  ::testing::AssertionResult openConference(ClientRun& client, const E2ESteps& steps) {
    if (!client.waitForWidget(QStringLiteral("home-rail")))
      return ::testing::AssertionFailure() << "no home rail " << E2ESteps::describe(client);
    if (auto r = steps.scrollIntoView(client, QStringLiteral("home-rail-module-events"),
                                      QStringLiteral("home-rail"), 0);
        !r)
      return r;
    if (auto r = steps.clickOn(client, QStringLiteral("home-rail-module-events")); !r) return r;
    const QString row = QStringLiteral("events-list/row-event-row-%1").arg(kBadgeConference);
    if (!client.waitForWidget(row))
      return ::testing::AssertionFailure() << "no event row " << E2ESteps::describe(client);
    if (auto r = steps.clickOn(client, row); !r) return r;
    if (!client.waitForWidget(QStringLiteral("event-page-my-badge")))
      return ::testing::AssertionFailure() << "no event page " << E2ESteps::describe(client);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(EventsBadgeE2ETest, AParticipantShowsHerBadgeAndASessionsSlidesOpenInTheFilePreview) {
  ClientRun maria(homeB_.path(), QStringLiteral("maria"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(maria.start());
  ASSERT_TRUE(stepsB_.signIn(maria, kSecondDemoPhoneDigits, kSecondDemoPhone));

  // 1. Maria's badge from the conference's page: the card with its code and the offline hint.
  ASSERT_TRUE(openConference(maria, stepsB_));
  stepsB_.keep(maria, QStringLiteral("1-event-page"));
  ASSERT_TRUE(stepsB_.clickOn(maria, QStringLiteral("event-page-my-badge")));
  ASSERT_TRUE(maria.waitForWidget(QStringLiteral("event-badge-qr"))) << E2ESteps::describe(maria);
  ASSERT_TRUE(maria.waitForWidget(QStringLiteral("event-badge-hint"))) << E2ESteps::describe(maria);
  ASSERT_FALSE(maria.waitForWidget(QStringLiteral("event-badge-error"), 500));
  stepsB_.keep(maria, QStringLiteral("2-badge"));

  // 2. The first demo user opens the opening plenary from today's programme, then its slides.
  ClientRun member(homeA_.path(), QStringLiteral("member"), backend_, displayA_, ClientRun::Keyring::none);
  ASSERT_TRUE(member.start());
  ASSERT_TRUE(stepsA_.signIn(member, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(openConference(member, stepsA_));
  // The row's title, not its hall line (which opens the hall's sheet).
  const QString row = QStringLiteral("event-session-title-%1").arg(kBadgeOpening);
  ASSERT_TRUE(member.waitForWidget(row)) << E2ESteps::describe(member);
  ASSERT_TRUE(stepsA_.scrollIntoView(member, row, QStringLiteral("event-page-body")));
  ASSERT_TRUE(stepsA_.clickOn(member, row));
  ASSERT_TRUE(member.waitForWidget(QStringLiteral("session-title"))) << E2ESteps::describe(member);
  const QString slides = QStringLiteral("session-material-%1").arg(kBadgeOpeningSlides);
  ASSERT_TRUE(member.waitForWidget(slides)) << E2ESteps::describe(member);
  ASSERT_TRUE(stepsA_.scrollIntoView(member, slides, QStringLiteral("session-screen")));
  stepsA_.keep(member, QStringLiteral("3-session"));
  ASSERT_TRUE(stepsA_.clickOn(member, slides));
  ASSERT_TRUE(member.waitForWidget(QStringLiteral("file-preview-pdf"), 30000)) << E2ESteps::describe(member);
  stepsA_.keep(member, QStringLiteral("4-slides"));
}

}  // namespace
