// The settings list: the cards its facts leave, the search over row labels, the language label and the
// version footer; the list as a screen (search, leaving the tab, copying the footer); the two-pane settings
// module (selection, replacement, clearing, the title a reader hears of a row opened beside the list); and
// the order of the pane route table.
#include "app/features/settings/presentation/settings_screen.h"
#include "app/features/settings/presentation/settings_appearance_screen.h"
#include "app/features/settings/presentation/settings_pane.h"
#include "app/features/settings/presentation/settings_pane_routes.h"
#include "app/features/settings/presentation/settings_rows.h"
#include "app/features/settings/presentation/settings_shell_screens.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/config/config_providers.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/list/pane_selectable_row.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/settings_shell_strings.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/tab_walk.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

SettingsShellStrings english() { return SettingsShellStrings(lookupAppLocalizations(u"en"_s)); }

SettingsListInputs churchInputs() {
  SettingsListInputs in;
  in.workspaceName = u"Grace Church"_s;
  in.webBaseUrl = u"https://halvoren.test"_s;
  in.languageCode = u"en"_s;
  in.storageLabel = u"Data and storage"_s;
  return in;
}

// Card key → the labels of its rows.
QList<std::pair<QString, QStringList>> labelsOf(const QList<SettingsCardSpec>& cards) {
  QList<std::pair<QString, QStringList>> out;
  for (const SettingsCardSpec& card : cards) {
    QStringList labels;
    for (const SettingsRowEntry& row : card.rows) labels.append(row.label);
    out.append({card.key, labels});
  }
  return out;
}

QStringList rowKeys(const QList<SettingsCardSpec>& cards) {
  QStringList keys;
  for (const SettingsCardSpec& card : cards)
    for (const SettingsRowEntry& row : card.rows) keys.append(row.key);
  return keys;
}

