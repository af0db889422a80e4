// The badge screen's views: the code's side grows with the window up to 280, the code is level M, the
// printed card stays white in the dark theme, and each failure has its text.
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/qr/qr_code_matrix_testing.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/presentation/badge/event_badge_card.h"
#include "app/features/events/presentation/badge/event_badge_screen.h"
#include "app/l10n/events_session_strings.h"

#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

constexpr int kBadgeLevelM = 0;

TEST(EventBadgeViewsTest, TheCodeSideIsTheColumnLessTheCardMarginsUpTo280) {
  const std::pair<int, int> cases[] = {{0, 0},     {40, 0},    {41, 1},   {200, 160},
                                       {319, 279}, {320, 280}, {900, 280}};
  for (const auto& [available, side] : cases) EXPECT_EQ(badgeQrSide(available), side) << available;
}

TEST(EventBadgeViewsTest, TheBadgeCodeIsLevelM) {
  const std::optional<QrCodeMatrix> m = encodeQrCodeM(u"evt:6:p31"_s);
  ASSERT_TRUE(m);
  EXPECT_EQ(qrFormatLevel(*m), kBadgeLevelM);
  EXPECT_EQ(qrSecondFormatLevel(*m), kBadgeLevelM);
  EXPECT_EQ(m->version, 1);
}

TEST(EventBadgeViewsTest, TheCardStaysWhiteInTheDarkThemeAndLeavesOutMissingNames) {
  setApplicationTheme(HalvorenTheme::dark());
  const EventBadge badge{.eventId = 6,
                         .eventTitle = u"Summer Conference"_s,
                         .participantId = 31,
                         .qrPayload = u"evt:6:p31"_s,
                         .role = u"PARTICIPANT"_s};
  EventBadgeCard card(badge, 200);
  card.resize(card.sizeHint());
  EXPECT_FALSE(card.findChild<QWidget*>(u"event-badge-name"_s));
  EXPECT_FALSE(card.findChild<QWidget*>(u"event-badge-category"_s));
  auto* qr = card.findChild<EventBadgeQrCode*>(u"event-badge-qr"_s);
  ASSERT_TRUE(qr);
  EXPECT_TRUE(qr->hasCode());
  EXPECT_EQ(qr->size(), QSize(200, 200));
  const QImage image = card.grab().toImage();
  EXPECT_EQ(image.pixelColor(image.width() / 2, 6), QColor(Qt::white));
  // The quiet margin inside the code's square is white too; a finder pattern's corner is black.
  const QImage code = qr->grab().toImage();
  EXPECT_EQ(code.pixelColor(4, 4), QColor(Qt::white));
  EXPECT_EQ(code.pixelColor(12, 12), QColor(Qt::black));
  clearApplicationTheme();
}

TEST(EventBadgeViewsTest, EachFailureHasItsText) {
  QWidget host;
  const EventsSessionStrings t = EventsSessionStrings::of(&host);
  const auto of = [](auto e) { return std::make_exception_ptr(e); };
  EXPECT_EQ(badgeErrorText(of(EventsException(EventsErrorReason::notAParticipantOfEvent)), t),
            t.eventsBadgeNotParticipant());
  EXPECT_EQ(badgeErrorText(of(EventsException(EventsErrorReason::notAParticipant)), t),
            t.eventsBadgeNotParticipant());
  EXPECT_EQ(badgeErrorText(of(EventsException(EventsErrorReason::unknown)), t), t.eventsBadgeFailed());
  EXPECT_EQ(badgeErrorText(of(std::runtime_error("x")), t), t.eventsBadgeFailed());
  EXPECT_NE(t.eventsBadgeNotParticipant(), t.eventsBadgeFailed());
}

}  // namespace
}  // namespace halvoren
