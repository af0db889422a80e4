// The strips that the kit's screens stand across their top (a root screen's top bar with the search field under
// it, a pushed screen's app bar, the sign-in screens' bar), placed where screens place them: a banner at rest
// (an incoming message's) never lies over one, so a click meant for its controls reaches them. The strips mark
// themselves (banner_clearance.h); a screen built with them has nothing to remember.
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// An incoming message's banner as the toast slot sees it: its size.
class BannerContent : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return {360, 72}; }
};

std::string shown(const QRect& r) {
  std::ostringstream out;
  out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
  return out.str();
}

class TopStripBannerClearanceTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }

  foundation::FakeClock clock;
};

TEST_F(TopStripBannerClearanceTest, ABannerAtRestLiesOverNoTopStripOfTheKit) {
  constexpr int kWidth = 1100;
  // Where a screen may start in the window: at its top, or under a strip of the window above it.
  constexpr int kBelowAStrip = 40;
  struct Case {
    const char* what;
    std::function<QWidget*(QWidget* screen)> make;
    QRect place;  // its height 0: the strip's own
  };
  const std::vector<Case> cases = {
      {"a root screen's top bar with the search field under it",
       [](QWidget* screen) {
         auto* bar = new HalvorenTopBar(u"Chats"_s, screen);
         bar->setBottom(new QLineEdit);
         return bar;
       },
       QRect(0, 0, kWidth, 0)},
      {"a pushed screen's app bar, the screen under a strip of the window",
       [](QWidget* screen) { return new HalvorenAppBar(screen); }, QRect(0, kBelowAStrip, kWidth, 0)},
      {"the app bar of the detail pane beside a list",
       [](QWidget* screen) { return new HalvorenAppBar(screen); },
       QRect(kWidth / 2, kBelowAStrip, kWidth / 2, 0)},
      {"the sign-in screens' top bar", [](QWidget* screen) { return new AuthTopBar(screen); },
       QRect(0, kBelowAStrip, kWidth, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    setWidgetClock(&window, &clock);
    window.resize(kWidth, 760);
    auto* screen = new QWidget(&window);
    screen->setGeometry(window.rect());
    QWidget* strip = c.make(screen);
    strip->setGeometry(c.place.x(), c.place.y(), c.place.width(), strip->height());
    window.show();
    foundation::testing::settleUi();

    showAppTopBannerVia(AppOverlay::of(&window),
                        [](QWidget* parent, std::function<void()>) { return new BannerContent(parent); });
    clock.advance(400ms);
    foundation::testing::settleUi();
    ToastEntry* entry = ToastEntry::current(&window);
    ASSERT_NE(entry, nullptr) << "a banner shows";
    const QRect banner(window.mapFromGlobal(entry->mapToGlobal(QPoint(0, 0))), entry->size());
    const QRect bar(window.mapFromGlobal(strip->mapToGlobal(QPoint(0, 0))), strip->size());
    EXPECT_FALSE(banner.intersects(bar))
        << "the banner at rest (" << shown(banner) << ") lies over " << c.what << " (" << shown(bar)
        << "): a strip across a screen's top marks itself with keepUncoveredByBanners "
           "(app/core/ui/common/banner_clearance.h)";
    EXPECT_TRUE(window.rect().contains(banner)) << "wholly inside the window: " << shown(banner);
  }
}

}  // namespace
}  // namespace halvoren