TEST(SettingsRowsTest, SearchKeepsTheRowsWhoseLabelContainsTheQuery) {
  SettingsListInputs in = churchInputs();
  in.facts.workspaceSupportUrl = u"https://give.example.com/grace"_s;
  const QList<SettingsCardSpec> all = settingsCards(in, english());
  using Cards = QList<std::pair<QString, QStringList>>;
  struct Case {
    QString query;
    Cards expected;
  };
  const Case cases[] = {
      {u"privacy"_s,
       Cards{{u"settings-card-6"_s, {u"Privacy"_s}}, {u"settings-card-8"_s, {u"Privacy Policy"_s}}}},
      {u"LOG"_s, Cards{{u"settings-card-7"_s, {u"Log out"_s}}}},
      {u"  privacy  "_s,
       Cards{{u"settings-card-6"_s, {u"Privacy"_s}}, {u"settings-card-8"_s, {u"Privacy Policy"_s}}}},
      // The workspace's name is the Spaces row's value (not searched) and part of the support row's label.
      {u"grace"_s, Cards{{u"settings-card-4"_s, {u"Support \u2068Grace Church\u2069"_s}}}},
      {u"zzz"_s, Cards{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(labelsOf(filterSettingsCards(all, c.query)), c.expected) << c.query.toStdString();
  EXPECT_EQ(filterSettingsCards(all, u"   "_s), all) << "blanks are no search";
  EXPECT_EQ(filterSettingsCards(all, QString()), all);
}

TEST(SettingsRowsTest, ConditionalRowsFollowTheFacts) {
  const SettingsShellStrings s = english();
  SettingsListInputs in = churchInputs();
  QStringList keys = rowKeys(settingsCards(in, s));
  EXPECT_FALSE(keys.contains(u"settings-row-support-workspace"_s));
  EXPECT_FALSE(keys.contains(u"settings-row-support-platform"_s));
  EXPECT_TRUE(keys.contains(u"settings-row-subscription"_s));
  const qsizetype storage = keys.indexOf(u"settings-row-storage"_s);
  EXPECT_EQ(keys.value(storage - 1), u"settings-row-blocked-users"_s)
      << "Data and storage follows Blocked users";
  EXPECT_EQ(keys.value(storage + 1), u"settings-row-subscription"_s);
  QStringList cardKeys;
  for (const SettingsCardSpec& card : settingsCards(in, s)) cardKeys.append(card.key);
  EXPECT_EQ(cardKeys, (QStringList{u"settings-card-1"_s, u"settings-card-2"_s, u"settings-card-3"_s,
                                   u"settings-card-5"_s, u"settings-card-6"_s, u"settings-card-7"_s,
                                   u"settings-card-8"_s, u"settings-card-9"_s}))
      << "no support card without a support link or platform contributions";

  in.guestInWorkspace = true;
  in.facts = {.passwordProtected = true,
              .workspaceSupportUrl = u"https://give.example.com"_s,
              .platformContributionEnabled = true};
  const QList<SettingsCardSpec> cards = settingsCards(in, s);
  keys = rowKeys(cards);
  EXPECT_FALSE(keys.contains(u"settings-row-subscription"_s)) << "a guest sees no Subscription row";
  EXPECT_TRUE(keys.contains(u"settings-row-privacy"_s)) << "card 6 still shows";
  const auto row = [&](const QString& key) {
    for (const SettingsCardSpec& card : cards)
      for (const SettingsRowEntry& r : card.rows)
        if (r.key == key) return r;
    return SettingsRowEntry{};
  };
  EXPECT_EQ(row(u"settings-row-security"_s).value, u"On"_s);
  EXPECT_EQ(row(u"settings-row-support-platform"_s).location, u"https://halvoren.test/support/platform"_s);
  EXPECT_EQ(row(u"settings-row-support-workspace"_s).location, u"https://give.example.com"_s);
  EXPECT_EQ(row(u"settings-row-spaces"_s).value, u"Grace Church"_s);
  EXPECT_EQ(row(u"settings-row-language"_s).value, u"English"_s);

  in.workspaceName.reset();
  keys = rowKeys(settingsCards(in, s));
  EXPECT_FALSE(keys.contains(u"settings-row-support-workspace"_s)) << "no workspace, no support row for it";
}

TEST(SettingsRowsTest, LanguageLabel) {
  const std::pair<QString, QString> cases[] = {{u"en"_s, u"English"_s},    {u"EN_gb"_s, u"English"_s},
                                               {u"ru"_s, u"Русский"_s},    {u""_s, u"Русский"_s},
                                               {u"ru-RU"_s, u"Русский"_s}, {u"De"_s, u"De"_s}};
  for (const auto& [code, label] : cases) EXPECT_EQ(settingsLanguageLabel(code), label) << code.toStdString();
}

TEST(SettingsRowsTest, VersionFooterNamesTheEnvironmentOutsideProd) {
  const AppVersion version{u"3.4.9"_s, u"349"_s};
  const std::pair<AppEnvironment, QString> cases[] = {
      {AppEnvironment::beta, u"3.4.9 (349) \u00B7 beta"_s},
      {AppEnvironment::dev, u"3.4.9 (349) \u00B7 dev"_s},
      {AppEnvironment::staging, u"3.4.9 (349) \u00B7 staging"_s},
      {AppEnvironment::prod, u"3.4.9 (349)"_s}};
  for (const auto& [env, text] : cases) EXPECT_EQ(settingsVersionDisplay(version, env), text);
  EXPECT_EQ(settingsVersionDisplay({u"3.4.9"_s, {}}, AppEnvironment::prod), u"3.4.9"_s);
  EXPECT_EQ(english().settingsVersionFooter(settingsVersionDisplay(version, AppEnvironment::beta)),
            u"Version 3.4.9 (349) \u00B7 beta"_s);
}

class SettingsScreenNullKv final : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

// The settings pane's table as the client joins it: the shell's own screens, and for the storage location
// the screen the storage feature registers on the router, here one titled as its own is.
PaneRouteList settingsPaneTable(foundation::Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  std::vector<PaneRoute> contributed;
  appendSettingsShellPaneRoutes(contributed, container);
  auto registry = std::make_shared<AppScreenRegistry>();
  registry->add(u"/settings/storage"_s,
                [](foundation::ProviderContainer&, const foundation::RouteState&) -> QWidget* {
                  auto* screen = new QWidget;
                  screen->setObjectName(u"storage-screen"_s);
                  (new HalvorenAppBar(screen))->topBar()->setTitle(u"Data and Storage"_s);
                  return screen;
                });
  return orderSettingsPaneRoutes(contributed, registry, container);
}

QCoro::Task<api::UserProfileResponse> anna(foundation::Ref) {
  api::UserProfileResponse profile;
  profile.username = u"anna"_s;
  profile.phone = u"+79001234567"_s;
  profile.firstName = u"Anna"_s;
  profile.lastName = u" Petrova "_s;
  co_return profile;
}

class SettingsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    api::WorkspaceListItemResponse workspace;
    workspace.id = 7;
    workspace.name = u"Grace Church"_s;
    workspace.slug = u"grace"_s;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        currentUserProfileProvider.overrideWith(anna),
        clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(clipboard)),
        appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"3.4.9"_s, u"349"_s})),
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta)),
        activeWorkspaceProvider.overrideWithValue(std::optional<api::WorkspaceListItemResponse>(workspace)),
        isGuestInActiveWorkspaceProvider.overrideWithValue(false),
        appearanceKvWriterProvider.overrideWithValue(
            std::static_pointer_cast<KvStringWriter>(std::make_shared<SettingsScreenNullKv>())),
        settingsPaneRoutesProvider.overrideWith(settingsPaneTable),
    });
    window.setLocale(QLocale(u"en"_s));
  }
  void TearDown() override {
    delete window.findChild<QWidget*>();
    settle();
    container.reset();
    clearApplicationTheme();
  }
  void settle() { foundation::testing::settleUi(*clock); }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window.findChild<W*>(key);
  }
  bool shown(const QString& key) const {
    QWidget* w = find(key);
    return w && w->isVisibleTo(&window);
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeClipboard> clipboard = std::make_shared<foundation::FakeClipboard>();
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
};

