// A tour of the real client against the local test backend on a virtual X server, driven only by input
// events, once for each demo user: signed in, past whatever greets them (an announcement, a key event's page, an
// invitation's banner), the user walks the rail from top to bottom: the church page, contacts, chats and every
// module the rail lists, then each section of the settings. In each the user opens one item the seed holds; no
// screen shows an error, a "not found" or an empty state where the seed has data. The feature tests go deeper;
// this one only sees that everything a newcomer can reach opens.
//
// Then the pictures, in the light theme and again in the dark one: the church tab's "Happening now" banner,
// the contacts list and a contact's profile, the chat list, a chat's header and a photo in that chat, the
// members list, the events list, the conference's page with its banner and a speaker of its programme, a
// form option's person and the conference's public poster (opened from its link, as a desktop hands one
// over) each paint at least one picture from its image, not only the initials, a glyph or a plain frame (the
// client's trace tells what each picture view painted last).
//
// Screenshots of every stop are kept in the build folder (e2e-tour-<user>-*.png) for a person to look at.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A stop of the tour: the rail's entry, what shows once it opened, the row (or card) of the item opened there
// and what shows once that item opened; `allowed` names the parts of widget names that may show on this
// module's screens although they read as empty (the seed has nothing there).
struct TourStop {
  QString entry;
  QString module;
  QString item;
  QString opened;
  QStringList allowed = {};
};

// The conference: its page has a banner, and each of its programme's first two days a session with a speaker
// (602 and 612). Its page opens at today's day: the first until midnight, the second once a run passes it.
constexpr int kTourConference = 6;
const QStringList kTourSpokenSessions = {QStringLiteral("event-session-row-602"),
                                         QStringLiteral("event-session-row-612")};
// The conference's registration form, whose seminars show their speakers' faces, and its public poster.
constexpr int kTourConferenceForm = 24;
const QString kTourPosterLink = QStringLiteral("https://halvoren.app/grace-church/event/summer-conference");
const QString kTourPosterLocation = QStringLiteral("/c/grace-church/event/summer-conference");
// Both demo users share this chat, which holds the seed's photos.
constexpr int kTourPhotoChat = 1;
// A chat's photo is wider than any face in its list (a sender's avatar is at most 40 across).
constexpr int kPhotoWidth = 100;

// What a pane shows before one of its items is opened.
const QString kPanePlaceholder = QStringLiteral("pane-empty");

// The rail's entries the tour knows, by their widget; a new module in the rail needs its stop here.
const QList<TourStop>& tourStops() {
  static const QList<TourStop> stops = {
      {QStringLiteral("home-rail-church"), QStringLiteral("church-tab-body"),
       QStringLiteral("visit-card-next-service"), QStringLiteral("visit-church-screen")},
      {QStringLiteral("home-rail-contacts"), QStringLiteral("contacts-list"),
       QStringLiteral("contacts-list/row-contact-row-*"), QStringLiteral("contact-detail-name")},
      {QStringLiteral("home-rail-chats"), QStringLiteral("chat-list-rows"),
       QStringLiteral("chat-list-rows/row-chat-row-*"), QStringLiteral("message-list-view")},
      {QStringLiteral("home-rail-module-settings"), QStringLiteral("settings-screen"),
       QStringLiteral("settings-row-my-profile"), QStringLiteral("settings-section-myProfile")},
      {QStringLiteral("home-rail-module-worship"), QStringLiteral("songs-list"),
       QStringLiteral("songs-list/row-song-row-*"), QStringLiteral("song-detail-sheet")},
      {QStringLiteral("home-rail-module-smallGroups"), QStringLiteral("groups-own-list"),
       QStringLiteral("groups-own-list/row-group-row-*"), QStringLiteral("group-info-card")},
      {QStringLiteral("home-rail-module-ministries"), QStringLiteral("ministries-list"),
       QStringLiteral("ministries-list/row-ministry-row-*"), QStringLiteral("ministry-info-card")},
      // A member's row opens nothing: its actions lie behind a swipe.
      {QStringLiteral("home-rail-module-membership"),
       QStringLiteral("members-list/row-member-row-*"),
       {},
       {}},
      {QStringLiteral("home-rail-module-idea"), QStringLiteral("ideas-list"),
       QStringLiteral("ideas-list/row-board-row-*"), QStringLiteral("board-detail-title")},
      {QStringLiteral("home-rail-module-forms"), QStringLiteral("forms-list"),
       QStringLiteral("forms-list/row-available-form-*"), QStringLiteral("form-fill-body")},
      // A month has days without events.
      {QStringLiteral("home-rail-module-calendar"),
       QStringLiteral("calendar-month-grid"),
       QStringLiteral("pane-agenda-event-*"),
       QStringLiteral("calendar-event-detail"),
       {QStringLiteral("empty-day"), QStringLiteral("slot-empty")}},
      {QStringLiteral("home-rail-module-events"), QStringLiteral("events-list"),
       QStringLiteral("events-list/row-event-row-*"), QStringLiteral("event-page-body")},
      {QStringLiteral("home-rail-module-tasks"), QStringLiteral("task-list-rows"),
       QStringLiteral("task-list-rows/row-task-row-*"), QStringLiteral("task-card-title")},
  };
  return stops;
}

