// The real client under a virtual X server, walked by Tab alone: the keyboard visits a screen's parts in the
// order they are drawn, the rail's column first, top to bottom, then the screen beside it. From the rail's
// Events the walk reaches the rail's Search under the sections, then the Upcoming / Past switch over the
// list, then the list; with the personal chat open beside the chats list, the rows over the list
// (acquaintance requests) come before the list and the chat's Search in its bar before the composer; a group
// chat and a channel opened by Return are walked bar, messages, composer, as they are drawn. An item
// opened beside its list (a task, a contact, a group, a ministry) is walked after the list, all of its
// controls in one run, top to bottom as it draws them. Parts made with a server's answer, after the window
// was built, are met where they are drawn. After a switch to Russian, sections opened for the first time are
// walked the same way and speak Russian. Each walk is printed on failure, stop by stop, as it went.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

class TabOrderE2ETest : public OneClientE2ETest {
 protected:
  TabOrderE2ETest() : OneClientE2ETest(QStringLiteral("tab-order")) {}

  // The last name of a path of names: the control itself.
  static QString stopOf(const QString& path) { return path.section(QLatin1Char('/'), -1); }

  // Tab pressed from where the keyboard is until `done` holds for the stop reached, or `presses` went by; the
  // path of each stop reached, in order.
  QStringList walk(ClientRun& client, const std::function<bool(const QString&)>& done, int presses = 40) {
    QStringList stops;
    for (int i = 0; i < presses; ++i) {
      if (!steps_.press(client, QStringLiteral("Tab"))) break;
      stops << client.focused();
      if (done(stops.last())) break;
    }
    return stops;
  }

  // The rail's section `section` opened by keyboard: Tab to the rail's one stop, Down (or else Up) to the
  // section, Return.
  ::testing::AssertionResult openByRail(ClientRun& client, const QString& section) {
    if (auto r = steps_.moveFocusTo(client, QStringLiteral("qt_scrollarea_viewport/home-rail-")); !r)
      return r;
    if (!steps_.moveFocusTo(client, section, QStringLiteral("Down"), 20)) {
      if (auto r = steps_.moveFocusTo(client, section, QStringLiteral("Up"), 40); !r) return r;
    }
    return steps_.press(client, QStringLiteral("Return"));
  }

  // The row `row` of the list `list` ("contact-row-*": the top one of those rows; the list's top row when
  // none) opened by keyboard: Tab to the list, Home to its top row, Down to the row, Return.
  ::testing::AssertionResult openRowOf(ClientRun& client, const QString& list, const QString& row = {}) {
    if (auto r = steps_.moveFocusTo(client, list); !r) return r;
    int above = 0;
    if (!row.isEmpty()) {
      if (!client.waitForWidget(list + QStringLiteral("/row-") + row))
        return ::testing::AssertionFailure()
               << "no row " << row.toStdString() << " in " << list.toStdString();
      std::optional<QRect> box;
      for (const QString& path : client.widgets(list + QStringLiteral("/row-") + row)) {
        const std::optional<QRect> at = client.widget(path);
        if (at && (!box || at->top() < box->top())) box = at;
      }
      for (const QString& other : client.widgets(list + QStringLiteral("/row-*"))) {
        const std::optional<QRect> at = client.widget(other);
        above += box && at && at->top() < box->top();
      }
    }
    // Home takes the top row wherever the list's row stood (a row opened before keeps it), then Down.
    if (auto r = steps_.press(client, QStringLiteral("Home")); !r) return r;
    for (int i = 0; i < above; ++i)
      if (auto r = steps_.press(client, QStringLiteral("Down")); !r) return r;
    return steps_.press(client, QStringLiteral("Return"));
  }

  static std::string shown(const QStringList& stops) {
    QStringList names;
    for (const QString& path : stops) names << stopOf(path);
    return names.join(QStringLiteral(" → ")).toStdString();
  }

  // A walk from a rail's section once its screen shows: the stops of `drawn` are met in that order, the
  // walk ending on the last of them with nothing between them for `exact`, else going round the window back
  // to the section (parts made with a server's answer, after the window was built, are met where they are
  // drawn, not after the window's last control). `said` holds what a reader hears of a control there once
  // the walk is over: a word it must hold (the language it is shown in).
  struct DrawnWalk {
    const char* name;
    QString section;
    std::function<::testing::AssertionResult()> open;
    QStringList drawn;
    bool exact = false;
    QList<std::pair<QString, QString>> said = {};
  };

