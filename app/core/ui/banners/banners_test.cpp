#include "app/core/ui/banners/environment_banner.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/banners/realtime_health_banner.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/l10n/received_text.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/painted_texts.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class BannersTest : public ::testing::Test {
 protected:
  BannersTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 700);
    window_.show();
  }
  ~BannersTest() override { clearApplicationTheme(); }
  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(BannersTest, EnvironmentRibbonOnlyOutsideProduction) {
  EXPECT_EQ(EnvironmentBanner(QStringLiteral("prod"), new QWidget).ribbonText(), QString());
  EnvironmentBanner staging(QStringLiteral("staging"), new QWidget);
  EXPECT_EQ(staging.ribbonText(), QStringLiteral("STAGING"));
  EXPECT_NE(staging.findChild<QWidget*>(QStringLiteral("environment-banner")), nullptr);
  EnvironmentBanner prod(QStringLiteral("prod"), new QWidget);
  EXPECT_EQ(prod.findChild<QWidget*>(QStringLiteral("environment-banner")), nullptr);
}

TEST_F(BannersTest, NetworkErrorBannerShowsRetryOnlyWithACallback) {
  auto* banner =
      new NetworkErrorBanner(QStringLiteral("Couldn't sign in."), QStringLiteral("Retry"), &window_);
  banner->show();
  EXPECT_FALSE(banner->retryButton()->isVisibleTo(banner));
  int retries = 0;
  banner->setOnRetry([&] { ++retries; });
  banner->setGeometry(0, 0, 375, 88);
  ASSERT_TRUE(banner->retryButton()->isVisibleTo(banner));
  QTest::mouseClick(banner->findChild<QWidget*>(QStringLiteral("network-error-retry")), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
}

TEST_F(BannersTest, RealtimeHealthTextsFollowTheStateAndLanguage) {
  RealtimeHealthBanner down(true);
  EXPECT_EQ(down.title(), QStringLiteral("Updates are arriving late"));
  EXPECT_TRUE(down.body().startsWith(QStringLiteral("No live connection")));
  RealtimeHealthBanner degraded(false);
  degraded.setLocale(QLocale(QLocale::Russian));
  EXPECT_EQ(degraded.title(), QStringLiteral("Обновления приходят с задержкой"));
  EXPECT_TRUE(degraded.body().startsWith(QStringLiteral("Часть обновлений")));
}

TEST_F(BannersTest, IncomingMessageBannerSharesTheToastSlotAndTapOpensAfterClosing) {
  showAppToast(&window_, QStringLiteral("a toast"));
  int opened = 0;
  showIncomingMessageBannerVia(AppOverlay::of(&window_),
                               {.title = QStringLiteral("Youth group"), .body = QStringLiteral("Anna: Hi")},
                               [&] { ++opened; });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window_.findChildren<AppToast*>().size(), 0) << "the banner replaced the toast";
  clock_.advance(240ms);
  auto* banner = window_.findChild<IncomingMessageBanner*>(QStringLiteral("incoming-message-banner"));
  ASSERT_NE(banner, nullptr);
  QTest::mouseClick(banner, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ToastEntry::current(&window_)->isRemoved()) << "the tap starts the exit animation";
}

