#include "app/core/ui/share/share_app_text.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

class ShareAppTextTest : public ::testing::Test {
 protected:
  ShareAppTextTest() : sheet(std::make_shared<foundation::FakeShareSheet>()) {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, &clock);
    window.resize(400, 700);
  }
  ~ShareAppTextTest() override { clearApplicationTheme(); }

  int toastCount() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(window.findChildren<AppToast*>().size());
  }

  foundation::FakeClock clock;
  QWidget window;
  std::shared_ptr<foundation::FakeShareSheet> sheet;
};

TEST_F(ShareAppTextTest, SharesTheTextAnchoredAtALaidOutElement) {
  auto* button = new QWidget(&window);
  button->setGeometry(20, 30, 100, 40);
  window.show();
  runAsync([&] { return shareAppText(button, sheet, u"https://example.org/i/abc"_s); });
  ASSERT_EQ(sheet->requests.size(), 1);
  EXPECT_EQ(sheet->requests[0].text, u"https://example.org/i/abc"_s);
  ASSERT_TRUE(sheet->requests[0].anchor.has_value());
  EXPECT_EQ(sheet->requests[0].anchor->size(), QSize(100, 40));
  EXPECT_EQ(toastCount(), 0);
}

TEST_F(ShareAppTextTest, AnElementNotLaidOutGivesNoAnchor) {
  auto* hidden = new QWidget(&window);
  runAsync([&] { return shareAppText(hidden, sheet, u"text"_s); });
  ASSERT_EQ(sheet->requests.size(), 1);
  EXPECT_FALSE(sheet->requests[0].anchor.has_value());
}

class SlowFailingSheet final : public foundation::ShareSheet {
 public:
  explicit SlowFailingSheet(foundation::Clock& clock) : clock_(clock) {}
  QCoro::Task<foundation::ShareOutcome> shareText(QString, std::optional<QRect>) override {
    co_await clock_.delay(std::chrono::seconds(1));
    throw foundation::StateError(u"no share menu"_s);
  }

 private:
  foundation::Clock& clock_;
};

TEST_F(ShareAppTextTest, AFailureShowsAnErrorToastUnlessTheElementIsGone) {
  sheet->fail = true;
  auto* button = new QWidget(&window);
  window.show();
  runAsync([&] { return shareAppText(button, sheet, u"text"_s); });
  EXPECT_EQ(toastCount(), 1);
  delete button;

  auto slow = std::make_shared<SlowFailingSheet>(clock);
  QWidget* other = new QWidget(&window);
  foundation::SharedFuture<void> done(shareAppText(other, slow, u"text"_s));
  delete other;  // removed while the menu was opening
  clock.advance(std::chrono::seconds(1));
  clock.flushMicrotasks();
  EXPECT_TRUE(done.isReady());
  EXPECT_EQ(toastCount(), 1);  // only the first one
}

// Where the platform has no share menu the text goes to the clipboard, which nothing on screen shows: the
// share says so with "Copied", in the element's language. A menu that opened says nothing more.
TEST_F(ShareAppTextTest, ATextPutOnTheClipboardInsteadConfirmsItWasCopied) {
  struct Case {
    foundation::ShareOutcome outcome;
    QString language;
    std::optional<QString> toast;
  };
  const Case cases[] = {
      {foundation::ShareOutcome::copied, u"en"_s, u"Copied"_s},
      {foundation::ShareOutcome::copied, u"ru"_s, u"Скопировано"_s},
      {foundation::ShareOutcome::shown, u"en"_s, std::nullopt},
  };
  window.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language.toStdString());
    for (AppToast* old : window.findChildren<AppToast*>()) delete old;
    window.setLocale(QLocale(c.language));
    sheet->outcome = c.outcome;
    auto* button = new QWidget(&window);
    runAsync([&] { return shareAppText(button, sheet, u"https://example.org/c/grace"_s); });
    const QList<AppToast*> toasts = window.findChildren<AppToast*>();
    ASSERT_EQ(toasts.size(), c.toast ? 1 : 0);
    if (c.toast) {
      EXPECT_EQ(toasts.first()->message(), *c.toast);
    }
    delete button;
  }
}

}  // namespace
}  // namespace halvoren
