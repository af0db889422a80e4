#include "app/core/ui/media/avatar_viewer_screen.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/drag_to_dismiss.h"
#include "app/core/ui/media/zoomable_photo_view.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"

#include "foundation/async/fake_clock.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

TEST(DecodeEdgeTest, LongerSideInPixelsRoundedUpTo512AndCapped) {
  struct Case {
    QSizeF size;
    double ratio;
    int edge;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{1000, 700}, 2, 2048}, {{700, 1000}, 1, 1024}, {{400, 300}, 1, 512},    {{512, 100}, 1, 512},
      {{513, 100}, 1, 1024},  {{1100, 800}, 1, 1536}, {{3000, 2000}, 1, 2048}, {{0, 0}, 1, 2048},
      {{nan, 100}, 1, 2048},  {{800, 600}, 0, 2048},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AvatarViewerScreen::decodeEdgeFor(c.size, c.ratio), c.edge)
        << c.size.width() << "×" << c.size.height() << " at " << c.ratio;
  }
}

struct LoadRequest {
  QString url;
  std::optional<QString> key;
  int maxSide;
};

class FakeAvatarImages : public AvatarImages {
 public:
  MediaUrlBases urlBases() const override {
    return {QStringLiteral("https://api.test"), QStringLiteral("https://cdn.test")};
  }
  std::optional<QImage> cached(const QString&, const std::optional<QString>&, int) const override {
    return std::nullopt;
  }
  QCoro::Task<QImage> load(QString url, std::optional<QString> key, int maxSide) override {
    requests.push_back({url, key, maxSide});
    const auto it = images.find(url);
    if (it == images.end()) throw std::runtime_error("not found");
    co_return *it;
  }

  QHash<QString, QImage> images;
  std::vector<LoadRequest> requests;
};

const QString kOriginal = QStringLiteral("https://api.test/api/v1/media/avatar/user:7:a.jpg/original");
const QString kThumb = QStringLiteral("https://api.test/api/v1/media/avatar/user:7:a.jpg/thumb-96");

QImage solid(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::darkCyan);
  return image;
}

class AvatarViewerTest : public ::testing::Test {
 protected:
  AvatarViewerTest() {
    setTheme(&window_, HalvorenTheme::dark());
    setWidgetClock(&window_, &clock_);
    window_.resize(1000, 700);
    window_.show();
  }

  AvatarViewerScreen* open(std::shared_ptr<AvatarImages> images) {
    setAvatarImages(&window_, std::move(images));
    auto* screen = AvatarViewerScreen::open(&window_, {.avatarUrl = QStringLiteral("avatars/7/a.jpg"),
                                                       .heroTag = QStringLiteral("tag"),
                                                       .thumbSize = 96,
                                                       .label = QStringLiteral("Anna")});
    clock_.flushMicrotasks();
    clock_.advance(220ms);
    return screen;
  }