// A section of the settings: its row and what shows once it opened; `allowed` as for a stop.
struct SettingsStop {
  QString row;
  QString opened;
  QStringList allowed = {};
};

const QList<SettingsStop>& settingsStops() {
  static const QList<SettingsStop> stops = {
      {QStringLiteral("settings-row-username"), QStringLiteral("edit-username-screen")},
      {QStringLiteral("settings-row-about"), QStringLiteral("edit-bio-screen")},
      {QStringLiteral("settings-row-my-profile"), QStringLiteral("my-profile-name")},
      {QStringLiteral("settings-row-family"), QStringLiteral("family-screen")},
      {QStringLiteral("settings-row-devices"), QStringLiteral("settings-devices-current")},
      {QStringLiteral("settings-row-chat-folders"), QStringLiteral("chat-folders-screen")},
      {QStringLiteral("settings-row-security"), QStringLiteral("settings-security-screen")},
      {QStringLiteral("settings-row-privacy"), QStringLiteral("settings-section-privacy")},
      {QStringLiteral("settings-row-process-notifications"),
       QStringLiteral("settings-process-notifications-screen")},
      // The seed blocks nobody.
      {QStringLiteral("settings-row-blocked-users"),
       QStringLiteral("settings-section-blockedUsers"),
       {QStringLiteral("settings-blocked-users-empty")}},
      {QStringLiteral("settings-row-storage"), QStringLiteral("storage-screen")},
      {QStringLiteral("settings-row-subscription"), QStringLiteral("settings-subscription-screen")},
      {QStringLiteral("settings-row-appearance"), QStringLiteral("settings-appearance-preview")},
      {QStringLiteral("settings-row-language"), QStringLiteral("settings-language-en")},
      {QStringLiteral("settings-row-updates"), QStringLiteral("settings-updates-screen")},
  };
  return stops;
}

struct DemoUser {
  QString name;
  QString phoneDigits;
  QString phone;
  // The rail's entries whose list the seed leaves empty for this user: their empty state is what shows, and
  // there is no item to open.
  QStringList emptyEntries = {};
  // The empty states the seed leads to on this user's other screens (a family without children).
  QStringList emptyStates = {};
};

class TourE2ETest : public OneClientE2ETest, public ::testing::WithParamInterface<DemoUser> {
 protected:
  // The backend as `scripts/run` starts it: the announcement waits and today's key event opens first.
  TourE2ETest()
      : OneClientE2ETest(QStringLiteral("tour-") + GetParam().name, BackendProcess::HomeGates::seeded) {}

