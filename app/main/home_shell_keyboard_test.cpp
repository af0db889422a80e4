// Where the keyboard goes, as a screen reader hears it, when the whole home window changes under it: the
// language switched on its row (every pane built again in the new language), and the window's shortcuts that
// open a section while the keyboard is inside another section's pane. The root view, the shell, its rail and
// the real settings pane; a stand-in for the section the keyboard starts in.
#include "app/main/app_shortcuts.h"
#include "app/main/root/halvor_app.h"
#include "app/main/root/root_layers.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/config/app_environment.h"
#include "app/core/config/config_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/presentation/app_search_actions.h"
#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/home/application/home_shell_controller.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/home/domain/module_id.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/home/presentation/home_shell_screen.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/settings/presentation/settings_pane.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/router/router.h"
#include "foundation/testing/settle_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class NullKv final : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

QCoro::Task<api::UserProfileResponse> anna(foundation::Ref) {
  api::UserProfileResponse profile;
  profile.username = u"anna"_s;
  profile.firstName = u"Anna"_s;
  profile.lastName = u"Petrova"_s;
  co_return profile;
}

// What a reader hears take the keyboard, in order: each widget that got the focus (Qt's own focus event) and
// each focus event the kit sends for a painted row, as "role name (checked)"; the window itself as "window".
class HeardFocus {
 public:
  explicit HeardFocus(QWidget* window) : window_(window) {
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
      if (!now) return;
      if (now == window_) {
        heard_ << u"window"_s;
        return;
      }
      heard_ << read(QAccessible::queryAccessibleInterface(now));
    });
    setAccessibleEventListener([this](QAccessibleEvent* event) {
      if (event->type() == QAccessible::Focus) heard_ << read(event->accessibleInterface());
    });
  }
  ~HeardFocus() {
    QObject::disconnect(connection_);
    setAccessibleEventListener(nullptr);
  }
  const QStringList& heard() const { return heard_; }
  void clear() { heard_.clear(); }

  static QString read(QAccessibleInterface* node) {
    if (!node || !node->isValid()) return u"(gone)"_s;
    QString name = node->text(QAccessible::Name).trimmed();
    if (name.isEmpty()) name = u"(nameless)"_s;
    QString role;
    switch (node->role()) {
      case QAccessible::RadioButton:
        role = u"radio"_s;
        break;
      case QAccessible::EditableText:
        role = u"text"_s;
        break;
      case QAccessible::Button:
        role = u"button"_s;
        break;
      case QAccessible::PageTab:
        role = u"tab"_s;
        break;
      case QAccessible::ListItem:
        role = u"row"_s;
        break;
      default:
        role = u"role%1"_s.arg(int(node->role()));
    }
    return role + u' ' + name + (node->state().checked ? u" (checked)"_s : QString());
  }

 private:
  QWidget* window_;
  QMetaObject::Connection connection_;
  QStringList heard_;
};

// A section's pane with a list and the item open beside it, each a named control, as the songs pane shows a
// song beside the list.
class ListAndDetailPane : public QWidget, public HomePane {
 public:
  ListAndDetailPane() {
    setObjectName(u"stand-in-pane"_s);
    int x = 0;
    for (const QString& name : {u"stand-in-list"_s, u"stand-in-detail"_s}) {
      auto* control = new TapTarget(this);
      control->setObjectName(name);
      control->setAccessibleName(name);
      control->setOnTap([] {});
      control->setGeometry(x, 0, 200, 40);
      x += 220;
    }
  }
  void applyInputs(const HomePaneInputs&) override {}
};

