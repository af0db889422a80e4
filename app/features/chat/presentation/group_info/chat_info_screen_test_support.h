// The information screens of a group chat or channel, their lists and sheets over the real management
// controllers, the fake transport and the fake clock, in a 700 px window (one pane) with a router that knows
// "/home", "/chat/:chatId", its subscribers and its add-participants page. The chats list is empty unless a
// test gives rows.
//
//   routes[u"GET /api/v1/chats/1"_s] = [](auto&) { return ok(envelope(chatObject(1, "GROUP"))); };
//   auto* screen = show(new GroupInfoScreen(screenContainer(), 1, &window));
//   EXPECT_EQ(shownToast(), u"Something went wrong. Please try again."_s);
//
// Tests only. UI thread.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/features/chat/application/manage/manage_test_support.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/group_info/chat_info_frame.h"

#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren::testing {

class ChatInfoScreenTestBase : public ManageTestBase {
 protected:
  void SetUp() override {
    ManageTestBase::SetUp();
    setApplicationTheme(HalvorenTheme::light());
    window.resize(700, 800);
    std::vector<foundation::Route> pages;
    for (const auto& p :
         {QStringLiteral("/home"), QStringLiteral("/chat/:chatId"),
          QStringLiteral("/chat/:chatId/subscribers"), QStringLiteral("/chat/:chatId/info/add")}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = QStringLiteral("/home")});
  }
  void TearDown() override {
    // What a test pushed is popped, so that the pushes awaiting their pop end.
    while (router->canPop()) router->pop();
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    uiSettle();
    ManageTestBase::TearDown();
    clearApplicationTheme();
  }

  // The container of the screens: the management overrides, the router and the chats list.
  foundation::ProviderContainer& screenContainer() {
    if (!container) {
      auto list = overrides();
      list.push_back(appRouterProvider.overrideWithValue(router));
      list.push_back(
          chatListViewRowsProvider.overrideWithValue(foundation::AsyncValue<ChatRows>::data(chatRows)));
      container = std::make_unique<foundation::ProviderContainer>(std::move(list));
    }
    return *container;
  }
  // Drops the screens and the container, so that the next screenContainer() starts afresh.
  void restart() {
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    uiSettle();
    watches.clear();
    container.reset();
  }
  template <typename W>
  W* show(W* screen) {
    screen->resize(window.size());
    window.show();
    uiSettle();
    return screen;
  }
  void uiSettle() { settle(); }
  template <typename W = QWidget>
  W* find(const QString& key) {
    uiSettle();
    return window.findChild<W*>(key);
  }
  QString shownToast() {
    uiSettle();
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window)) return toast->message();
    }
    return {};
  }
  static foundation::Json memberWith(qint64 id, const char* name, const char* role,
                                     QStringList capabilities) {
    foundation::Json m = member(id, name, role);
    m["effectiveCapabilities"] = foundation::Json::array();
    for (const QString& c : capabilities) m["effectiveCapabilities"].push_back(c.toStdString());
    return m;
  }
  void roster(foundation::Json members) {
    routes[QStringLiteral("GET /api/v1/chats/1/participants")] = [members](auto&) {
      return ok(envelope(members));
    };
  }

  // The info page scrolled past its header: the tab bar stands right under the top bar, painted over what
  // scrolls beneath it, a press on the tab keyed `tabKey` held 150 ms there switches to its section
  // (`sectionShown`), and Tab still goes from the header's controls to the bar and on to the section.
  void expectTabsPinnedWhenScrolled(ChatInfoFrame* frame, const QString& tabKey,
                                    const std::function<bool()>& sectionShown) {
    SliverSegmentedBarHeader* header = frame->tabsHeader();
    ASSERT_NE(header, nullptr);
    QScrollArea* scroll = nullptr;
    for (QWidget* w = header->parentWidget(); w && !scroll; w = w->parentWidget())
      scroll = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(scroll, nullptr);
    const auto top = [this](const QWidget* w) { return w->mapTo(&window, QPoint(0, 0)).y(); };
    const int slotTop = header->pinnedSlot()->mapTo(scroll->widget(), QPoint(0, 0)).y();
    EXPECT_FALSE(header->isPinned());
    EXPECT_EQ(top(header), top(header->pinnedSlot())) << "over its place in the page before the scroll";
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), slotTop + 40)
        << "the page does not scroll past the bar";
    scroll->verticalScrollBar()->setValue(slotTop + 40);
    uiSettle();

    EXPECT_TRUE(header->isPinned());
    EXPECT_LT(top(header->pinnedSlot()), top(scroll->viewport())) << "the bar's place scrolled away";
    EXPECT_EQ(top(header), top(scroll->viewport())) << "the bar stands at the top of the page";
    EXPECT_EQ(top(scroll->viewport()), top(frame->topBar()) + frame->topBar()->height())
        << "right under the top bar";
    const QRect onScreen(header->mapTo(&window, QPoint(0, 0)), header->size());
    const QImage shot = window.grab(onScreen).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot, own) << "something else is painted where the pinned bar stands";

    QWidget* tab = header->bar()->findChild<QWidget*>(tabKey);
    ASSERT_NE(tab, nullptr);
    const QPoint at = tab->mapTo(&window, tab->rect().center());
    QWidget* hit = window.childAt(at);
    EXPECT_TRUE(hit == tab || tab->isAncestorOf(hit))
        << "a press there reaches " << (hit ? hit->objectName().toStdString() : "nothing");
    QTest::mousePress(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
    clock->advance(std::chrono::milliseconds(150));
    QTest::mouseRelease(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
    uiSettle();
    EXPECT_TRUE(sectionShown()) << "the press did not switch the section";
    const QList<HalvorenSegment> segments = header->bar()->segments();
    const auto pressed = std::find_if(segments.begin(), segments.end(),
                                      [&](const HalvorenSegment& segment) { return segment.key == tabKey; });
    EXPECT_EQ(header->bar()->selectedIndex(), pressed - segments.begin()) << "the bar shows another tab";

    // Tab order: what the header holds, then the bar's tabs, then the section's controls.
    const QList<QWidget*> stops = tabStopsIn(frame);
    const QList<QWidget*> barStops = tabStopsIn(header);
    ASSERT_FALSE(barStops.isEmpty());
    const qsizetype first = stops.indexOf(barStops.first());
    ASSERT_GE(first, 0) << "Tab never reaches the pinned bar";
    EXPECT_EQ(stops.mid(first, barStops.size()), barStops) << "the bar's tabs are not one run";
    for (qsizetype i = 0; i < first; ++i) {
      EXPECT_LT(top(stops[i]), top(header->pinnedSlot()) + header->height())
          << stops[i]->objectName().toStdString() << " lies below the bar but comes before it";
    }
    for (qsizetype i = first + barStops.size(); i < stops.size(); ++i) {
      EXPECT_GE(top(stops[i]), top(header->pinnedSlot()))
          << stops[i]->objectName().toStdString() << " lies above the bar but comes after it";
    }
  }

  QWidget window;
  std::shared_ptr<foundation::Router> router;
  ChatRows chatRows;
};

}  // namespace halvoren::testing