TEST_F(BannersTest, AMessagesBannerSaysItsChatAndItsSenderOnce) {
  // The body as the chat's activity writes it: the sender's name and the words, each a run of its own.
  const QString anna = namedLine(QStringLiteral("Anna"), QStringLiteral("Hi"));
  const struct {
    const char* label;
    IncomingMessage message;
    QString heard;
  } cases[] = {
      {"a personal chat, titled by its sender", {.title = QStringLiteral("Anna"), .body = anna}, anna},
      {"a personal chat, written plainly",
       {.title = QStringLiteral("Anna"), .body = QStringLiteral("Anna: Hi")},
       QStringLiteral("Anna: Hi")},
      {"a group",
       {.title = QStringLiteral("Youth group"), .body = anna},
       QStringLiteral("Youth group, ") + anna},
      {"a file with no words", {.title = QStringLiteral("Anna"), .body = QString()}, QStringLiteral("Anna")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    IncomingMessageBanner banner(c.message, &window_);
    EXPECT_EQ(banner.accessibleName(), c.heard);
  }
}

// Without a picture the banner's circle shows the first character of the chat's title that draws something:
// a title that opens with a direction control or a mark shows the letter after it, and an emoji whole.
TEST_F(BannersTest, AMessagesBannerWithoutAPictureShowsTheTitlesFirstShownCharacter) {
  const struct {
    QString title;
    QString letter;
  } cases[] = {
      {QStringLiteral("anna"), QStringLiteral("A")},
      {QStringLiteral("\u2067Eve Ray"), QStringLiteral("E")},
      {QStringLiteral("\uFEFF\u0301Youth"), QStringLiteral("Y")},
      {QStringLiteral("\U0001F3B8 Band"), QStringLiteral("\U0001F3B8")},
  };
  for (const auto& c : cases) {
    IncomingMessageBanner banner({.title = c.title, .body = QStringLiteral("Hi")}, &window_);
    banner.resize(360, banner.sizeHint().height());
    foundation::testing::PaintedTexts painted(banner.size());
    banner.render(&painted);
    // The circle is drawn before the title and the words.
    ASSERT_FALSE(painted.texts().isEmpty());
    EXPECT_EQ(painted.texts().front(), c.letter) << "painted: " << painted.texts().join(u" | ").toStdString();
  }
}

// A burst from one chat: 30 messages in a second, over a window whose top bar lies where banners slide in.
class BannerBurstTest : public BannersTest {
 protected:
  BannerBurstTest() : back_(new QPushButton(QStringLiteral("Back"), &window_)) {
    back_->setGeometry(0, 40, 120, 56);
    QObject::connect(back_, &QPushButton::clicked, [this] { ++backs_; });
    back_->show();
  }
  void arrive(qint64 chatId, int n) {
    showIncomingMessageBannerVia(AppOverlay::of(&window_),
                                 {.title = QStringLiteral("Chat ") + QString::number(chatId),
                                  .body = QStringLiteral("Message ") + QString::number(n),
                                  .chatId = chatId},
                                 [this, chatId] { opened_.append(chatId); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  IncomingMessageBanner* banner() const {
    auto* entry = ToastEntry::current(const_cast<QWidget*>(&window_));
    return entry ? qobject_cast<IncomingMessageBanner*>(entry->content()) : nullptr;
  }
  // A click as the system delivers it: to whatever lies under the point.
  void clickAt(QPoint at) { QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, at); }
  QPoint backCentre() const { return back_->geometry().center(); }

  QPushButton* back_;
  int backs_ = 0;
  QList<qint64> opened_;
};

TEST_F(BannerBurstTest, ARunFromOneChatUpdatesTheBannerOnScreenAndRestartsItsTime) {
  arrive(5, 0);
  ToastEntry* entry = ToastEntry::current(&window_);
  ASSERT_NE(entry, nullptr);
  clock_.advance(240ms);
  const QRect shown = entry->geometry();
  for (int n = 1; n < 30; ++n) {
    clock_.advance(33ms);
    arrive(5, n);
    ASSERT_EQ(ToastEntry::current(&window_), entry) << "message " << n << " made a new entry";
    EXPECT_EQ(entry->geometry(), shown) << "message " << n << " slid the banner in again";
  }
  EXPECT_EQ(window_.findChildren<ToastEntry*>().size(), 1);
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(banner()->message().body, QStringLiteral("Message 29"));
  EXPECT_EQ(banner()->accessibleName(), QStringLiteral("Chat 5, Message 29")) << "read as it shows now";

  // Four seconds from the last message, not from the first.
  clock_.advance(3900ms);
  EXPECT_FALSE(entry->isRemoved()) << "the display time ran from an earlier message";
  clock_.advance(100ms);
  EXPECT_TRUE(entry->isRemoved());

  // A tap opens the chat of the banner, once.
  arrive(5, 30);
  clock_.advance(240ms);
  clickAt(banner()->mapTo(&window_, banner()->rect().center()));
  EXPECT_EQ(opened_, QList<qint64>{5});
}

TEST_F(BannerBurstTest, AClickOnTheTopBarWhileABannerSlidesInReachesTheTopBar) {
  arrive(5, 0);
  clock_.advance(120ms);
  ASSERT_TRUE(ToastEntry::current(&window_)->geometry().contains(backCentre()))
      << "the banner does not pass over the top bar";
  clickAt(backCentre());
  EXPECT_EQ(backs_, 1);
  EXPECT_TRUE(opened_.isEmpty()) << "a click meant for Back opened the banner's chat";

  // Another chat's banner replaces it and slides in anew: the top bar still takes clicks until it is in.
  clock_.advance(120ms);
  arrive(6, 0);
  clock_.advance(60ms);
  clickAt(backCentre());
  EXPECT_EQ(backs_, 2);
  EXPECT_TRUE(opened_.isEmpty());

  clock_.advance(180ms);
  clickAt(backCentre());
  EXPECT_EQ(opened_, QList<qint64>{6}) << "a banner fully in takes the click";
  EXPECT_EQ(backs_, 2);
}

// The member has the pointer on chat 5's banner to click it when a message of chat 6 comes. The banner under
// the pointer stays, and the click opens chat 5; chat 6's banner waits until the pointer leaves, or until
// chat 5's banner has had its time.
TEST_F(BannerBurstTest, ABannerUnderThePointerStaysWhenAnotherChatsMessageComes) {
  struct Case {
    const char* what;
    bool click;                   // the member clicks the banner under the pointer
    bool leave;                   // then the pointer leaves it
    foundation::Duration waited;  // what passes after that
  };
  const std::vector<Case> cases = {
      {"clicked, then the pointer leaves", true, true, 240ms},
      {"the pointer leaves without a click", false, true, 240ms},
      {"the pointer stays until the banner's time is over", false, false, 4000ms},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    opened_.clear();
    arrive(5, 0);
    clock_.advance(240ms);
    ASSERT_NE(banner(), nullptr);
    const QPoint on = banner()->mapTo(&window_, banner()->rect().center());
    // The pointer comes over 0.3 s and rests there.
    const QPoint from(on.x() - 90, on.y() + 300);
    for (int step = 1; step <= 6; ++step) {
      QTest::mouseMove(window_.windowHandle(), from + (on - from) * step / 6);
      clock_.advance(50ms);
    }
    arrive(6, 0);
    ASSERT_NE(banner(), nullptr) << "no banner under the pointer";
    EXPECT_EQ(banner()->message().chatId, 5) << "another chat's banner took the place of the one pointed at";
    if (tc.click) {
      QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, on);
      clock_.advance(150ms);
      QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, on);
      EXPECT_EQ(opened_, QList<qint64>{5}) << "the click opened another chat than the one it was on";
    }
    if (tc.leave) QTest::mouseMove(window_.windowHandle(), QPoint(on.x(), window_.height() - 10));
    clock_.advance(tc.waited);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(banner(), nullptr) << "the held banner never showed";
    EXPECT_EQ(banner()->message().chatId, 6);
    if (!tc.click) {
      EXPECT_TRUE(opened_.isEmpty());
    }
    ToastEntry::current(&window_)->removeNow();
    QTest::mouseMove(window_.windowHandle(), QPoint(on.x(), window_.height() - 10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace halvoren
