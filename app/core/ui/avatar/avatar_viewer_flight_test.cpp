#include "app/core/ui/avatar/halvoren_avatar.h"

#include "app/core/motion/hero_flight.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/media/avatar_viewer_screen.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"

#include "foundation/async/fake_clock.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

const QString kThumb = QStringLiteral("https://api.test/api/v1/media/avatar/user:7:a.jpg/thumb-96");
const QString kOriginal = QStringLiteral("https://api.test/api/v1/media/avatar/user:7:a.jpg/original");

// The box that the flight's picture paints in pure red in `shot`, the window's picture.
QRect redBox(const QImage& shot) {
  QRect box;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 240 && c.green() < 15 && c.blue() < 15) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// A 1000 × 700 window with a page that shows a 40 px avatar whose red thumbnail has come; a click on it opens
// the viewer, where a square photo shows contained, 700 × 700 in the middle.
class AvatarViewerFlightTest : public ::testing::Test {
 protected:
  AvatarViewerFlightTest() {
    setTheme(&window_, HalvorenTheme::dark());
    setWidgetClock(&window_, &clock_);
    setAvatarImages(&window_, images_);
    window_.resize(1000, 700);
    page_ = new QWidget(&window_);
    page_->setGeometry(window_.rect());
    window_.show();
    QApplication::setActiveWindow(&window_);
    buildAvatar();
  }

  ~AvatarViewerFlightTest() override {
    // Loads still on their way end, so that nothing waits on them when the test is over.
    images_->fail(kThumb);
    images_->fail(kOriginal);
    clock_.flushMicrotasks();
  }

  void buildAvatar() {
    avatar_ = new HalvorenAvatar(QStringLiteral("Anna"), 7, 40, page_);
    avatar_->setOpensViewer(true);
    avatar_->setAvatarUrl(QStringLiteral("avatars/7/a.jpg"));
    avatar_->setGeometry(QRect(QPoint(120, 480), avatar_->sizeHint()));
    avatar_->show();
    images_->arrive(kThumb, Qt::red);
    clock_.flushMicrotasks();
  }

  QRect avatarBox() const { return QRect(avatar_->mapTo(&window_, QPoint()), avatar_->size()); }
  QWidget* photo() const { return viewer_->findChild<QWidget*>(QStringLiteral("avatar-viewer-photo")); }

  QPointer<HeroFlight> openViewer() {
    QTest::mouseClick(avatar_, Qt::LeftButton);
    viewer_ = window_.findChild<AvatarViewerScreen*>();
    return flying();
  }
  // The original arrives and the flight in lands.
  void openAndLand() {
    openViewer();
    images_->arrive(kOriginal, Qt::red);
    clock_.advance(220ms);
  }
  QPointer<HeroFlight> flying() const {
    for (HeroFlight* flight : window_.findChildren<HeroFlight*>()) {
      if (flight->isVisible()) return flight;
    }
    return nullptr;
  }

  static constexpr QRect kPhotoBox{150, 0, 700, 700};

  foundation::FakeClock clock_;
  std::shared_ptr<DeferredAvatarImages> images_ = std::make_shared<DeferredAvatarImages>();
  QWidget window_;
  QWidget* page_ = nullptr;
  QPointer<HalvorenAvatar> avatar_;
  QPointer<AvatarViewerScreen> viewer_;
};