class HomeShellKeyboardTest : public ::testing::Test {
 protected:
  HomeShellKeyboardTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, clock_.get());
    window_.setLocale(QLocale(u"en"_s));
    registerSettingsHomePane(*registry_);
    for (const HomePaneKey& key : {HomePaneKey::ofModule(ModuleId::worship), HomePaneKey::chats()}) {
      registry_->add(key, [](foundation::ProviderContainer&, HomePaneHost&) -> QWidget* {
        return new ListAndDetailPane;
      });
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = {foundation::Route::screen(u"/home"_s,
                                             [this](const foundation::RouteState& state) {
                                               return new HomeShellScreen(
                                                   *container_,
                                                   HomeShellIntents::fromRoute(state.location, state.extra),
                                                   state.pageKey);
                                             }),
                   // A page opened over the home screen, as an event's or a person's page is.
                   foundation::Route::screen(u"/over"_s,
                                             [](const foundation::RouteState&) -> QWidget* {
                                               auto* page = new QWidget;
                                               auto* control = new TapTarget(page);
                                               control->setObjectName(u"over-control"_s);
                                               control->setAccessibleName(u"over-control"_s);
                                               control->setOnTap([] {});
                                               control->setGeometry(0, 0, 200, 40);
                                               return page;
                                             })},
        .initialLocation = u"/home"_s});
    api::WorkspaceListItemResponse workspace;
    workspace.id = 7;
    workspace.name = u"Grace Church"_s;
    workspace.slug = u"grace"_s;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)),
        appRouterProvider.overrideWithValue(router_),
        searchScopeFactsProvider.overrideWithValue(SearchScopeFacts{}),
        searchSourcesProvider.overrideWithValue(SearchSourceList{}),
        homePaneRegistryProvider.overrideWithValue(std::shared_ptr<const HomePaneRegistry>(registry_)),
        homeChatsBadgeProvider.overrideWithValue(HomeBadgeCount{}),
        systemLocaleProvider.overrideWithValue(QLocale(QLocale::English, QLocale::UnitedStates)),
        initialLocaleProvider.overrideWithValue(std::optional<AppLocale>(AppLocale{u"en"_s})),
        kvDaoProvider.overrideWith(
            [](foundation::Ref&) -> std::shared_ptr<KvDao> { throw std::runtime_error("no database"); }),
        rootLayerFactoriesProvider.overrideWithValue(std::make_shared<const std::vector<RootLayerFactory>>()),
        currentUserProfileProvider.overrideWith(anna),
        clipboardProvider.overrideWithValue(
            std::static_pointer_cast<foundation::Clipboard>(std::make_shared<foundation::FakeClipboard>())),
        appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"3.4.9"_s, u"349"_s})),
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
        activeWorkspaceProvider.overrideWithValue(std::optional<api::WorkspaceListItemResponse>(workspace)),
        isGuestInActiveWorkspaceProvider.overrideWithValue(false),
        appearanceKvWriterProvider.overrideWithValue(
            std::static_pointer_cast<KvStringWriter>(std::make_shared<NullKv>())),
    });
  }
  ~HomeShellKeyboardTest() override {
    app_.reset();
    settle();
    container_.reset();
    QLocale::setDefault(QLocale(u"en"_s));
    clearApplicationTheme();
  }

  void open(const QString& location) {
    router_->go(location);
    app_ = std::make_unique<HalvorApp>(*container_, &window_);
    installStandardShortcuts(*container_, app_.get());
    installSearchShortcut(*container_, app_.get());
    window_.resize(1280, 800);
    app_->resize(window_.size());
    app_->show();
    window_.show();
    QApplication::setActiveWindow(&window_);
    settle();
    clock_->advance(4s);
    settle();
  }
  // Runs what is queued and the timers due now (a frame's), until neither is left.
  void settle() {
    foundation::testing::settleUi();
    for (int i = 0; i < 20 && clock_->nextTimerIn() <= foundation::Duration(20ms); ++i) {
      clock_->advance(20ms);
      foundation::testing::settleUi();
    }
  }
  // The shown widget named `key` (the router keeps a page it replaced until its way out ends).
  QWidget* find(const QString& key) const {
    for (QWidget* w : window_.findChildren<QWidget*>(key)) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  QString focusedKey() const {
    const QWidget* w = QApplication::focusWidget();
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName())
             : u"(none)"_s;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::Router> router_;
  std::shared_ptr<HomePaneRegistry> registry_ = std::make_shared<HomePaneRegistry>();
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget window_;
  std::unique_ptr<HalvorApp> app_;
};

