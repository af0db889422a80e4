// ctest-label: realtime (the local database answers from its own thread)
// Every screen of the route table, as the client builds it for its row, signed in over a server that knows
// the user and their church and has nothing else to tell, in English and in Russian: a screen reader reads
// each of its controls well (testing::badlyReadControls: no nameless or frame-like stop, no dialog without a
// name, no toggle that hides its state) and says no pane at length: none is a Tab stop, is named by a
// paragraph or repeats its dialog's name (testing::talkativePanes). No scrolled page fills itself with the
// window colour (testing::filledScrollPages). It reads every sheet, dialog and menu that
// a button of the screen opens, pressed as a reader presses it. A row whose screen needs more than its location
// opens with its sample (app_screen_samples_test_support.h). Each row names its screen and what is read badly
// there; a row that fails does not stop the others. A second table reads the screens whose look depends on
// what the church has to show (its page, the lists, a chat, an event, a form, and the detail of a group, a
// ministry, a task, an idea, a song and a contact) over the local backend's demo church, served in process,
// so that their rows, cards, details and the sheets and menus they open are read as well.
#include "app/main/app_screen_catalog.h"
#include "app/main/app_screen_samples_test_support.h"
#include "app/main/app_window.h"
#include "app/main/root/halvor_app.h"
#include "app/main/start_up.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/app_environment.h"
#include "app/core/language/screen_language.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/scroll_page_testing.h"
#include "app/core/ui/testing/tab_walk_drawn_testing.h"
#include "app/core/ui/testing/top_strip_testing.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/home/application/home_shell_controller.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/songs/application/song_opener.h"
#include "app/features/songs/presentation/detail/songs_detail_screens.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/url_origin.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"
#include "tests/support/test_backend.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

// What is read badly today and waits for its mend elsewhere: "pattern | key (class) fault", each group with
// why it stays. Every other finding fails its row, so a new screen, sheet or control that reads badly is seen
// at once; a mended one fails the run until it comes off this list.
QStringList knownBadlyRead() {
  QStringList known;
  // The announcement gate is shown only for an announcement; the table opens its row with none (the
  // fake server answers every list empty), so it has no title to be read by.
  known.append(
      u"/announcements | announcement-gate (halvoren::AnnouncementGateScreen) a dialog without a name"_s);
  return known;
}
const QStringList kKnownBadlyRead = knownBadlyRead();

// The rows whose Tab walk still leaves the order they are drawn in, each with the walk it gives
// (TabWalk::described), waiting for their parts to be built through the kit (rebuilt_part.h). A row walked
// otherwise fails, so a new fault is seen at once and a mended row comes off the list.
const QHash<QString, QString> kKnownWalks = {
    // The password field's eye is linked after its editor as the field builds it (buildInput), yet walked
    // after the screen's last control once the screen joins the window: to find what moves it there.
    {u"/auth/password-login"_s,
     u"Tab walks auth-layout-back → halvoren-text-field-obscure-toggle → halvoren-text-field-plate → password-login-forgot; drawn auth-layout-back → halvoren-text-field-plate → halvoren-text-field-obscure-toggle → password-login-forgot"_s},
    // The path's cards come through the kit (rebuildCards) and are still walked after the create link drawn
    // under them: placed while the screen is a window of its own, to find where the place is lost.
    {u"/onboarding/path"_s,
     u"Tab walks onboarding-path-logout → onboarding-path-create-link → onboarding-path-church-link; drawn onboarding-path-logout → onboarding-path-church-link → onboarding-path-create-link"_s},
    // The bar's filter and download buttons, given through the top bar's slots (which place them), are walked
    // after the list: to find where the place is lost.
    {u"songs"_s,
     u"Tab walks home-rail-module-worship → home-rail-search → songs-section-catalog → songs-section-sets → songs-search-row → songs-list → songs-filter-button → songs-download-button; drawn home-rail-module-worship → home-rail-search → songs-filter-button → songs-download-button → songs-section-catalog → songs-section-sets → songs-search-row → songs-list"_s},
};