TEST_F(SettingsScreenTest, SearchingHidesTheHeaderAndFooterAndLeavingTheTabClearsIt) {
  auto* screen = new SettingsScreen(*container, &window);
  window.resize(420, 1400);
  screen->resize(window.size());
  window.show();
  screen->setActive(true);
  settle();
  EXPECT_TRUE(shown(u"settings-profile-header"_s));
  ASSERT_TRUE(screen->footerText());
  EXPECT_EQ(*screen->footerText(), u"Version 3.4.9 (349) \u00B7 beta"_s);

  screen->search()->activate();
  screen->search()->textController().setText(u"privacy"_s);
  settle();
  EXPECT_FALSE(shown(u"settings-profile-header"_s));
  EXPECT_FALSE(shown(u"settings-version-footer"_s));
  EXPECT_EQ(rowKeys(screen->shownCards()),
            (QStringList{u"settings-row-privacy"_s, u"settings-row-privacy-policy"_s}));

  screen->search()->textController().setText(u"nothing like it"_s);
  settle();
  EXPECT_TRUE(shown(u"settings-search-empty"_s));

  screen->setActive(false);
  settle();
  EXPECT_FALSE(screen->search()->isActive());
  EXPECT_TRUE(screen->search()->query().isEmpty());
  EXPECT_TRUE(shown(u"settings-profile-header"_s));
  EXPECT_EQ(screen->shownCards().size(), 8);
}

// The name of the widget with the keyboard, or of its nearest named holder (a row's inner label).
QString focusedName() { return foundation::testing::tabStopKey(QApplication::focusWidget()); }

TEST_F(SettingsScreenTest, TabGoesFromTheSearchFieldOnToItsResultsAndBackWithShiftTab) {
  // A control before the screen, as the rail stands before it in the client's window.
  auto* rail = new QPushButton(u"rail"_s, &window);
  rail->setObjectName(u"rail"_s);
  auto* screen = new SettingsScreen(*container, &window);
  auto* row = new QHBoxLayout(&window);
  row->addWidget(rail);
  row->addWidget(screen, 1);
  window.resize(520, 1400);
  window.show();
  QApplication::setActiveWindow(&window);
  screen->setActive(true);
  settle();
  screen->search()->activate();
  screen->search()->textController().setText(u"privacy"_s);
  settle();
  ASSERT_TRUE(shown(u"settings-row-privacy"_s));

  // From the field: the clear button, Cancel, then the results in their order.
  QWidget* field = find(u"list-search-field"_s);
  ASSERT_NE(field, nullptr);
  QWidget* input = field->focusProxy() ? field->focusProxy() : field;
  for (QWidget* w : field->findChildren<QWidget*>()) {
    if (w->focusPolicy() & Qt::TabFocus && w->objectName() != u"list-search-clear"_s) input = w;
  }
  input->setFocus(Qt::TabFocusReason);
  QStringList forward;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward << focusedName();
  }
  EXPECT_EQ(forward, (QStringList{u"list-search-clear"_s, u"list-search-cancel"_s, u"settings-row-privacy"_s,
                                  u"settings-row-privacy-policy"_s}));
  QStringList back;
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    back << focusedName();
  }
  EXPECT_EQ(back, (QStringList{u"settings-row-privacy"_s, u"list-search-cancel"_s}));
}