  // Whether the screen is gone once its fade-out is over.
  static bool goneAfterFade(foundation::FakeClock& clock, QPointer<AvatarViewerScreen> screen) {
    clock.advance(160ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(AvatarViewerTest, WithoutAFullSizeUrlTheAreaIsEmptyAndEveryWayCloses) {
  const std::function<void(AvatarViewerScreen*)> ways[] = {
      [](AvatarViewerScreen* s) { QTest::keyClick(s, Qt::Key_Escape); },
      [](AvatarViewerScreen* s) {
        QTest::mouseClick(s->findChild<TapTarget*>(QStringLiteral("avatar-viewer-close")), Qt::LeftButton);
      },
      [](AvatarViewerScreen* s) {
        DragToDismiss* drag = s->dragToDismiss();
        drag->pointerDown(QPointF(500, 300));
        drag->pointerMove(QPointF(500, 450));
        drag->pointerUp();
      },
  };
  for (const auto& close : ways) {
    QPointer<AvatarViewerScreen> screen = open(nullptr);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(window_.focusWidget(), screen->findChild<QWidget*>(QStringLiteral("avatar-viewer-close")))
        << "takes the keyboard focus when it opens, on its close button";
    EXPECT_EQ(screen->findChild<ZoomablePhotoView*>(), nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("avatar-viewer-placeholder")), nullptr);
    close(screen);
    EXPECT_TRUE(screen->isClosing());
    EXPECT_TRUE(goneAfterFade(clock_, screen));
  }
}

TEST_F(AvatarViewerTest, AFailedFullSizeLoadShowsTheThumbnailAndTheMessageAndATapCloses) {
  auto images = std::make_shared<FakeAvatarImages>();
  images->images.insert(kThumb, solid(96, 96));
  QPointer<AvatarViewerScreen> screen = open(images);
  ASSERT_EQ(images->requests.size(), 2u);
  EXPECT_EQ(images->requests[0].url, kThumb);
  EXPECT_EQ(images->requests[0].key, QStringLiteral("avatar:user:7:a.jpg:96"));
  EXPECT_EQ(images->requests[1].url, kOriginal);
  EXPECT_EQ(images->requests[1].key, QStringLiteral("avatar:user:7:a.jpg:original"));
  EXPECT_EQ(images->requests[1].maxSide,
            AvatarViewerScreen::decodeEdgeFor(window_.size(), window_.devicePixelRatioF()));

  auto* placeholder = screen->findChild<TapTarget*>(QStringLiteral("avatar-viewer-placeholder"));
  ASSERT_NE(placeholder, nullptr);
  const QImage shown = placeholder->grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::darkCyan))
      << "the thumbnail fills the middle";
  QTest::mouseClick(placeholder, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(goneAfterFade(clock_, screen));
}

TEST_F(AvatarViewerTest, TheFullSizePhotoZoomsAndAZoomedPhotoDoesNotStartADrag) {
  auto images = std::make_shared<FakeAvatarImages>();
  images->images.insert(kThumb, solid(96, 96));
  images->images.insert(kOriginal, solid(1024, 1024));
  QPointer<AvatarViewerScreen> screen = open(images);
  auto* photo = screen->findChild<ZoomablePhotoView*>();
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(photo->isAtInitialScale());
  EXPECT_DOUBLE_EQ(photo->scale(), 700.0 / 1024) << "contained: the whole photo visible";
  photo->zoomBy(100, QPointF(500, 350));
  EXPECT_DOUBLE_EQ(photo->scale(), 3 * 1000.0 / 1024) << "at most three times covered";

  DragToDismiss* drag = screen->dragToDismiss();
  drag->pointerDown(QPointF(500, 300));
  drag->pointerMove(QPointF(500, 450));
  EXPECT_FALSE(screen->isDragging());
  drag->pointerUp();
  EXPECT_FALSE(screen->isClosing());
}

TEST_F(AvatarViewerTest, TheBackdropLightensWithTheDragAndTheCloseButtonFades) {
  QPointer<AvatarViewerScreen> screen = open(nullptr);
  EXPECT_DOUBLE_EQ(screen->backdropOpacity(), 1.0);
  DragToDismiss* drag = screen->dragToDismiss();
  drag->pointerDown(QPointF(500, 200));
  drag->pointerMove(QPointF(500, 320));
  EXPECT_TRUE(screen->isDragging());
  EXPECT_DOUBLE_EQ(screen->backdropOpacity(), 0.3) << "30 % black at 120 px";
  auto* close = screen->findChild<TapTarget*>(QStringLiteral("avatar-viewer-close"));
  EXPECT_TRUE(close->testAttribute(Qt::WA_TransparentForMouseEvents)) << "takes no taps while dragging";
  drag->pointerCancel();
  EXPECT_FALSE(close->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(screen->isClosing());
}

// The viewer holds the keyboard as a sheet does: Tab and Shift+Tab stay inside it, and however it closes (Escape,
// Ctrl+W's close of the top route, its button) the keyboard is back on what opened it at once, while the photo
// fades out; once closed it is no longer the top route, so the next Escape or Ctrl+W reaches what lies under.
TEST_F(AvatarViewerTest, TheViewerKeepsTheKeyboardInsideAndGivesItBackWhenItCloses) {
  auto* opener = new TapTarget(&window_);
  opener->setObjectName(QStringLiteral("opener"));
  opener->setAccessibleName(QStringLiteral("Anna"));
  opener->setOnTap([] {});
  opener->setGeometry(10, 10, 40, 40);
  auto* field = new QLineEdit(&window_);
  field->setGeometry(10, 60, 200, 30);
  opener->show();
  field->show();
  QApplication::setActiveWindow(&window_);
  const std::function<void(AvatarViewerScreen*)> ways[] = {
      [](AvatarViewerScreen*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
      [this](AvatarViewerScreen*) { EXPECT_TRUE(ModalRoute::closeTop(&window_)); },
      [](AvatarViewerScreen* s) {
        QTest::keyClick(s->findChild<TapTarget*>(QStringLiteral("avatar-viewer-close")), Qt::Key_Return);
      },
  };
  int way = 0;
  for (const auto& close : ways) {
    SCOPED_TRACE(way++);
    opener->setFocus(Qt::TabFocusReason);
    QPointer<AvatarViewerScreen> screen = open(nullptr);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(ModalRoute::top(&window_), ModalRoute::of(screen)) << "the viewer is the window's top route";
    for (const Qt::KeyboardModifiers shift :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
      for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, shift);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && screen->isAncestorOf(focused))
            << "Tab stays in the viewer, not on "
            << (focused ? focused->objectName().toStdString() : "nothing");
      }
    }
    close(screen);
    EXPECT_EQ(QApplication::focusWidget(), opener) << "the keyboard is back on the opener";
    EXPECT_EQ(ModalRoute::top(&window_), nullptr) << "nothing is left for Escape or Ctrl+W to close";
    EXPECT_FALSE(screen.isNull()) << "the photo fades out";
    EXPECT_TRUE(goneAfterFade(clock_, screen));
  }
}

