#include "app/core/motion/hero_flight.h"

#include "app/core/motion/widget_clock.h"

#include "foundation/async/fake_clock.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A window with a list on the left whose row shows a 40 px avatar, and a detail on the right that is built
// later with a 100 px avatar under a 30 px bar, as a detail pane opens beside its list.
class HeroFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setWidgetClock(&window, &clock);
    window.resize(800, 600);
    list = new QWidget(&window);
    list->setGeometry(0, 0, 300, 600);
    window.show();
  }

  // The detail's avatar, laid out in its column once the detail shows.
  QWidget* buildDetail(bool show = true) {
    detail = new QWidget(&window);
    detail->setGeometry(300, 0, 500, 600);
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 30, 0, 0);
    column->setSpacing(0);
    auto* avatar = new QWidget(detail);
    avatar->setFixedSize(100, 100);
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    column->addStretch(1);
    if (show) detail->show();
    return avatar;
  }

  HeroFlight* launchFromRow() {
    return HeroFlight::launch({.source = list, .box = kRowAvatar, .tag = u"contact-avatar-7"_s});
  }

  static constexpr QRect kRowAvatar{16, 120, 40, 40};
  static constexpr QRect kDetailAvatar{500, 30, 100, 100};  // 300 + (500 - 100) / 2, under the bar

  foundation::FakeClock clock;
  QWidget window;
  QWidget* list = nullptr;
  QWidget* detail = nullptr;
};

TEST_F(HeroFlightTest, CarriesTheRowsAvatarIntoTheDetailsAvatar) {
  QPointer<HeroFlight> flight = launchFromRow();
  ASSERT_TRUE(flight);
  EXPECT_TRUE(flight->isHidden()) << "nothing shows until a screen lands the flight";
  QWidget* avatar = buildDetail();
  ASSERT_TRUE(HeroFlight::land(avatar, u"contact-avatar-7"_s));

  EXPECT_TRUE(flight->isVisible());
  EXPECT_EQ(flight->geometry(), kRowAvatar) << "it takes off where the row shows the avatar";
  EXPECT_TRUE(avatar->isHidden()) << "the real avatar waits under the flight";

  // Eased out: half the time takes it most of the way, moving and growing together.
  clock.advance(100ms);
  const QRect mid = flight->geometry();
  const QPointF way = QPointF(mid.center() - kRowAvatar.center()) /
                      double((kDetailAvatar.center() - kRowAvatar.center()).x());
  EXPECT_GT(way.x(), 0.6);
  EXPECT_LT(way.x(), 0.99);
  EXPECT_GT(mid.width(), 70);
  EXPECT_LT(mid.width(), 100);
  EXPECT_EQ(mid.width(), mid.height());
  EXPECT_TRUE(avatar->isHidden());

  clock.advance(90ms);
  EXPECT_LE((flight->geometry().topLeft() - kDetailAvatar.topLeft()).manhattanLength(), 1);
  EXPECT_EQ(avatar->geometry().topLeft(), QPoint(200, 30)) << "the hidden avatar keeps its room";

  clock.advance(10ms);
  EXPECT_TRUE(!flight || flight->isHidden());
  EXPECT_TRUE(avatar->isVisible()) << "landed: the real avatar shows";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(flight) << "the flight goes with its end";
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(HeroFlightTest, WaitsUntilTheDestinationIsLaidOut) {
  QPointer<HeroFlight> flight = launchFromRow();
  QWidget* avatar = buildDetail(/*show=*/false);
  ASSERT_TRUE(HeroFlight::land(avatar, u"contact-avatar-7"_s));
  clock.advance(300ms);
  ASSERT_TRUE(flight);
  EXPECT_EQ(flight->geometry(), kRowAvatar) << "it holds at the row while the detail is not in place";
  detail->show();
  clock.advance(250ms);
  EXPECT_TRUE(!flight || flight->isHidden());
  EXPECT_TRUE(avatar->isVisible());
}

TEST_F(HeroFlightTest, NothingFliesWithoutBothEnds) {
  // A row scrolled partly out of the list.
  EXPECT_EQ(HeroFlight::launch({.source = list, .box = QRect(16, 580, 40, 40), .tag = u"t"_s}), nullptr);
  list->hide();
  EXPECT_EQ(launchFromRow(), nullptr) << "a list that is not shown";
  list->show();

  // A detail without the avatar never lands the flight: it ends unseen.
  QPointer<HeroFlight> flight = launchFromRow();
  ASSERT_TRUE(flight);
  clock.advance(HeroFlight::kClaimWindow);
  EXPECT_TRUE(!flight || flight->isHidden());
  QWidget* avatar = buildDetail();
  EXPECT_FALSE(HeroFlight::land(avatar, u"contact-avatar-7"_s)) << "too late";
  EXPECT_FALSE(HeroFlight::land(avatar, u"contact-avatar-8"_s)) << "another contact";
  EXPECT_TRUE(avatar->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(flight);
  EXPECT_TRUE(window.findChildren<HeroFlight*>().isEmpty());
}

// A flight back finds the element marked with its tag only where it shows whole: a clip of 300 × 200 holds a
// scrolled content with the element in it.
TEST_F(HeroFlightTest, FindsTheMarkedElementOnlyWhereItShowsWhole) {
  struct Case {
    const char* name;
    QPoint scroll;  // the content's place in the clip
    QPoint at;      // the element's place in the content
    bool clipShown;
    QString tag;
    bool found;
  };
  const Case cases[] = {
      {"in view", {0, -100}, {20, 120}, true, u"contact-avatar-7"_s, true},
      {"another tag", {0, -100}, {20, 120}, true, u"contact-avatar-8"_s, false},
      {"cut by the clip's bottom", {0, -100}, {20, 280}, true, u"contact-avatar-7"_s, false},
      {"scrolled above the clip", {0, -150}, {20, 120}, true, u"contact-avatar-7"_s, false},
      {"cut by the clip's right", {-20, 0}, {290, 20}, true, u"contact-avatar-7"_s, false},
      {"the clip is hidden", {0, -100}, {20, 120}, false, u"contact-avatar-7"_s, false},
  };
  auto* clip = new QWidget(list);
  clip->setGeometry(10, 10, 300, 200);
  auto* content = new QWidget(clip);
  content->resize(400, 800);
  auto* element = new QWidget(content);
  element->resize(40, 40);
  HeroFlight::tagElement(element, u"contact-avatar-7"_s);
  auto* unmarked = new QWidget(content);
  unmarked->setGeometry(20, 120, 40, 40);
  for (const Case& c : cases) {
    content->move(c.scroll);
    element->move(c.at);
    clip->setVisible(c.clipShown);
    EXPECT_EQ(HeroFlight::elementInView(&window, c.tag), c.found ? element : nullptr) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