// "key (role, Class) fault "name"" as "key (Class) fault": the same in both languages.
QString withoutName(const QString& finding) {
  static const QRegularExpression roleAndName(uR"(\((\d+), ([^)]*)\)(.*) "[^"]*"$)"_s);
  QString plain = finding;
  plain.replace(roleAndName, u"(\\2)\\3"_s);
  return plain;
}

// The state of the row `key` at `location` (of the row's pattern; its path parameters and query read from
// it), with `extra`.
foundation::RouteState stateAt(const QString& key, const QString& location, std::any extra) {
  foundation::RouteState state;
  state.extra = std::move(extra);
  const QUrl url(location);
  for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    state.queryParameters.insert(name, value);
  }
  const QStringList pattern = key.section(u'#', 0, 0).split(u'/');
  const QStringList segments = url.path().split(u'/');
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern[i].startsWith(u':')) state.pathParameters.insert(pattern[i].mid(1), segments.value(i));
  }
  state.path = url.path();
  state.location = location;
  state.pageKey = u"page-"_s + key;
  return state;
}

// The row's location with each parameter set to 1, and those parameters; with the sample's extra, and its
// query when it gives a location.
foundation::RouteState stateOf(const QString& key, const testing::RouteSampleValue& sample) {
  QStringList segments = key.section(u'#', 0, 0).split(u'/');
  for (QString& segment : segments) {
    if (segment.startsWith(u':')) segment = u"1"_s;
  }
  const QString path = segments.join(u'/');
  const QUrl sampleLocation(sample.location);
  return stateAt(key, sampleLocation.hasQuery() ? path + u'?' + sampleLocation.query() : path, sample.extra);
}

// Whether `window` shows the widget of key `key`, a painted list with at least one row; for an empty key, any
// painted list with rows.
bool showsContent(QWidget* window, const QString& key) {
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || (!key.isEmpty() && widget->objectName() != key)) continue;
    auto* list = qobject_cast<VirtualListView*>(widget);
    if (list ? list->model() && list->model()->rowCount() > 0 : !key.isEmpty()) return true;
  }
  return false;
}

// What a reader calls the control: its key, else its class.
QString nameOfControl(const QWidget* control) {
  return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                         : control->objectName();
}

// The buttons under `root` that a reader can press: what may open a sheet, a dialog or a menu.
QList<QPointer<QWidget>> pressableButtons(QWidget* root) {
  QList<QPointer<QWidget>> out;
  for (const testing::AccessibleNode& node : testing::accessibleTree(root)) {
    if (!node.widget || !node.widget->isEnabled() || !testing::isControl(node)) continue;
    if (node.role != QAccessible::Button && node.role != QAccessible::ButtonMenu &&
        node.role != QAccessible::ButtonDropDown)
      continue;
    out.append(node.widget);
  }
  return out;
}

// Presses `control` as a screen reader does, through its press action; whether it has one.
bool pressAsReader(QWidget* control) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
  QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
  if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
  actions->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