// The search's controls and the results as a keyboard walk names them: a control inside the field by the
// field, a row by its key.
QString searchStopKey(const QWidget* w) {
  for (const QWidget* holder = w; holder; holder = holder->parentWidget()) {
    const QString name = holder->objectName();
    if (name == u"list-search-clear"_s || name == u"list-search-cancel"_s || name == u"list-search-field"_s ||
        name.startsWith(u"settings-row-"_s))
      return name;
  }
  return foundation::testing::tabStopKey(w);
}

// A language switch makes the search bar speak the new language: Tab still goes round the window from the
// rail to the search field, its clear button, Cancel and on to the results, and Shift+Tab walks them back.
TEST_F(SettingsScreenTest, AfterALanguageSwitchTabStillGoesFromTheSearchOnToItsResults) {
  const struct {
    const char* what;
    QStringList languages;  // switched to, in turn
    QString query;
  } cases[] = {
      {"switched to Russian", {u"ru"_s}, u"конфиденциальност"_s},
      {"switched to Russian and back", {u"ru"_s, u"en"_s}, u"privacy"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget host;
    host.setLocale(QLocale(u"en"_s));
    // A control before the screen, as the rail stands before it in the client's window.
    auto* rail = new QPushButton(u"rail"_s, &host);
    rail->setObjectName(u"rail"_s);
    auto* screen = new SettingsScreen(*container, &host);
    auto* row = new QHBoxLayout(&host);
    row->addWidget(rail);
    row->addWidget(screen, 1);
    host.resize(520, 1400);
    host.show();
    QApplication::setActiveWindow(&host);
    screen->setActive(true);
    settle();
    for (const QString& language : c.languages) {
      host.setLocale(QLocale(language));
      settle();
    }
    screen->search()->activate();
    screen->search()->textController().setText(c.query);
    settle();
    ASSERT_TRUE(host.findChild<QWidget*>(u"settings-row-privacy"_s));

    const QStringList order = {u"list-search-field"_s, u"list-search-clear"_s, u"list-search-cancel"_s,
                               u"settings-row-privacy"_s, u"settings-row-privacy-policy"_s};
    const QStringList walked = foundation::testing::tabWalk(rail, true, searchStopKey);
    EXPECT_EQ(foundation::testing::walkedAmong(walked, order), order) << walked.join(u", "_s).toStdString();
    QStringList back = foundation::testing::tabWalk(rail, false, searchStopKey);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";
  }
}

// A member types a query into the search field: Down takes the keyboard to the first result, Return opens it.
TEST_F(SettingsScreenTest, DownAndReturnInTheSearchFieldReachTheFirstResult) {
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Down ? "Down" : "Return");
    QWidget host;
    host.setLocale(QLocale(u"en"_s));
    auto* screen = new SettingsScreen(*container, &host);
    QList<SettingsSection> opened;
    screen->setOnSelectSection([&opened](SettingsSection section) { opened.append(section); });
    auto* row = new QHBoxLayout(&host);
    row->addWidget(screen, 1);
    host.resize(520, 1400);
    host.show();
    QApplication::setActiveWindow(&host);
    screen->setActive(true);
    settle();
    screen->search()->activate();
    settle();
    QWidget* field = host.findChild<QWidget*>(u"list-search-field"_s);
    ASSERT_NE(field, nullptr);
    auto* input = field->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->hasFocus()) << "the open search's field has the keyboard";
    QTest::keyClicks(input, u"privacy"_s);
    settle();
    ASSERT_TRUE(host.findChild<QWidget*>(u"settings-row-privacy"_s));
    QTest::keyClick(QApplication::focusWidget(), key);
    settle();
    if (key == Qt::Key_Down) {
      EXPECT_EQ(searchStopKey(QApplication::focusWidget()), u"settings-row-privacy"_s);
      EXPECT_TRUE(opened.isEmpty());
    } else {
      EXPECT_EQ(opened, QList<SettingsSection>{SettingsSection::privacy}) << "Return opened no result";
    }
  }
}