// The screen under the viewer built its content again while the photo showed (the profile page, once its
// privacy settings came): the avatar that opened the viewer is gone, and the keyboard goes to the new avatar
// of the same name, not to the window's first control.
TEST_F(AvatarViewerTest, TheKeyboardGoesBackToTheOpenerBuiltAgainUnderTheViewer) {
  auto* first = new TapTarget(&window_);
  first->setObjectName(QStringLiteral("rail-search"));
  first->setAccessibleName(QStringLiteral("Search"));
  first->setOnTap([] {});
  first->setGeometry(10, 10, 40, 40);
  auto* page = new QWidget(&window_);
  page->setGeometry(60, 0, 200, 200);
  const auto avatarIn = [](QWidget* parent) {
    auto* avatar = new TapTarget(parent);
    avatar->setObjectName(QStringLiteral("my-profile-avatar"));
    avatar->setAccessibleName(QStringLiteral("Anna"));
    avatar->setOnTap([] {});
    avatar->setGeometry(10, 10, 40, 40);
    avatar->show();
    return avatar;
  };
  QPointer<TapTarget> opener = avatarIn(page);
  first->show();
  page->show();
  QApplication::setActiveWindow(&window_);
  opener->setFocus(Qt::TabFocusReason);
  QPointer<AvatarViewerScreen> screen = open(nullptr);
  ASSERT_FALSE(screen.isNull());
  TapTarget* again = avatarIn(page);
  delete opener;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(focused, again) << "the keyboard is on "
                            << (focused ? focused->objectName().toStdString() : "nothing")
                            << ", not on the avatar built again";
  EXPECT_TRUE(goneAfterFade(clock_, screen));
}

}  // namespace
}  // namespace halvoren