// While it lives, a dialog of the platform's (a file chooser) that a pressed button opens is rejected as it
// shows, so that its own event loop does not hold the table.
class PlatformDialogCloser {
 public:
  PlatformDialogCloser() {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

class AppScreensAccessibilityTest : public ::testing::Test {
 protected:
  // The client's own faces, as it paints with them: without them each word and space falls to a fallback
  // face of its own and is drawn as a run apart, and a row's words would be compared one by one, not as the
  // lines the client draws.
  static void SetUpTestSuite() { ASSERT_TRUE(loadAppFonts()); }

  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    setApplicationTheme(HalvorenTheme::light());
  }

  // Starts the client as the process does, signed in as user 7 of church 12 (tokens kept from an earlier
  // sign-in) or signed out, over a server that knows the user and their church and has nothing else to tell.
  void start(bool signedIn) {
    std::optional<AuthTokens> tokens;
    if (signedIn) {
      tokens = AuthTokens{testing::jwtWithPayload({{"sub", "7"}}), u"refresh"_s,
                          foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true),
                          foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true)};
    }
    startWith(tokens, [](const foundation::TransportRequest& request) {
      if (request.url.path() == u"/api/v1/workspaces"_s) return testing::workspacesReply({{12, "MEMBER"}});
      return FakeReply::json(200, {{"success", true},
                                   {"data", Json::array()},
                                   {"error", nullptr},
                                   {"meta", {{"requestId", "rq"}}},
                                   {"pagination", {{"hasMore", false}}}});
    });
  }

  // Starts the client as the process does, with `tokens` kept from an earlier sign-in (signed out without),
  // over a server that answers as `respond`.
  void startWith(const std::optional<AuthTokens>& tokens, foundation::FakeHttpTransport::Responder respond) {
    if (tokens) {
      storage_->entries.insert(
          u"auth.tokens.v2"_s,
          SecureTokenStore::encodeRecord(
              *tokens, foundation::originOf(QUrl(AppEnvironment(AppEnvironment::prod).apiBaseUrl()))));
    }
    transport_ = std::make_shared<foundation::FakeHttpTransport>(network_);
    transport_->setResponder(std::move(respond));
    StartUpPorts ports;
    ports.clock = std::make_shared<foundation::SystemClock>();
    ports.secureStorage = storage_;
    ports.databaseOptions.supportDirectory = [d = dir_.path()] { return d + u"/support"_s; };
    ports.readPackageInfo = []() -> QCoro::Task<AppVersion> { co_return AppVersion{u"3.4.9"_s, u"349"_s}; };
    ports.transport = transport_;
    ports.links = std::make_shared<foundation::FakeLinkIntake>();
    ports.environment = AppEnvironment::prod;
    scope_ = foundation::testing::runAsync([&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> {
      co_return co_await runStartUp(std::move(ports));
    });
    const AuthState::Kind expected =
        tokens ? AuthState::Kind::Authenticated : AuthState::Kind::Unauthenticated;
    ASSERT_TRUE(foundation::testing::spinUntil(
        [&] {
          quiet();
          return scope_->container->read(authStateControllerProvider).kind() == expected;
        },
        30s))
        << (tokens ? "signed in" : "signed out");
  }

  void TearDown() override {
    if (scope_) {
      network_.advance(2h);
      finishStartUpScope(*scope_);
      scope_.reset();
    }
    clearApplicationTheme();
  }

  // One round of what the shown screens set going: the server's answers, the database's reads behind what is
  // queued there, and what the window does with them. Whether nothing new was asked of the server.
  bool quiet() {
    const qsizetype asked = transport_->requests().size();
    network_.advance(1ms);
    auto database = scope_->container->read(appDatabaseProvider);
    foundation::testing::runAsync(
        [database]() -> QCoro::Task<> { co_await database->run([](foundation::SqlConnection&) {}); });
    foundation::testing::settleUi();
    return transport_->requests().size() == asked;
  }

  // What the screen of `key`, opened in `state`, reads badly once shown in a window of the desktop's size,
  // without names and without what `known` holds as "<row> | <finding>"; null when its builder makes nothing
  // of it. `row` names the row in those lines: its key, or its name in a table. With `shows`, the screen is
  // read once it shows that content (showsContent).
  std::optional<QStringList> findingsOf(const QString& row, const QString& key,
                                        const foundation::RouteState& state, const QStringList& known,
                                        const std::optional<QString>& shows = std::nullopt) {
    const AppScreenBuilder* build = registry_->builder(key);
    if (!build) return QStringList();
    QWidget window;
    window.resize(1100, 760);
    QWidget* screen = (*build)(*scope_->container, state);
    if (!screen) return std::nullopt;
    screen->setParent(&window);
    screen->setGeometry(window.rect());
    window.show();
    EXPECT_TRUE(foundation::testing::spinUntil([&] { return quiet(); }, 20s)) << "the screen settles";
    if (shows) {
      EXPECT_TRUE(
          foundation::testing::spinUntil([&] { return quiet() && showsContent(&window, *shows); }, 20s))
          << row.toStdString() << " shows " << shows->toStdString();
    }
    QStringList found;
    if (walksTab_) found << tabWalkFindings(row, &window);
    const auto take = [&](const QString& finding) {
      const QString line = row + u" | "_s + withoutName(finding);
      if (known.contains(line)) {
        knownSeen_.insert(line);
      } else {
        found.append(finding);
      }
    };
    for (const QString& finding : testing::badlyReadControls(&window) + testing::talkativePanes(&window))
      take(finding);
    // A strip across the screen's top stays clear of a resting banner (banner_clearance.h).
    for (const QString& finding : testing::unmarkedTopStrips(&window)) take(finding);
    // No scrolled page fills itself with the palette's window colour over the screen's background.
    for (const QString& finding : testing::filledScrollPages(&window)) take(finding);
    QStringList unsaid = saysShownWords_ ? testing::unsaidShownWords(&window) : QStringList();
    for (const QString& finding : sheetFindings(&window, unsaid)) take(finding);
    if (rowsLeavingOutWords_.contains(row)) {
      EXPECT_NE(unsaid, QStringList()) << "says what it shows now, off the list: " << row.toStdString();
    } else {
      found << unsaid;
    }
    delete screen;
    foundation::testing::settleUi();
    return found;
  }

  // Tab round `window` from its first drawn control, beside the order its controls are drawn in
  // (tabWalkAgainstDrawn): what the walk heard out of order, unless kKnownWalks holds the row with that walk.
  // The screen's answers come after it showed, as the client's do, so a part built with them is walked where
  // the screen puts it.
  QStringList tabWalkFindings(const QString& row, QWidget* window) {
    QApplication::setActiveWindow(window);
    const testing::TabWalk walk = testing::tabWalkAgainstDrawn(window);
    walkedRows_.insert(row);
    if (walk.inDrawnOrder()) return {};
    const auto known = kKnownWalks.constFind(row);
    if (known != kKnownWalks.cend() && *known == walk.described()) {
      walksSeen_.insert(row);
      return {};
    }
    return {u"not walked as drawn: "_s + walk.described()};
  }

  // Presses each button of the screen in `window` in turn and reads the sheet, dialog or menu it opens, as
  // "sheet of <button>: <finding>"; then closes it. A button that opens nothing of the kind (it navigates,
  // changes a value) is left as it is. What they leave unsaid of what they show goes to `unsaid` when the
  // table reads that (saysShownWords_).
  QStringList sheetFindings(QWidget* window, QStringList& unsaid) {
    QStringList found;
    const PlatformDialogCloser platformDialogs;
    for (const QPointer<QWidget>& button : pressableButtons(window)) {
      if (!button || !button->isVisible() || !button->isEnabled() || ModalRoute::top(window)) continue;
      const QString opener = nameOfControl(button);
      if (!pressAsReader(button)) continue;
      EXPECT_TRUE(foundation::testing::spinUntil([&] { return quiet(); }, 20s))
          << "pressed " << opener.toStdString();
      if (ModalRoute* route = ModalRoute::top(window)) {
        for (const QString& finding : testing::badlyReadControls(route) + testing::talkativePanes(route) +
                                          testing::filledScrollPages(route))
          found.append(u"sheet of "_s + opener + u": "_s + finding);
        if (saysShownWords_) {
          for (const QString& finding : testing::unsaidShownWords(route))
            unsaid.append(u"sheet of "_s + opener + u": "_s + finding);
        }
      }
      for (int round = 0; round < 4 && ModalRoute::top(window); ++round) {
        QPointer<ModalRoute> route = ModalRoute::top(window);
        route->close();
        foundation::testing::spinUntil([&] { return quiet() && ModalRoute::top(window) != route; }, 5s);
      }
      EXPECT_EQ(ModalRoute::top(window), nullptr) << "what " << opener.toStdString() << " opened stays open";
    }
    return found;
  }

  QTemporaryDir dir_;
  foundation::FakeClock network_;
  std::shared_ptr<foundation::FakeSecureStorage> storage_ = std::make_shared<foundation::FakeSecureStorage>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::shared_ptr<StartUpScope> scope_;
  const std::shared_ptr<AppScreenRegistry> registry_ = buildAppScreenRegistry();
  QSet<QString> knownSeen_;
  // Whether each row is walked by Tab (tabWalkFindings), and the rows of kKnownWalks whose walk was met.
  bool walksTab_ = false;
  QSet<QString> walksSeen_;
  QSet<QString> walkedRows_;

  // Each row of kKnownWalks this table walked still walks as it holds.
  void expectKnownWalksSeen() {
    for (auto known = kKnownWalks.cbegin(); known != kKnownWalks.cend(); ++known) {
      if (walkedRows_.contains(known.key())) {
        EXPECT_TRUE(walksSeen_.contains(known.key()))
            << "walked otherwise, off the list or with its new walk: " << known.key().toStdString();
      }
    }
  }
  // Whether a control or a row that leaves out words it shows is a finding (testing::unsaidShownWords), but
  // on the rows named here, which wait for their mends and fail once they say all they show.
  bool saysShownWords_ = false;
  QSet<QString> rowsLeavingOutWords_;
};