  void expectWalk(ClientRun& client, const DrawnWalk& w) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(w.open()) << E2ESteps::describe(client);
    const QString last = w.exact ? w.drawn.last() : w.section;
    const QStringList walked = walk(
        client, [&](const QString& path) { return stopOf(path) == last; }, w.exact ? 12 : 60);
    QStringList met;
    for (const QString& path : walked) {
      const QString stop = stopOf(path);
      if (!w.exact && (!w.drawn.contains(stop) || met.contains(stop))) continue;
      met << stop;
    }
    EXPECT_EQ(met, w.drawn) << "from the rail's " << w.section.toStdString() << ", Tab went "
                            << shown(walked);
    for (const auto& [control, word] : w.said) {
      const std::optional<QString> name = client.spokenName(control);
      EXPECT_TRUE(name && name->contains(word)) << control.toStdString() << " is heard as \""
                                                << name.value_or(QStringLiteral("(nothing)")).toStdString()
                                                << "\", not with \"" << word.toStdString() << "\"";
    }
    steps_.keep(client, QStringLiteral("walk-") + QString::fromLatin1(w.name).replace(u' ', u'-'));
  }

  // The screen of the rail's section opened by keyboard, once `shows` is on it.
  std::function<::testing::AssertionResult()> opens(ClientRun& client, const QString& section,
                                                    const QString& shows) {
    return [this, &client, section, shows]() -> ::testing::AssertionResult {
      if (auto r = openByRail(client, section); !r) return r;
      if (!client.waitForWidget(shows))
        return ::testing::AssertionFailure() << shows.toStdString() << " never showed";
      return ::testing::AssertionSuccess();
    };
  }

  // An item opened beside its list by Return on the list's top row (`shows` once it is there): from the
  // rail's section the walk meets the list and then every control of the item, one after another, each drawn
  // under the one before it, before it leaves the item; none of the list's column comes after the item's
  // first control. Both as they stand once the keyboard is on them (a bar's Back and menu share a row; a stop
  // scrolled out of sight is passed by).
  void expectItemAfterList(ClientRun& client, const QString& section, const QString& listName,
                           const QString& row, const QString& shows) {
    SCOPED_TRACE(section.toStdString());
    ASSERT_TRUE(openByRail(client, section));
    ASSERT_TRUE(client.waitForWidget(listName)) << E2ESteps::describe(client);
    ASSERT_TRUE(openRowOf(client, listName, row));
    ASSERT_TRUE(client.waitForWidget(shows)) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.moveFocusTo(client, section));
    const std::optional<QRect> list = client.widget(listName);
    ASSERT_TRUE(list) << E2ESteps::describe(client);
    // A control of the item is one drawn right of the list; one of the list's column, one over it.
    const auto inItem = [&](const QString& path) {
      const std::optional<QRect> box = client.widget(path);
      return box && box->left() >= list->right();
    };
    const auto inListColumn = [&](const QString& path) {
      const std::optional<QRect> box = client.widget(path);
      return box && box->left() >= list->left() && box->right() <= list->right();
    };
    QStringList itemStops;
    QStringList outOfPlace;
    QStringList listAfterItem;
    const QStringList walked = walk(
        client,
        [&](const QString& path) {
          if (inItem(path)) {
            if (!itemStops.isEmpty()) {
              const std::optional<QRect> now = client.widget(path);
              const std::optional<QRect> before = client.widget(itemStops.last());
              if (now && before && now->bottom() <= before->top())
                outOfPlace << stopOf(path) + QStringLiteral(" (drawn at %1) after ").arg(now->top()) +
                                  stopOf(itemStops.last()) + QStringLiteral(" (at %1)").arg(before->top());
            }
            itemStops << path;
          } else if (!itemStops.isEmpty() && inListColumn(path)) {
            listAfterItem << stopOf(path);
          }
          return stopOf(path) == section;
        },
        80);
    ASSERT_FALSE(itemStops.isEmpty()) << "Tab never reached the item: " << shown(walked);
    qsizetype listAt = -1;
    for (qsizetype i = 0; i < walked.size() && listAt < 0; ++i)
      if (stopOf(walked[i]) == listName) listAt = i;
    const qsizetype firstItem = walked.indexOf(itemStops.first());
    const qsizetype lastItem = walked.lastIndexOf(itemStops.last());
    EXPECT_TRUE(listAt >= 0 && listAt < firstItem)
        << "the item's first control came before the list it stands beside: " << shown(walked);
    EXPECT_EQ(lastItem - firstItem + 1, itemStops.size())
        << "the item's controls are split by others in the Tab order: " << shown(walked);
    EXPECT_EQ(listAfterItem, QStringList())
        << "controls over the list came after the item beside it: " << shown(walked);
    EXPECT_EQ(outOfPlace, QStringList())
        << "the item is walked out of the order it is drawn in: " << shown(itemStops);
    steps_.keep(client, QStringLiteral("beside-") + section);
  }

  // Waits until a widget whose path ends with `path` shows inside the widget named `within` (a chat's Search
  // in the chat just opened, not in the one before it).
  static bool showsWithin(ClientRun& client, const QString& within, const QString& path) {
    const QString inside = QLatin1Char('/') + within + QLatin1Char('/');
    return eventually(
        [&] {
          const QStringList found = client.widgets(path);
          return std::any_of(found.cbegin(), found.cend(),
                             [&](const QString& at) { return at.contains(inside); });
        },
        30000);
  }

  // The chat of the chats list's row `row` opened by Return, once its bar's actions have come, and the walk
  // begun from the rail's Chats.
  std::function<::testing::AssertionResult()> opensChat(ClientRun& client, const QString& row) {
    return [this, &client, row]() -> ::testing::AssertionResult {
      if (auto r = openRowOf(client, QStringLiteral("chat-list-rows"), row); !r) return r;
      const QString detail = QStringLiteral("chat-detail-") + row.section(QLatin1Char('-'), -1);
      if (!showsWithin(client, detail, QStringLiteral("chat-app-bar-search")))
        return ::testing::AssertionFailure()
               << "the chat's Search never showed: " << E2ESteps::describe(client);
      return steps_.moveFocusTo(client, QStringLiteral("home-rail-chats"));
    };
  }

  // Return on a row of a list opens its item beside the list. Once the item has loaded (`loaded` shows in
  // `within`), the
  // keyboard is where the member can go on from: in a chat, drawn right of the list (its composer, or for a
  // channel they only read its first control), or, for an item said by its title while the keyboard stays
  // in the list (a ministry, a group), on the list, to open the next one. Never elsewhere in the window.
  struct Landing {
    const char* name;
    QString section;
    QString list;
    QString row;
    QString within;
    QString loaded;
    bool intoItem;
  };

  void expectKeyboardWhereTheItemOpened(ClientRun& client, const Landing& l) {
    SCOPED_TRACE(l.name);
    ASSERT_TRUE(openByRail(client, l.section)) << E2ESteps::describe(client);
    ASSERT_TRUE(client.waitForWidget(l.list)) << E2ESteps::describe(client);
    ASSERT_TRUE(openRowOf(client, l.list, l.row));
    ASSERT_TRUE(showsWithin(client, l.within, l.loaded)) << E2ESteps::describe(client);
    const std::optional<QRect> list = client.widget(l.list);
    ASSERT_TRUE(list) << E2ESteps::describe(client);
    const auto landed = [&] {
      const QString focus = client.focused();
      if (!l.intoItem) return stopOf(focus) == stopOf(l.list);
      const std::optional<QRect> box = focus.isEmpty() ? std::nullopt : client.widget(focus);
      return box && box->left() >= list->right();
    };
    // Settled: there at a listing after the item showed what it loads, and still at the next.
    const bool settled =
        eventually([&] { return landed() && client.waitForNextListing() && landed(); }, 20000);
    EXPECT_TRUE(settled) << "Return on " << (l.row.isEmpty() ? "the top row" : l.row.toStdString())
                         << " left the keyboard on " << client.focused().toStdString() << ", not "
                         << (l.intoItem ? "in the item opened beside " : "on ") << l.list.toStdString();
    steps_.keep(client, QStringLiteral("landing-") + QString::fromLatin1(l.name).replace(u' ', u'-'));
  }

  ::testing::AssertionResult startSignedIn(ClientRun& client) {
    if (!client.start()) return ::testing::AssertionFailure() << "the client did not start";
    if (!client.waitForScreen(QStringLiteral("/market")))
      return ::testing::AssertionFailure() << E2ESteps::describe(client);
    if (!display_.focusWindow(QStringLiteral("Halvoren")))
      return ::testing::AssertionFailure() << "the window never came in front";
    if (auto r = steps_.signIn(client, kDemoPhoneDigits, kDemoPhone); !r) return r;
    return steps_.arriveHome(client);
  }
};