// The bar is made again in the new language under the keyboard: the keyboard stays on its control of the same
// name, nothing else taking it on the way.
TEST_F(SettingsScreenTest, ALanguageSwitchKeepsTheKeyboardOnTheBarsControl) {
  auto* screen = new SettingsScreen(*container, &window);
  auto* row = new QHBoxLayout(&window);
  row->addWidget(screen, 1);
  window.resize(520, 1400);
  window.show();
  QApplication::setActiveWindow(&window);
  screen->setActive(true);
  settle();
  QWidget* qr = find(u"settings-qr"_s);
  ASSERT_NE(qr, nullptr);
  qr->setFocus(Qt::TabFocusReason);
  QStringList trail;
  const QMetaObject::Connection heard =
      QObject::connect(qApp, &QApplication::focusChanged, [&trail](QWidget*, QWidget* now) {
        trail << (now ? foundation::testing::tabStopKey(now) : u"(nothing)"_s);
      });
  window.setLocale(QLocale(u"ru"_s));
  settle();
  QObject::disconnect(heard);
  EXPECT_EQ(focusedName(), u"settings-qr"_s);
  EXPECT_NE(QApplication::focusWidget(), qr) << "the old bar's control";
  EXPECT_EQ(trail, QStringList{u"settings-qr"_s}) << "what took the keyboard on the way";
}

TEST_F(SettingsScreenTest, TheFooterCopiesItsWholeLine) {
  auto* screen = new SettingsScreen(*container, &window);
  window.resize(420, 1400);
  screen->resize(window.size());
  window.show();
  settle();
  auto* footer = find<TapTarget>(u"settings-version-footer"_s);
  ASSERT_NE(footer, nullptr);
  footer->tap();
  settle();
  EXPECT_EQ(clipboard->text.value_or(QString()), u"Version 3.4.9 (349) \u00B7 beta"_s);
}

TEST_F(SettingsScreenTest, TheTwoPaneModuleSelectsReplacesAndClearsSections) {
  window.resize(1200, 800);
  auto* pane = new SettingsMasterDetailPane(*container, &window);
  pane->resize(window.size());
  QList<bool> told;
  pane->setOnCollapsedChanged([&told](bool collapsed) { told.append(collapsed); });
  window.show();
  pane->applyInputs({.active = true});
  settle();
  EXPECT_EQ(pane->paneKey(), u"settings-pane-empty"_s);
  EXPECT_TRUE(shown(u"settings-pane-empty-placeholder"_s));

  // The sections built here need no server.
  pane->select(SettingsSection::language);
  settle();
  EXPECT_TRUE(shown(u"settings-pane-language"_s));
  EXPECT_TRUE(shown(u"settings-section-language"_s));
  auto* languageRow = find<PaneSelectableRow>(u"settings-row-language-selectable"_s);
  ASSERT_NE(languageRow, nullptr);
  EXPECT_TRUE(languageRow->isSelected());

  pane->select(SettingsSection::appearance);
  settle();
  EXPECT_EQ(find(u"settings-pane-language"_s), nullptr) << "a new selection starts a fresh detail navigator";
  EXPECT_TRUE(shown(u"settings-section-appearance"_s));
  EXPECT_NE(find<SettingsAppearanceScreen>(u"settings-section-appearance"_s), nullptr);

  pane->toggleCollapsed();
  pane->clear();
  settle();
  EXPECT_EQ(pane->selected(), std::nullopt);
  EXPECT_FALSE(pane->collapsed());
  EXPECT_EQ(told, (QList<bool>{true, false}));
  EXPECT_TRUE(shown(u"settings-pane-empty-placeholder"_s));
}

// The shell builds its panes again when the language changes: the new pane opens the section the old one
// had open (the language screen the member switched it on), while one built after every settings pane has
// gone starts with none.
TEST_F(SettingsScreenTest, APaneBuiltAgainBesideTheOldOneOpensItsSection) {
  window.resize(1200, 800);
  window.show();
  auto* old = new SettingsMasterDetailPane(*container, &window);
  old->resize(window.size());
  old->show();
  old->select(SettingsSection::language);
  settle();
  auto* again = new SettingsMasterDetailPane(*container, &window);
  again->resize(window.size());
  delete old;
  again->show();
  settle();
  EXPECT_EQ(again->selected(), SettingsSection::language);
  EXPECT_TRUE(shown(u"settings-section-language"_s));
  delete again;
  settle();
  auto* later = new SettingsMasterDetailPane(*container, &window);
  later->resize(window.size());
  later->show();
  settle();
  EXPECT_EQ(later->selected(), std::nullopt) << "a settings module opened afresh";
}