// Each row walked out of the drawn order is a decision: a new one waits here with its reason, or is mended.
TEST(AppScreensTabWalkTest, TheRowsWalkedOutOfTheirDrawnOrderAreAHeldNumber) {
  EXPECT_EQ(kKnownWalks.size(), 3);
}

TEST_F(AppScreensAccessibilityTest, EveryScreenReadsItsControlsWellInEnglishAndRussian) {
  start(true);
  ASSERT_TRUE(scope_);
  ScreenLanguage language;
  const QStringList keys = appRouteScreenKeys();
  QStringList unopened;
  QStringList notOpenable;
  for (const char* code : {"en", "ru"}) {
    language.apply(QLocale(QString::fromLatin1(code)));
    // Walked in the first language, where each screen's answers come after it showed: the second finds
    // them kept from the first, its parts built with the screen.
    walksTab_ = std::strcmp(code, "en") == 0;
    for (const QString& key : keys) {
      SCOPED_TRACE((QString::fromLatin1(code) + u' ' + key).toStdString());
      const testing::RouteSample* sample = testing::routeSampleOf(key);
      if (sample && !sample->make) {
        notOpenable.append(key + u": "_s + sample->whyNotOpenable);
        continue;
      }
      const std::optional<QStringList> found = findingsOf(
          key, key, stateOf(key, sample ? sample->make() : testing::RouteSampleValue{}), kKnownBadlyRead);
      if (!found) {
        unopened.append(sample ? u"the sample extra of route "_s + key + u" builds no screen"_s
                               : u"route "_s + key + u" needs a sample extra"_s);
        continue;
      }
      EXPECT_EQ(*found, QStringList()) << code << " " << key.toStdString();
    }
  }
  language.apply(QLocale(u"en"_s));
  for (const QString& known : kKnownBadlyRead) {
    EXPECT_TRUE(knownSeen_.contains(known)) << "mended, off the list: " << known.toStdString();
  }
  expectKnownWalksSeen();
  unopened.removeDuplicates();
  for (const QString& missing : unopened) ADD_FAILURE() << missing.toStdString();
  for (const QString& key : testing::routeSamples().keys()) {
    EXPECT_TRUE(keys.contains(key)) << "a sample extra for " << key.toStdString() << ", which is no route";
  }
  notOpenable.removeDuplicates();
  if (!notOpenable.isEmpty())
    std::cout << "Rows not opened: " << notOpenable.join(u"; "_s).toStdString() << "\n";
}