TEST_F(TabOrderE2ETest, TabWalksTheRailThenThePaneWhereEachPartIsDrawn) {
  ClientRun client(home_.path(), QStringLiteral("tab-order"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(startSignedIn(client));

  const QString chats = QStringLiteral("home-rail-chats");
  const DrawnWalk walks[] = {
      // The personal chat opened beside the chats list (the section the client starts on) by Return on its
      // row: the rows over the list, the list, then the chat from its bar's Search down to the composer.
      {"a chat beside the chats list",
       chats,
       [&]() -> ::testing::AssertionResult {
         if (!client.waitForWidget(QStringLiteral("chats-intro-requests-entry")))
           return ::testing::AssertionFailure() << "the acquaintance requests row never showed";
         if (auto r = openRowOf(client, QStringLiteral("chat-list-rows"), QStringLiteral("chat-row-1")); !r)
           return r;
         if (auto r = steps_.waitForFocus(client, QStringLiteral("chat-detail-1/")); !r) return r;
         if (!client.waitForWidget(QStringLiteral("chat-app-bar-search")))
           return ::testing::AssertionFailure() << "the chat's Search never showed";
         return steps_.moveFocusTo(client, chats);
       },
       {QStringLiteral("chats-intro-requests-entry"), QStringLiteral("chat-list-rows"),
        QStringLiteral("chat-app-bar-search"), QStringLiteral("composer-field")}},
      // A group chat opened by Return: its bar, drawn over the messages, from Back to the avatar, then the
      // messages, then the composer under them.
      {"a group chat's bar before its messages",
       chats,
       opensChat(client, QStringLiteral("chat-row-2")),
       {QStringLiteral("chat-list-rows"), QStringLiteral("chat-app-bar-back"),
        QStringLiteral("chat-app-bar-title"), QStringLiteral("chat-app-bar-search"),
        QStringLiteral("chat-app-bar-trailing"), QStringLiteral("message-list-view"),
        QStringLiteral("composer-field")}},
      // A channel the member only reads, opened by Return: the same bar, then the messages.
      {"a channel's bar before its messages",
       chats,
       opensChat(client, QStringLiteral("chat-row-3")),
       {QStringLiteral("chat-list-rows"), QStringLiteral("chat-app-bar-back"),
        QStringLiteral("chat-app-bar-title"), QStringLiteral("chat-app-bar-search"),
        QStringLiteral("chat-app-bar-trailing"), QStringLiteral("message-list-view")}},
      // The rail's section, its Search under it, then the pane from its top, the switch over the list.
      {"events",
       QStringLiteral("home-rail-module-events"),
       opens(client, QStringLiteral("home-rail-module-events"), QStringLiteral("events-segment-past")),
       {QStringLiteral("home-rail-search"), QStringLiteral("events-segment-upcoming"),
        QStringLiteral("events-segment-past"), QStringLiteral("events-list")},
       true},
  };
  for (const DrawnWalk& w : walks) expectWalk(client, w);

  ASSERT_TRUE(steps_.quit(client));
}

// The sections whose items open beside their lists, each walked from the rail with its top row open: the
// list, then the item top to bottom in one run. Parts of a list or an item made with the server's answer,
// after the window was built, are walked where they are drawn.
TEST_F(TabOrderE2ETest, AnItemOpenedBesideItsListIsWalkedAfterTheListTopToBottom) {
  ClientRun client(home_.path(), QStringLiteral("tab-order-beside"), backend_, display_,
                   ClientRun::Keyring::none);
  ASSERT_TRUE(startSignedIn(client));
  // The rail's section, its list, the row opened (the list's top one when none) and what shows once the
  // item is open.
  const struct {
    const char* section;
    const char* list;
    const char* row;
    const char* shows;
  } sections[] = {
      {"home-rail-module-tasks", "task-list-rows", "", "task-card-title"},
      {"home-rail-contacts", "contacts-list", "contact-row-*", "contact-detail-name"},
      {"home-rail-module-smallGroups", "groups-own-list", "group-row-*", "group-info-card"},
      {"home-rail-module-ministries", "ministries-list", "", "ministry-detail"},
  };
  for (const auto& row : sections)
    expectItemAfterList(client, QString::fromLatin1(row.section), QString::fromLatin1(row.list),
                        QString::fromLatin1(row.row), QString::fromLatin1(row.shows));
  ASSERT_TRUE(steps_.quit(client));
}

// Return on a list's row opens the item beside the list, and the keyboard lands where the member goes on from
// also where they may only read the item: a channel without its composer, a ministry they do not lead.
TEST_F(TabOrderE2ETest, AnItemOpenedByReturnLeavesTheKeyboardWhereTheMemberGoesOn) {
  ClientRun client(home_.path(), QStringLiteral("tab-order-landing"), backend_, display_,
                   ClientRun::Keyring::none);
  ASSERT_TRUE(startSignedIn(client));
  const Landing landings[] = {
      {"a group chat", QStringLiteral("home-rail-chats"), QStringLiteral("chat-list-rows"),
       QStringLiteral("chat-row-2"), QStringLiteral("chat-detail-2"), QStringLiteral("chat-app-bar-search"),
       true},
      {"a channel the member reads", QStringLiteral("home-rail-chats"), QStringLiteral("chat-list-rows"),
       QStringLiteral("chat-row-3"), QStringLiteral("chat-detail-3"), QStringLiteral("chat-app-bar-search"),
       true},
      {"a ministry the member does not lead", QStringLiteral("home-rail-module-ministries"),
       QStringLiteral("ministries-list"), QString(), QStringLiteral("ministries-pane-detail"),
       QStringLiteral("ministry-detail"), false},
      {"a group", QStringLiteral("home-rail-module-smallGroups"), QStringLiteral("groups-own-list"),
       QStringLiteral("group-row-*"), QStringLiteral("groups-pane-detail"), QStringLiteral("group-info-card"),
       false},
  };
  for (const Landing& l : landings) expectKeyboardWhereTheItemOpened(client, l);
  ASSERT_TRUE(steps_.quit(client));
}

// The language switched to Russian on its screen beside the settings, then sections opened for the first
// time after it: each is walked where it is drawn (Events' Upcoming and Past under the rail's Search, over
// the list) and says its controls in Russian, as screens made after the switch take the window's language.
TEST_F(TabOrderE2ETest, SectionsFirstOpenedAfterALanguageSwitchAreWalkedInOrderInTheNewLanguage) {
  ClientRun client(home_.path(), QStringLiteral("tab-order-ru"), backend_, display_,
                   ClientRun::Keyring::none);
  ASSERT_TRUE(startSignedIn(client));
  ASSERT_TRUE(
      opens(client, QStringLiteral("home-rail-module-settings"), QStringLiteral("settings-screen"))());
  ASSERT_TRUE(
      steps_.moveFocusTo(client, QStringLiteral("settings-row-language"), QStringLiteral("Tab"), 120));
  ASSERT_TRUE(steps_.press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-language-ru"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.moveFocusTo(client, QStringLiteral("settings-language-ru")));
  ASSERT_TRUE(steps_.press(client, QStringLiteral("Return")));
  // The rail, made before the switch, says its Search in Russian once the window has taken the language.
  ASSERT_TRUE(eventually(
      [&] {
        const QStringList lines = client.trace();
        return std::any_of(lines.crbegin(), lines.crend(), [](const QString& line) {
          return line.startsWith(QStringLiteral("spoken ")) &&
                 line.endsWith(QStringLiteral("/home-rail-search Поиск"));
        });
      },
      30000))
      << "the window never took Russian: " << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-russian"));

  const DrawnWalk walks[] = {
      {"events after the switch",
       QStringLiteral("home-rail-module-events"),
       opens(client, QStringLiteral("home-rail-module-events"), QStringLiteral("events-segment-past")),
       {QStringLiteral("home-rail-search"), QStringLiteral("events-segment-upcoming"),
        QStringLiteral("events-segment-past"), QStringLiteral("events-list")},
       true,
       {{QStringLiteral("events-segment-upcoming"), QStringLiteral("Предстоящие")},
        {QStringLiteral("events-segment-past"), QStringLiteral("Прошедшие")}}},
      {"tasks after the switch",
       QStringLiteral("home-rail-module-tasks"),
       opens(client, QStringLiteral("home-rail-module-tasks"), QStringLiteral("task-list-rows")),
       {QStringLiteral("tasks-quick-add-button"), QStringLiteral("task-list-rows")},
       false,
       {{QStringLiteral("tasks-quick-add-button"), QStringLiteral("Новая задача")},
        {QStringLiteral("tasks-segment-day"), QStringLiteral("День")}}},
  };
  for (const DrawnWalk& w : walks) expectWalk(client, w);
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