TEST_F(SettingsScreenTest, SelectingASectionKeepsTheListWhereTheReaderLeftIt) {
  window.resize(1200, 500);
  auto* pane = new SettingsMasterDetailPane(*container, &window);
  pane->resize(window.size());
  window.show();
  pane->applyInputs({.active = true});
  settle();
  const auto listArea = [pane]() -> QScrollArea* {
    for (QScrollArea* area : pane->findChildren<SettingsScreen*>().value(0)->findChildren<QScrollArea*>())
      if (area->isVisible()) return area;
    return nullptr;
  };
  ASSERT_NE(listArea(), nullptr);
  QScrollBar* bar = listArea()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 200) << "the list must be longer than the window";
  bar->setValue(200);

  pane->select(SettingsSection::language);
  settle();
  ASSERT_NE(listArea(), nullptr);
  EXPECT_EQ(listArea()->verticalScrollBar()->value(), 200) << "a row far down stays under the pointer";
}

// Return on a row of the two-pane list opens its screen beside the list and leaves the keyboard on the row: a
// reader hears the screen's title, whether the row opens a section or a page on the pane (over the placeholder
// or over a section), and hears nothing of a page the row opened before.
TEST_F(SettingsScreenTest, ARowOpenedBesideTheListIsSaidByItsTitle) {
  window.resize(1200, 800);
  auto* pane = new SettingsMasterDetailPane(*container, &window);
  pane->resize(window.size());
  window.show();
  QApplication::setActiveWindow(&window);
  pane->applyInputs({.active = true});
  settle();
  // The row's Tab stop: the row itself, or the selectable row around it in the two-pane list.
  const auto stopOf = [this](const QString& row) -> QWidget* {
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && foundation::testing::tabStopKey(w) == row)
        return w;
    }
    return nullptr;
  };
  const struct {
    const char* what;
    QString row;
    QStringList said;
  } cases[] = {
      {"a page opened over the placeholder", u"settings-row-storage"_s, {u"Data and Storage"_s}},
      {"a section", u"settings-row-language"_s, {u"Language"_s}},
      {"a page opened over a section", u"settings-row-storage"_s, {u"Data and Storage"_s}},
      {"another section", u"settings-row-appearance"_s, {u"Appearance"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* stop = stopOf(c.row);
    ASSERT_NE(stop, nullptr) << "no Tab stop for " << c.row.toStdString();
    stop->setFocus(Qt::TabFocusReason);
    settle();
    testing::AccessibleEventRecorder heard;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(heard.names(QAccessible::Alert), c.said);
    EXPECT_EQ(foundation::testing::tabStopKey(QApplication::focusWidget()), c.row)
        << "the keyboard left the row";
  }
}

TEST(SettingsPaneRoutesTest, TheTableKeepsItsOrderAndFallsBackToTheRoutersScreens) {
  std::vector<PaneRoute> contributed{
      {u"/settings/updates"_s, [](const PaneRouteMatch&) -> QWidget* { return nullptr; }},
      {u"/settings/language"_s, [](const PaneRouteMatch&) -> QWidget* { return nullptr; }},
  };
  auto registry = std::make_shared<AppScreenRegistry>();
  auto seen = std::make_shared<foundation::RouteState>();
  registry->add(u"/settings/chat-folders/edit"_s,
                [seen](foundation::ProviderContainer&, const foundation::RouteState& state) -> QWidget* {
                  *seen = state;
                  return nullptr;
                });
  registry->add(
      u"/settings/qr"_s,
      [](foundation::ProviderContainer&, const foundation::RouteState&) -> QWidget* { return nullptr; });
  foundation::ProviderContainer container;
  const PaneRouteList table = orderSettingsPaneRoutes(contributed, registry, &container);
  QStringList patterns;
  for (const PaneRoute& route : *table) patterns.append(route.pattern);
  EXPECT_EQ(patterns, (QStringList{u"/settings/qr"_s, u"/settings/language"_s,
                                   u"/settings/chat-folders/edit"_s, u"/settings/updates"_s}));
  buildPaneRoute(*table, u"/settings/chat-folders/edit?id=12&id=13"_s, {});
  EXPECT_EQ(seen->queryParameters.value(u"id"_s), u"12"_s) << "the first of a repeated parameter";
  EXPECT_EQ(settingsPanePatterns().size(), 23);
  EXPECT_EQ(settingsPanePatterns().mid(17, 3),
            (QStringList{u"/settings/storage"_s, u"/settings/storage/autoload"_s,
                         u"/settings/storage/files/:workspaceId"_s}))
      << "the storage locations follow the updates screen";
}

}  // namespace
}  // namespace halvoren