// Once the client's window shows its first screen after start, the keyboard is on a control that says what
// it is, and so is the first Tab: the welcome screen's first button when signed out, the home screen's first
// when signed in.
TEST_F(AppScreensAccessibilityTest, AtStartAndAfterTheFirstTabTheKeyboardIsOnANamedControl) {
  for (const bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    start(signedIn);
    ASSERT_TRUE(scope_);
    // As the client starts: its window takes the root view, then shows.
    auto window = std::make_unique<AppWindow>();
    auto* root = new HalvorApp(*scope_->container, window.get());
    window->setRootView(root);
    window->resize(1100, 760);
    window->show();
    QApplication::setActiveWindow(window.get());
    const QString first = signedIn ? u"/home"_s : u"/market"_s;
    ASSERT_TRUE(foundation::testing::spinUntil(
        [&] { return quiet() && root->router()->location().startsWith(first); }, 20s))
        << root->router()->location().toStdString();
    // Before any key: the keyboard is already on a control a reader names, so that the start is heard.
    QWidget* atStart = QApplication::focusWidget();
    ASSERT_NE(atStart, nullptr) << "the keyboard is nowhere at start";
    EXPECT_EQ(testing::badlyReadControl(atStart), QString())
        << "at start the keyboard is on " << atStart->objectName().toStdString() << " ("
        << atStart->metaObject()->className() << "), which a reader does not name";
    QTest::keyClick(atStart, Qt::Key_Tab);
    foundation::testing::settleUi();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the Tab reached nothing";
    EXPECT_EQ(testing::badlyReadControl(focused), QString());
    window.reset();
    TearDown();
  }
}