TEST_F(AvatarViewerFlightTest, TheAvatarsPictureGrowsFromItsCircleIntoThePhotosSquare) {
  const QRect from = avatarBox();
  QPointer<HeroFlight> flight = openViewer();
  ASSERT_TRUE(viewer_);
  ASSERT_TRUE(flight) << "the avatar's picture flies";
  EXPECT_EQ(flight->geometry(), from) << "it takes off where the avatar shows";
  EXPECT_DOUBLE_EQ(flight->cornerRadius(), 20.0) << "round";
  EXPECT_TRUE(photo()->isHidden()) << "the photo waits under the flight";

  clock_.advance(100ms);
  const QRect mid = flight->geometry();
  EXPECT_GT(mid.width(), from.width());
  EXPECT_LT(mid.width(), kPhotoBox.width());
  EXPECT_EQ(mid.width(), mid.height());
  EXPECT_GT(mid.left(), from.left());
  EXPECT_LT(mid.left(), kPhotoBox.left());
  EXPECT_LT(mid.top(), from.top());
  EXPECT_GT(mid.top(), kPhotoBox.top());
  EXPECT_GT(flight->cornerRadius(), 0.0);
  EXPECT_LT(flight->cornerRadius(), mid.width() / 2.0) << "neither round nor square half-way";
  const QImage shot = window_.grab().toImage();
  EXPECT_LE((redBox(shot).topLeft() - mid.topLeft()).manhattanLength(), 2)
      << "painted in its box, over the viewer";
  EXPECT_LE((redBox(shot).bottomRight() - mid.bottomRight()).manhattanLength(), 2);
  const QColor corner = shot.pixelColor(mid.topLeft() + QPoint(1, 1));
  EXPECT_LT(corner.red(), 200) << "its corners are still rounded off";
  EXPECT_TRUE(photo()->isHidden());

  clock_.advance(100ms);
  ASSERT_TRUE(flight);
  EXPECT_EQ(flight->geometry(), kPhotoBox) << "it lands where the photo shows";
  EXPECT_DOUBLE_EQ(flight->cornerRadius(), 0.0) << "square, as the photo is";
  EXPECT_TRUE(flight->isHidden());
  EXPECT_TRUE(photo()->isVisible()) << "landed: the viewer's own photo shows";
  EXPECT_EQ(viewer_->photoBox(), kPhotoBox);
}

// However it closes, and also when it closes before the flight in has landed, the photo flies back into the
// avatar where the avatar is now, from where the picture was.
TEST_F(AvatarViewerFlightTest, ClosingFliesThePhotoBackToWhereTheAvatarIsNow) {
  struct Case {
    const char* name;
    std::chrono::milliseconds openFor;
  };
  for (const Case c : {Case{"landed", 220ms}, Case{"half-way in", 100ms}}) {
    SCOPED_TRACE(c.name);
    avatar_->move(120, 480);
    QPointer<HeroFlight> in = openViewer();
    images_->arrive(kOriginal, Qt::red);
    clock_.advance(c.openFor);
    const QRect from = in && in->isVisible() ? in->geometry() : kPhotoBox;
    const double fromRadius = in && in->isVisible() ? in->cornerRadius() : 0.0;
    avatar_->move(600, 300);  // the page moved under the viewer
    const QRect to = avatarBox();

    QTest::keyClick(viewer_.data(), Qt::Key_Escape);
    QPointer<HeroFlight> back = flying();
    ASSERT_TRUE(back) << "the photo flies back";
    EXPECT_EQ(back->geometry(), from) << "it takes off where the picture is";
    EXPECT_DOUBLE_EQ(back->cornerRadius(), fromRadius) << "with the corners it has there";
    EXPECT_TRUE(photo()->isHidden()) << "the flight stands in for the photo";
    EXPECT_TRUE(avatar_->isHidden()) << "the avatar waits under the flight";

    clock_.advance(100ms);
    ASSERT_TRUE(back);
    const QRect mid = back->geometry();
    EXPECT_GT(mid.width(), to.width());
    EXPECT_LT(mid.width(), from.width());
    const QImage shot = window_.grab().toImage();
    EXPECT_LE((redBox(shot).center() - mid.center()).manhattanLength(), 2) << "painted on its way back";

    clock_.advance(100ms);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->geometry(), to) << "it lands in the avatar's new place";
    EXPECT_DOUBLE_EQ(back->cornerRadius(), 20.0) << "round again";
    EXPECT_TRUE(avatar_->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer_) << "the viewer has gone";
    EXPECT_TRUE(window_.findChildren<HeroFlight*>().isEmpty());
  }
}

TEST_F(AvatarViewerFlightTest, AnAvatarNoLongerWhollyOnScreenIsLeftToTheFade) {
  struct Case {
    const char* name;
    std::function<void()> away;
  };
  const Case cases[] = {
      {"its page is hidden", [this] { page_->hide(); }},
      {"scrolled half out of its page", [this] { avatar_->move(120, 680); }},
      {"deleted", [this] { delete avatar_.data(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openAndLand();
    ASSERT_TRUE(viewer_);
    c.away();
    QTest::keyClick(viewer_.data(), Qt::Key_Escape);
    EXPECT_FALSE(flying()) << "nothing flies";
    EXPECT_TRUE(photo()->isVisible()) << "the photo fades out with the backdrop";
    clock_.advance(160ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer_);
    // The next case starts from the avatar in its place on a shown page.
    page_->show();
    if (!avatar_) buildAvatar();
    avatar_->move(120, 480);
  }
}

}  // namespace
}  // namespace halvoren