// Return on a language's row switches the whole window's texts: every pane is built again, the settings pane
// with its language section open. A reader hears the keyboard only on the chosen row, by its name in the new
// language and checked: no window, no nameless stop, no other control on the way; the keyboard stays on the
// row the member sees.
TEST_F(HomeShellKeyboardTest, TheLanguageSwitchedOnItsRowIsHeardOnThatRowAlone) {
  open(u"/home?module=settings"_s);
  auto* languageRow = find(u"settings-row-language"_s);
  ASSERT_NE(languageRow, nullptr);

  languageRow->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  const struct {
    const char* code;
    QString heard;
  } cases[] = {{"ru", u"radio Русский (checked)"_s}, {"en", u"radio English (checked)"_s}};
  HeardFocus heard(&window_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const QString key = u"settings-language-"_s + QLatin1String(c.code);
    QWidget* row = find(key);
    ASSERT_NE(row, nullptr);
    row->setFocus(Qt::TabFocusReason);
    heard.clear();
    QTest::keyClick(row, Qt::Key_Return);
    settle();
    // Once: the keyboard moves from the row pressed straight to the same row of the pane built again.
    EXPECT_EQ(heard.heard(), QStringList{c.heard}) << heard.heard().join(u" | "_s).toStdString();
    EXPECT_EQ(focusedKey(), key);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_TRUE(window_.rect().contains(QRect(focused->mapTo(&window_, QPoint()), focused->size())))
        << "the keyboard is on a row out of sight";
  }
}

// A window shortcut pressed while the keyboard is inside a section's pane (a song open beside the list, a
// chat): the keyboard goes to the first stop of what the shortcut opens (the settings page's, as Tab from the
// rail reaches it; the search's field), and that stop is what a reader hears: not a nameless stop, not the
// rail's Search on the way.
TEST_F(HomeShellKeyboardTest, AShortcutFromInsideAPaneIsHeardOnTheFirstStopOfWhatItOpens) {
  const auto settingsPage = [this] { return initialFocusOf(find(u"settings-pane"_s)); };
  // The app's search field, which Ctrl+K and Ctrl+F open, as a text field in the window.
  const auto searchField = [this]() -> QWidget* {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return field && window_.isAncestorOf(field) && field->isVisible() && readsAsNamedControl(field) ? field
                                                                                                    : nullptr;
  };
  const struct {
    const char* what;
    QString location;
    Qt::Key key;
    std::function<QWidget*()> lands;
    bool over = false;  // from a page opened over the home screen
  } cases[] = {
      {"Ctrl+, from a module's pane, the module slot's", u"/home?module=worship"_s, Qt::Key_Comma,
       settingsPage},
      {"Ctrl+, from the chats pane, another slot's", u"/home"_s, Qt::Key_Comma, settingsPage},
      {"Ctrl+, from a page over a module's pane", u"/home?module=worship"_s, Qt::Key_Comma, settingsPage,
       true},
      {"Ctrl+, from a page over the chats pane", u"/home"_s, Qt::Key_Comma, settingsPage, true},
      {"Ctrl+K from a module's pane", u"/home?module=worship"_s, Qt::Key_K, searchField},
      {"Ctrl+F from the chats pane", u"/home"_s, Qt::Key_F, searchField},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The shell's state outlives its widgets: a case before may have left the settings open.
    container_->read(homeShellControllerProvider.notifier())->selectSlot(static_cast<int>(HomeSlot::chats));
    open(c.location);
    QWidget* from = find(u"stand-in-detail"_s);
    ASSERT_NE(from, nullptr);
    from->setFocus(Qt::TabFocusReason);
    if (c.over) {
      foundation::spawn(router_->push(u"/over"_s), u"[Test]"_s);
      settle();
      from = find(u"over-control"_s);
      ASSERT_NE(from, nullptr);
      from->setFocus(Qt::TabFocusReason);
    }
    HeardFocus heard(&window_);
    QTest::keyClick(from, c.key, Qt::ControlModifier);
    settle();
    QWidget* first = c.lands();
    ASSERT_NE(first, nullptr) << "the keyboard is on " << focusedKey().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), first) << "the keyboard is on " << focusedKey().toStdString();
    const QString stop = HeardFocus::read(QAccessible::queryAccessibleInterface(first));
    EXPECT_EQ(heard.heard().filter(stop).size(), heard.heard().size())
        << "heard: " << heard.heard().join(u" | "_s).toStdString();
    EXPECT_FALSE(heard.heard().isEmpty());
    app_.reset();
    settle();
  }
}

}  // namespace
}  // namespace halvoren