// What reads badly on a screen with the demo church's data and waits for its mend elsewhere, as
// knownBadlyRead() has it, each line led by the row's name (dataRows()).
QStringList knownBadlyReadWithData() {
  QStringList known;
  return known;
}
const QStringList kKnownBadlyReadWithData = knownBadlyReadWithData();

// What a detail screen is handed as the list that opens it hands it, beside its location.
enum class DataExtra {
  none,
  // The demo song "Morning Light" with its chord sheet, as the songs list opens it.
  song,
  // John Carter as the address book holds him, as the contacts list opens him.
  contact,
};

// A screen whose look depends on what the church has to show, and where it is opened: the row of the route
// table and its location, and on the home shell the slot the rail has selected (a location with a module
// selects the module's).
struct DataRow {
  QString name;
  QString key;
  QString location;
  std::optional<HomeSlot> slot;
  // What it shows once the data is in (showsContent): a widget's key, or a painted list's with its rows; empty
  // for a list without a key.
  QString shows;
  DataExtra extra = DataExtra::none;
};

// The rows read with data, over the local backend's demo church (Grace Church, its member "Demo User").
const QList<DataRow>& dataRows() {
  static const QList<DataRow> rows = {
      // Its welcome video, the running key event's banner and the showcase's cards.
      {u"church page"_s, u"/home"_s, u"/home"_s, HomeSlot::church, u"showcase-video-card"_s},
      {u"contacts"_s, u"/home"_s, u"/home"_s, HomeSlot::contacts, u"contacts-list"_s},
      {u"chats"_s, u"/home"_s, u"/home"_s, HomeSlot::chats, QString()},
      // The personal chat with the second demo member, with its messages.
      {u"a chat"_s, u"/chat/:chatId"_s, u"/chat/1"_s, std::nullopt, u"message-list-view"_s},
      {u"songs"_s, u"/home"_s, u"/home?module=worship"_s, std::nullopt, u"songs-list"_s},
      {u"groups"_s, u"/home"_s, u"/home?module=smallGroups"_s, std::nullopt, u"groups-own-list"_s},
      {u"ministries"_s, u"/home"_s, u"/home?module=ministries"_s, std::nullopt, u"ministries-list"_s},
      {u"events"_s, u"/home"_s, u"/home?module=events"_s, std::nullopt, u"events-list"_s},
      // The key event running today, with its programme.
      {u"an event"_s, u"/events/:eventId"_s, u"/events/6"_s, std::nullopt, u"event-page-body"_s},
      {u"tasks"_s, u"/home"_s, u"/home?module=tasks"_s, std::nullopt, u"task-list-rows"_s},
      // The month of the member's tasks, its days marked where tasks are due.
      {u"tasks calendar"_s, u"/tasks/calendar"_s, u"/tasks/calendar"_s, std::nullopt, u"calendar-grid"_s},
      // The member's figures by workspace and kind, and the device's cache.
      {u"data and storage"_s, u"/settings/storage"_s, u"/settings/storage"_s, std::nullopt,
       u"storage-card-1"_s},
      {u"forms"_s, u"/home"_s, u"/home?module=forms"_s, std::nullopt, u"forms-list"_s},
      // "Plan a visit", with its date, choice and consent fields.
      {u"a form"_s, u"/forms/fill/:formId"_s, u"/forms/fill/21"_s, std::nullopt, u"form-fill-body"_s},
      {u"ideas"_s, u"/home"_s, u"/home?module=idea"_s, std::nullopt, u"ideas-list"_s},
      // The details those lists open: by their location, as a link opens them, or with what the list hands
      // over. The demo member is in the group "Alpha course" and the ministry "Worship", and made the task
      // "Book the bus" and the idea "Offline song library".
      {u"a group"_s, u"/groups/:groupId#entry"_s, u"/groups/1"_s, std::nullopt, u"group-detail"_s},
      {u"a ministry"_s, u"/ministries/:ministryId#loader"_s, u"/ministries/1"_s, std::nullopt,
       u"ministry-detail"_s},
      {u"a task"_s, u"/tasks/:taskId"_s, u"/tasks/1"_s, std::nullopt, u"task-card-body"_s},
      {u"an idea"_s, u"/idea/:ideaId"_s, u"/idea/1"_s, std::nullopt, u"idea-detail-title"_s},
      {u"a song"_s, u"/songs/detail"_s, u"/songs/detail"_s, std::nullopt, u"song-detail-sheet"_s,
       DataExtra::song},
      {u"a contact"_s, u"/contacts/detail"_s, u"/contacts/detail"_s, std::nullopt, u"contact-detail-name"_s,
       DataExtra::contact},
      // The member's question about reading the Bible, answered by a minister with a photo, a video and a
      // document.
      {u"a question with attachments"_s, u"/c/:slug/questions/:questionId"_s,
       u"/c/grace-church/questions/1"_s, std::nullopt, u"question-answer-media-grid"_s},
  };
  return rows;
}