  // The short name of a widget path, for screenshots and messages ("home-rail-module-worship" → "worship").
  static QString shortName(const QString& entry) {
    QString name = entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1);
    for (const QString& prefix : {QStringLiteral("home-rail-module-"), QStringLiteral("home-rail-"),
                                  QStringLiteral("settings-row-")}) {
      if (name.startsWith(prefix)) return name.mid(prefix.size());
    }
    return name;
  }

  // Waits until `widget` shows and nothing on screen is still loading, then checks the screen.
  ::testing::AssertionResult settlesWithoutFault(ClientRun& client, const QString& widget,
                                                 const QString& screen, const QStringList& allowed) {
    if (!client.waitForWidget(widget)) {
      return ::testing::AssertionFailure()
             << screen.toStdString() << ": " << widget.toStdString() << " never showed\n"
             << E2ESteps::describe(client);
    }
    // A spinner stands where a list or a page is still on its way; what it turns into is what counts.
    eventually(
        [&] {
          client.waitForNextListing(1000);
          const QStringList shown = client.widgets(QStringLiteral("*"));
          return std::none_of(shown.begin(), shown.end(), [](const QString& path) {
            return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).contains(QStringLiteral("-loading"));
          });
        },
        20000);
    return E2ESteps::showsNoFault(client, screen, allowed);
  }

  // Opens the rail's `entry`, scrolled into view as a person does when the rail is longer than the window.
  // An announcement published meanwhile covers the home screen until it is acknowledged.
  ::testing::AssertionResult openFromRail(ClientRun& client, const QString& entry) {
    if (client.location() != QStringLiteral("/home") || !client.widget(QStringLiteral("home-rail"))) {
      if (auto r = steps_.arriveHome(client); !r) return r;
    }
    if (auto r = steps_.scrollIntoView(client, entry, QStringLiteral("home-rail"), 0); !r) return r;
    return steps_.clickOn(client, entry);
  }

  // Back from a page that covers the home screen (the church's visit page) to the home screen and its rail.
  ::testing::AssertionResult backHome(ClientRun& client) {
    if (client.widget(QStringLiteral("home-rail"))) return ::testing::AssertionSuccess();
    if (auto r = steps_.clickOn(client, QStringLiteral("top-bar-back")); !r) return r;
    if (!client.waitForWidget(QStringLiteral("home-rail")))
      return ::testing::AssertionFailure() << "no way back home\n" << E2ESteps::describe(client);
    return ::testing::AssertionSuccess();
  }

  // Waits until the area of `widget` shows a picture painted from its image (at least `minWidth` across);
  // the failure says what the pictures there showed instead.
  ::testing::AssertionResult paintsAnImage(ClientRun& client, const QString& widget, const QString& what,
                                           int minWidth = 0) {
    QStringList seen;
    const bool shown = eventually(
        [&] {
          client.waitForNextListing(1000);
          seen.clear();
          const std::optional<QRect> area = client.widget(widget);
          if (!area) return false;
          bool image = false;
          for (const ClientRun::Picture& picture : client.pictures(*area)) {
            if (picture.box.width() < minWidth) continue;
            seen << picture.state;
            image = image || picture.state == QStringLiteral("image");
          }
          return image;
        },
        30000);
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what.toStdString() << ": nothing in " << widget.toStdString()
                                         << " is painted from an image (its pictures: "
                                         << (seen.isEmpty() ? "none" : seen.join(u' ').toStdString()) << ")\n"
                                         << E2ESteps::describe(client);
  }

  // A row of a list (`rows`, "contacts-list/row-contact-row-*") that shows a picture (a person's face), to
  // open it.
  std::optional<QString> rowWithAPicture(ClientRun& client, const QString& rows) {
    for (const QString& row : client.widgets(rows)) {
      const std::optional<QRect> box = client.widget(row);
      if (!box) continue;
      const QList<ClientRun::Picture> pictures = client.pictures(*box);
      if (std::any_of(pictures.begin(), pictures.end(), [](const ClientRun::Picture& picture) {
            return picture.state == QStringLiteral("image");
          }))
        return row;
    }
    return std::nullopt;
  }

  // The pictures of one theme; `theme` names the screenshots ("light", "dark").
  void visitPictures(ClientRun& client, const QString& theme, int index) {
    const QString step = QStringLiteral("%1-pictures-%2-").arg(index, 2, 10, QLatin1Char('0')).arg(theme);
    SCOPED_TRACE(("pictures, " + theme).toStdString());

    // The key event running today heads the church tab with its logo.
    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-church")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-key-event-logo"))) << E2ESteps::describe(client);
    // The tab keeps where it was scrolled to on the tour: back up to its banners, below the church's chip.
    ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-key-event-logo"),
                                      QStringLiteral("church-vitrine-scroll")));
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("home-key-event-logo"),
                              QStringLiteral("the church tab's banner")));
    steps_.keep(client, step + QStringLiteral("church-banner"));

    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-contacts")));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("contacts-list/row-contact-row-*")))
        << E2ESteps::describe(client);
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("contacts-list"), QStringLiteral("the contacts list")));
    steps_.keep(client, step + QStringLiteral("contacts"));
    const std::optional<QString> contact =
        rowWithAPicture(client, QStringLiteral("contacts-list/row-contact-row-*"));
    ASSERT_TRUE(contact.has_value()) << "no contact row shows a face\n" << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, *contact));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("contact-detail-avatar"))) << E2ESteps::describe(client);
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("contact-detail-avatar"),
                              QStringLiteral("a contact's profile")));
    steps_.keep(client, step + QStringLiteral("contact"));

    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-chats")));
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("chat-list-rows"), QStringLiteral("the chat list")));
    steps_.keep(client, step + QStringLiteral("chats"));
    const std::optional<QString> row =
        rowWithAPicture(client, QStringLiteral("chat-list-rows/row-chat-row-*"));
    ASSERT_TRUE(row.has_value()) << "no chat row shows a face\n" << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, *row));
    ASSERT_TRUE(
        paintsAnImage(client, QStringLiteral("chat-app-bar-avatar"), QStringLiteral("the chat header")));
    steps_.keep(client, step + QStringLiteral("chat-header"));

    // The chat with the seed's photos opens at its newest messages, among them a photo.
    const QString photoChat = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kTourPhotoChat);
    ASSERT_TRUE(client.waitForWidget(photoChat)) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, photoChat));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("message-list-view"))) << E2ESteps::describe(client);
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("message-list-view"), QStringLiteral("a chat's photo"),
                              kPhotoWidth));
    steps_.keep(client, step + QStringLiteral("chat-photo"));

    // A plain member's rail has no members list.
    if (!client.widgets(QStringLiteral("home-rail-module-membership")).isEmpty()) {
      ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-module-membership")));
      ASSERT_TRUE(client.waitForWidget(QStringLiteral("members-list/row-member-row-*")))
          << E2ESteps::describe(client);
      ASSERT_TRUE(paintsAnImage(client, QStringLiteral("members-list"), QStringLiteral("the members list")));
      steps_.keep(client, step + QStringLiteral("members"));
    }

    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-module-events")));
    const QString conference = QStringLiteral("events-list/row-event-row-%1").arg(kTourConference);
    ASSERT_TRUE(client.waitForWidget(conference)) << E2ESteps::describe(client);
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("events-list"), QStringLiteral("the events list")));
    steps_.keep(client, step + QStringLiteral("events"));
    ASSERT_TRUE(steps_.scrollIntoView(client, conference, QStringLiteral("events-list"), 0));
    ASSERT_TRUE(steps_.clickOn(client, conference));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-page-banner"))) << E2ESteps::describe(client);
    // The page of an event running today opens at the current session; the banner heads the page.
    ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("event-page-banner"),
                                      QStringLiteral("event-page-body"), 0));
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("event-page-banner"), QStringLiteral("the event page")));
    steps_.keep(client, step + QStringLiteral("event-page"));

    // The day's session with a speaker, opened by its time line (the hall's name below opens the hall's photos).
    // Should midnight pass meanwhile, the page turns to the next day, and that day's session is the one to open.
    QString session;
    std::optional<QRect> sessionBox;
    for (int attempt = 0; attempt < 3 && !sessionBox; ++attempt) {
      session.clear();
      ASSERT_TRUE(eventually(
          [&] {
            client.waitForNextListing(1000);
            for (const QString& spoken : kTourSpokenSessions) {
              if (client.widget(spoken)) session = spoken;
            }
            return !session.isEmpty();
          },
          30000))
          << "neither session with a speaker shows\n"
          << E2ESteps::describe(client);
      if (steps_.scrollIntoView(client, session, QStringLiteral("event-page-body")))
        sessionBox = client.waitForSettledWidget(session);
    }
    ASSERT_TRUE(sessionBox.has_value()) << session.toStdString() << " never settled in view\n"
                                        << E2ESteps::describe(client);
    const qsizetype before = client.traceLines();
    ASSERT_TRUE(display_.click(QPoint(sessionBox->left() + 40, sessionBox->top() + 24)));
    ASSERT_TRUE(client.waitForListingAfterInput(before)) << E2ESteps::describe(client);
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("session-speaker-avatar-*")))
        << E2ESteps::describe(client);
    ASSERT_TRUE(paintsAnImage(client, client.widgets(QStringLiteral("session-speaker-avatar-*")).value(0),
                              QStringLiteral("a speaker")));
    steps_.keep(client, step + QStringLiteral("speaker"));
    if (client.widget(QStringLiteral("top-bar-back"))) {
      ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("top-bar-back")));
    }
    ASSERT_TRUE(backHome(client));

    // The conference's registration: each seminar shows the faces of its speakers.
    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-module-forms")));
    const QString form = QStringLiteral("forms-list/row-available-form-%1").arg(kTourConferenceForm);
    ASSERT_TRUE(client.waitForWidget(form)) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, form));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-field-seminar-slot")))
        << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("form-field-seminar-slot"),
                                      QStringLiteral("form-fill-content")));
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("form-field-seminar-slot"),
                              QStringLiteral("a form option's person")));
    steps_.keep(client, step + QStringLiteral("form-option"));

    // The conference's public poster, from its link handed over by a second start as a desktop does.
    ClientRun link(home_.path(), GetParam().name + QStringLiteral("-poster-") + theme, backend_, display_,
                   ClientRun::Keyring::none);
    // Each pass hands over a link of its own (as shared from another place): the client takes the same link
    // again right after the first one it got as a system's second delivery of it, and drops it.
    link.setLaunchArguments({kTourPosterLink + QStringLiteral("?from=") + theme});
    ASSERT_TRUE(link.start());
    ASSERT_TRUE(link.waitForExit(60000)) << link.console().toStdString();
    ASSERT_TRUE(client.waitForScreen(kTourPosterLocation)) << E2ESteps::describe(client);
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("public-event-banner"))) << E2ESteps::describe(client);
    ASSERT_TRUE(paintsAnImage(client, QStringLiteral("public-event-banner"), QStringLiteral("the poster")));
    steps_.keep(client, step + QStringLiteral("poster"));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("top-bar-back")));
    ASSERT_TRUE(backHome(client));
  }

  // The dark theme, chosen in the appearance settings.
  void chooseDarkTheme(ClientRun& client) {
    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-module-settings")));
    ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("settings-row-appearance"),
                                      QStringLiteral("settings-pane")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-appearance")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-appearance-theme-dark")));
  }

  // One stop: the module opened from the rail, then its first item.
  void visit(ClientRun& client, const TourStop& stop, int index) {
    const QString name = shortName(stop.entry);
    const QString step = QStringLiteral("%1-%2").arg(index, 2, 10, QLatin1Char('0')).arg(name);
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(openFromRail(client, stop.entry));
    if (GetParam().emptyEntries.contains(stop.entry)) {
      ASSERT_TRUE(eventually(
          [&] {
            client.waitForNextListing(1000);
            const QStringList shown = client.widgets(QStringLiteral("*"));
            return std::any_of(shown.begin(), shown.end(), [](const QString& path) {
              return path.endsWith(QStringLiteral("-empty")) && !path.contains(kPanePlaceholder);
            });
          },
          30000))
          << name.toStdString() << " shows no empty state\n"
          << E2ESteps::describe(client);
      steps_.keep(client, step);
      return;
    }
    ASSERT_TRUE(settlesWithoutFault(client, stop.module, name,
                                    stop.allowed + GetParam().emptyStates + QStringList{kPanePlaceholder}));
    steps_.keep(client, step);
    if (stop.item.isEmpty()) return;
    ASSERT_TRUE(client.waitForWidget(stop.item)) << name.toStdString() << " lists no item\n"
                                                 << E2ESteps::describe(client);
    const QString row = client.widgets(stop.item).value(0);
    // An item of a scrolled page (the church page's cards) may sit below the window: scrolled up first.
    const qsizetype viewport = row.lastIndexOf(QStringLiteral("/qt_scrollarea_viewport/"));
    if (viewport >= 0) {
      const QString scroller = row.left(viewport + QStringLiteral("/qt_scrollarea_viewport").size());
      ASSERT_TRUE(steps_.scrollIntoView(client, row, scroller, 0));
    }
    ASSERT_TRUE(steps_.clickOn(client, row));
    ASSERT_TRUE(settlesWithoutFault(client, stop.opened, name + QStringLiteral(": ") + shortName(row),
                                    stop.allowed + GetParam().emptyStates));
    steps_.keep(client, step + QStringLiteral("-item"));
    ASSERT_TRUE(backHome(client));
  }

  // Each section of the settings, opened from its row.
  void visitSettings(ClientRun& client, int index) {
    ASSERT_TRUE(openFromRail(client, QStringLiteral("home-rail-module-settings")));
    for (const SettingsStop& stop : settingsStops()) {
      const QString name = QStringLiteral("settings: ") + shortName(stop.row);
      SCOPED_TRACE(name.toStdString());
      ASSERT_TRUE(steps_.scrollIntoView(client, stop.row, QStringLiteral("settings-pane")))
          << name.toStdString();
      ASSERT_TRUE(steps_.clickOn(client, stop.row));
      // A section pushed into the pane stands over the pane's placeholder, which stays listed beneath it.
      ASSERT_TRUE(settlesWithoutFault(client, stop.opened, name,
                                      stop.allowed + GetParam().emptyStates + QStringList{kPanePlaceholder}));
      steps_.keep(
          client,
          QStringLiteral("%1-settings-%2").arg(index, 2, 10, QLatin1Char('0')).arg(shortName(stop.row)));
    }
  }
};