// The table again, over the demo church of the local backend served in process behind the same scripted
// transport, signed in as its demo member: the rows whose screens show lists, details and cards.
class AppScreensWithDataAccessibilityTest : public AppScreensAccessibilityTest {
 protected:
  void startOverDemoChurch() {
    const QUrl api(AppEnvironment(AppEnvironment::prod).apiBaseUrl());
    backend_.serveInProcess(api.scheme() + u"://"_s + api.host());
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    // The realtime connection stays closed: its socket would leave the process.
    backend_.setFault(u"POST"_s, u"/api/v1/auth/centrifugo/connection-token"_s,
                      testing::BackendFault{.status = 503});
    const std::optional<AuthTokens> tokens = signInAsDemoMember();
    ASSERT_TRUE(tokens) << "the backend signs the demo member in";
    startWith(tokens, [this](const foundation::TransportRequest& request) { return answered(request); });
  }

  // The backend's answer to `request`, as it would come over its socket.
  FakeReply answered(const foundation::TransportRequest& request) {
    testing::BackendRequest asked{.method = QString::fromLatin1(request.method),
                                  .path = request.url.path(),
                                  .query = request.url.query(QUrl::FullyEncoded),
                                  .headers = {},
                                  .body = request.body.value_or(QByteArray())};
    for (const foundation::HttpHeaders::Entry& entry : request.headers.entries()) {
      for (const QString& value : entry.values) asked.headers.append({entry.name.toLatin1(), value.toUtf8()});
    }
    const testing::BackendReply reply = backend_.answer(asked);
    FakeReply out = FakeReply::bytes(reply.status, reply.body);
    out.headers = {};
    for (const auto& [name, value] : reply.headers)
      out.headers.add(QString::fromLatin1(name), QString::fromUtf8(value));
    return out;
  }

  // The tokens the backend gives its demo member for a sign-in with the code it sent.
  std::optional<AuthTokens> signInAsDemoMember() {
    const auto post = [this](const char* path, const Json& body) {
      const testing::BackendReply reply =
          backend_.answer(testing::BackendRequest{.method = u"POST"_s,
                                                  .path = QString::fromLatin1(path),
                                                  .query = {},
                                                  .headers = {{"Content-Type", "application/json"}},
                                                  .body = QByteArray::fromStdString(body.dump())});
      return Json::parse(reply.body.toStdString(), nullptr, false);
    };
    const QString phone = testing::TestBackend::demoPhone();
    post("/api/v1/auth/otp/send", {{"phone", phone.toStdString()}});
    const Json verified = post("/api/v1/auth/otp/verify",
                               {{"phone", phone.toStdString()},
                                {"code", backend_.sentCode(phone).value_or(QString()).toStdString()}});
    const Json tokens =
        verified.is_object() ? verified.value("data", Json::object()).value("tokens", Json()) : Json();
    if (!tokens.is_object()) return std::nullopt;
    const auto farOff = foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true);
    return AuthTokens{QString::fromStdString(tokens.value("accessToken", "")),
                      QString::fromStdString(tokens.value("refreshToken", "")), farOff, farOff};
  }

  // What the list that opens a detail hands it (DataExtra); none when the client cannot find it.
  std::any extraOf(DataExtra extra) {
    foundation::ProviderContainer& container = *scope_->container;
    if (extra == DataExtra::song) {
      Song stub;
      stub.slug = u"morning-light"_s;
      stub.title = u"Morning Light"_s;
      auto full = std::make_shared<std::optional<Song>>();
      foundation::spawn(resolved(container.read(songBodyResolverProvider), stub, full), u"[Test]"_s);
      EXPECT_TRUE(foundation::testing::spinUntil([&] { return quiet() && full->has_value(); }, 20s))
          << "the song's sheet comes";
      return *full ? songRouteExtra(**full) : std::any();
    }
    if (extra == DataExtra::contact) {
      std::optional<Contact> found;
      const auto watching = container.listen(
          contactsListProvider,
          [&found](const auto&, const auto& next) {
            if (const QList<Contact>* contacts = next.valueOrNull()) {
              for (const Contact& contact : *contacts)
                if (contact.userId == 103) found = contact;
            }
          },
          true);
      EXPECT_TRUE(foundation::testing::spinUntil([&] { return quiet() && found.has_value(); }, 20s))
          << "the address book holds John Carter";
      return found ? std::any(std::make_shared<const Contact>(*found)) : std::any();
    }
    return {};
  }

  static QCoro::Task<> resolved(std::shared_ptr<SongBodyResolver> resolver, Song song,
                                std::shared_ptr<std::optional<Song>> out) {
    *out = co_await resolver->resolve(std::move(song));
  }

  // The backend's records are dated from its start, on a clock that stands still so that its tokens last.
  foundation::FakeClock backendClock_{foundation::SystemClock().now()};
  testing::TestBackend backend_{backendClock_};
};

TEST_F(AppScreensWithDataAccessibilityTest, ScreensWithTheChurchsDataReadWellInEnglishAndRussian) {
  startOverDemoChurch();
  ASSERT_TRUE(scope_);
  saysShownWords_ = true;
  ScreenLanguage language;
  for (const char* code : {"en", "ru"}) {
    language.apply(QLocale(QString::fromLatin1(code)));
    // Walked in the first language, where each screen's answers come after it showed: the second finds
    // them kept from the first, its parts built with the screen.
    walksTab_ = std::strcmp(code, "en") == 0;
    for (const DataRow& row : dataRows()) {
      SCOPED_TRACE((QString::fromLatin1(code) + u' ' + row.name).toStdString());
      if (row.slot) {
        scope_->container->read(homeShellControllerProvider.notifier())->selectSlot(int(*row.slot));
      }
      const std::optional<QStringList> found =
          findingsOf(row.name, row.key, stateAt(row.key, row.location, extraOf(row.extra)),
                     kKnownBadlyReadWithData, row.shows);
      ASSERT_TRUE(found) << "no screen for " << row.name.toStdString();
      EXPECT_EQ(*found, QStringList()) << code << " " << row.name.toStdString();
    }
  }
  language.apply(QLocale(u"en"_s));
  for (const QString& known : kKnownBadlyReadWithData) {
    EXPECT_TRUE(knownSeen_.contains(known)) << "mended, off the list: " << known.toStdString();
  }
  expectKnownWalksSeen();
}

}  // namespace
}  // namespace halvoren