TEST_P(TourE2ETest, EveryModuleOfTheRailAndEverySettingsSectionOpensWithTheSeedsData) {
  ClientRun client(home_.path(), GetParam().name, backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("welcome-sign-in")));
  ASSERT_TRUE(steps_.signInFromPhoneEntry(client, GetParam().phoneDigits, GetParam().phone, {}));
  ASSERT_TRUE(steps_.arriveHome(client));
  steps_.keep(client, QStringLiteral("00-home"));

  // The rail's entries in its order; every one of them is a stop the tour knows.
  const QStringList entries = client.widgets(QStringLiteral("home-rail-*"));
  QStringList rail;
  for (const QString& path : entries) {
    const QString entry = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (entry == QStringLiteral("home-rail-church") || entry == QStringLiteral("home-rail-contacts") ||
        entry == QStringLiteral("home-rail-chats") || entry.startsWith(QStringLiteral("home-rail-module-")))
      rail << entry;
  }
  ASSERT_GE(rail.size(), 4) << E2ESteps::describe(client);
  int index = 0;
  for (const QString& entry : rail) {
    ++index;
    const auto stop = std::find_if(tourStops().begin(), tourStops().end(),
                                   [&](const TourStop& s) { return s.entry == entry; });
    ASSERT_NE(stop, tourStops().end())
        << "the rail shows " << entry.toStdString() << ", which the tour does not know";
    visit(client, *stop, index);
    if (HasFatalFailure()) return;
  }
  visitSettings(client, index + 1);
  if (HasFatalFailure()) return;
  visitPictures(client, QStringLiteral("light"), index + 2);
  if (HasFatalFailure()) return;
  chooseDarkTheme(client);
  if (HasFatalFailure()) return;
  visitPictures(client, QStringLiteral("dark"), index + 3);
}

INSTANTIATE_TEST_SUITE_P(
    DemoUsers, TourE2ETest,
    ::testing::Values(DemoUser{QStringLiteral("first"), kDemoPhoneDigits, kDemoPhone},
                      DemoUser{QStringLiteral("second"), kSecondDemoPhoneDigits, kSecondDemoPhone}),
    [](const ::testing::TestParamInfo<DemoUser>& info) { return info.param.name.toStdString(); });

}  // namespace
