#include "app/main/root/halvor_app.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/view/router_view.h"
#include "app/core/notifications/chat_activity.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/preferences/locale_controller.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/banners/environment_banner.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/features/chat/presentation/composer/attach_sheet.h"
#include "app/l10n/navigation_view_strings.h"
#include "app/main/root/root_layers.h"
#include "app/main/root/user_scaled_text_scaler.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

TEST(UserScaledTextScalerTest, TheUserFactorComesFirstAndTheClampCapsTheProduct) {
  struct Case {
    double system;
    double user;
    double factor;
    double clamped;
  };
  const std::vector<Case> cases = {
      {1.0, 1.0, 1.0, 1.0},    {1.2, 1.3, 1.56, 1.3}, {1.0, 0.85, 0.85, 0.85},
      {0.8, 0.85, 0.68, 0.68}, {1.0, 1.3, 1.3, 1.3},  {1.2, 1.2, 1.44, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " x " << c.user);
    const UserScaledTextScaler scaler(LinearTextScaler{c.system}, c.user);
    EXPECT_DOUBLE_EQ(scaler.textScaleFactor(), c.factor);
    EXPECT_DOUBLE_EQ(scaler.scale(10), 10 * c.factor);
    EXPECT_DOUBLE_EQ(scaler.clampedTextScaleFactor(kMaxTextScale), c.clamped);
    EXPECT_DOUBLE_EQ(scaler.clampedScale(10, kMaxTextScale), 10 * c.clamped);
  }
  const UserScaledTextScaler a(LinearTextScaler{1.2}, 1.1);
  EXPECT_EQ(a, UserScaledTextScaler(LinearTextScaler{1.2}, 1.1));
  EXPECT_EQ(qHash(a), qHash(UserScaledTextScaler(LinearTextScaler{1.2}, 1.1)));
  EXPECT_NE(a, UserScaledTextScaler(LinearTextScaler{1.1}, 1.2));
  EXPECT_NE(a, UserScaledTextScaler(LinearTextScaler{1.2}, 1.0));
}

class RecordingKvWriter : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString key, QString value) override {
    writes.append(key + u'=' + value);
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    writes.append(key + u"=-"_s);
    co_return;
  }
  QStringList writes;
};

// A page that shows one text of the catalogue in the window's language and follows it.
class TextPage : public QWidget {
 public:
  TextPage() { setObjectName(u"text-page"_s); }
  QString text() const { return NavigationViewStrings::of(this).routerErrorGoHome(); }
};

class HalvorAppTest : public ::testing::Test {
 protected:
  HalvorAppTest() {
    std::vector<foundation::Route> routes;
    routes.push_back(
        foundation::Route::screen(u"/home"_s, [](const foundation::RouteState&) { return new TextPage; }));
    routes.push_back(foundation::Route::screen(u"/chat/:chatId"_s,
                                               [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
  }
  ~HalvorAppTest() override {
    app.reset();
    container.reset();
    foundation::drainMicrotasks();
    clearApplicationTheme();
    QLocale::setDefault(QLocale::c());
  }

  void open(std::vector<RootLayerFactory> layers = {}, QWidget* parent = nullptr) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appRouterProvider.overrideWithValue(router),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
        appearanceKvWriterProvider.overrideWithValue(std::shared_ptr<KvStringWriter>(writer)),
        systemLocaleProvider.overrideWithValue(QLocale(u"de_DE"_s)),
        systemBrightnessProvider.overrideWith([this](foundation::Ref&) { return platform; }),
        appEnvironmentProvider.overrideWithValue(AppEnvironment::fromString(u"staging"_s)),
        rootLayerFactoriesProvider.overrideWithValue(
            std::make_shared<const std::vector<RootLayerFactory>>(layers)),
    });
    app = std::make_unique<HalvorApp>(*container, parent);
    app->resize(1280, 800);
    app->show();
  }
  // Runs queued work and lets a theme switch finish.
  void settle() {
    clock.flushMicrotasks();
    foundation::drainMicrotasks();
    clock.advance(HalvorApp::kThemeChangeDuration);
  }
  QWidget* page() const { return app->routerView()->topScreen(); }
  std::shared_ptr<AppearanceController> appearance() {
    return container->read(appearanceControllerProvider.notifier());
  }

  foundation::FakeClock clock;
  std::shared_ptr<foundation::Router> router;
  std::shared_ptr<RecordingKvWriter> writer = std::make_shared<RecordingKvWriter>();
  Brightness platform = Brightness::light;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::unique_ptr<QWidget> frame;  // the window around the root view, where a test gives one
  std::unique_ptr<HalvorApp> app;
};

TEST_F(HalvorAppTest, SwitchesLanguageAndThemeLiveWhenTheStoredChoicesChange) {
  open();
  EXPECT_EQ(app->windowTitle(), u"Halvoren"_s);
  // No stored language and an unsupported system language: English.
  EXPECT_EQ(app->languageCode(), u"en"_s);
  EXPECT_EQ(static_cast<TextPage*>(page())->text(), u"Go to home"_s);
  EXPECT_FALSE(isDarkTheme(page()));

  container->read(localeControllerProvider.notifier())->setState(AppLocale{u"ru"_s});
  settle();
  EXPECT_EQ(app->languageCode(), u"ru"_s);
  EXPECT_EQ(static_cast<TextPage*>(page())->text(), u"На главную"_s) << "the page shown follows at once";

  foundation::spawn(appearance()->setThemeMode(ThemeMode::dark), u"[test]"_s);
  clock.flushMicrotasks();
  clock.advance(HalvorApp::kThemeChangeDuration / 2);
  // Half way the palettes are blended.
  const QColor halfway = colors(page()).background;
  EXPECT_NE(halfway, HalvorenColors::light().background);
  EXPECT_NE(halfway, HalvorenColors::dark().background);
  settle();
  EXPECT_TRUE(isDarkTheme(page()));
  EXPECT_EQ(colors(page()).background, HalvorenColors::dark().background);
  EXPECT_EQ(kitColors(page()), KitPalette::dark());
  EXPECT_TRUE(writer->writes.contains(u"settings.theme_mode=dark"_s));

  foundation::spawn(appearance()->setFontScale(1.3), u"[test]"_s);
  settle();
  EXPECT_DOUBLE_EQ(themeOf(page())->textScale, 1.3);
  EXPECT_DOUBLE_EQ(kitFont(page(), TextStyles::body).pixelSize(), std::round(17 * 1.3));

  container->read(localeControllerProvider.notifier())->setState(AppLocale{u"en"_s});
  foundation::spawn(appearance()->setThemeMode(ThemeMode::light), u"[test]"_s);
  settle();
  EXPECT_EQ(static_cast<TextPage*>(page())->text(), u"Go to home"_s);
  EXPECT_FALSE(isDarkTheme(page()));
  EXPECT_DOUBLE_EQ(themeOf(page())->textScale, 1.3) << "the font scale stays";
}

// The client's main window is made before the stored language is read, and the sheets are its children (the
// attach sheet sits in the window's overlay, beside the root view): in Russian the sheet speaks Russian, and so
// do Qt's own texts, a text field's context menu among them. In the dark theme that menu is dark.
TEST_F(HalvorAppTest, SheetsOfTheMainWindowAndQtsOwnTextsSpeakTheChosenLanguage) {
  frame = std::make_unique<QWidget>();
  frame->resize(1280, 800);
  open({}, frame.get());
  frame->show();
  container->read(localeControllerProvider.notifier())->setState(AppLocale{u"ru"_s});
  settle();

  foundation::SharedFuture<std::optional<AttachResult>> result(showAttachSheet(page()));
  settle();
  auto* sheet = frame->findChild<AttachSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->locale().language(), QLocale::Russian);
  EXPECT_EQ(sheet->toolbarTitle(), u"Недавние"_s);
  QStringList shown;
  for (const KitLabel* label : sheet->findChildren<KitLabel*>()) shown.append(label->text());
  EXPECT_TRUE(shown.contains(u"Нет доступа к фото"_s)) << shown.join(u" | ").toStdString();
  EXPECT_FALSE(shown.contains(u"No access to your photos"_s));
  for (const QWidget* w : sheet->findChildren<QWidget*>()) {
    if (!w->accessibleName().isEmpty()) shown.append(w->accessibleName());
  }
  for (const QString& english : {u"Recents"_s, u"Cancel"_s, u"File"_s, u"Gallery"_s})
    EXPECT_FALSE(shown.contains(english)) << english.toStdString();

  QLineEdit field(frame.get());
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList items;
  // An item reads its text, then a tab and its keys.
  for (const QAction* action : menu->actions()) items.append(action->text().section(u'\t', 0, 0));
  EXPECT_TRUE(items.contains(u"&Копировать"_s)) << items.join(u" | ").toStdString();

  foundation::spawn(appearance()->setThemeMode(ThemeMode::dark), u"[test]"_s);
  settle();
  std::unique_ptr<QMenu> darkMenu(field.createStandardContextMenu());
  darkMenu->ensurePolished();
  EXPECT_EQ(darkMenu->palette().color(QPalette::Window), KitPalette::dark().bgPrimaryElevated);
  EXPECT_EQ(darkMenu->palette().color(QPalette::WindowText), KitPalette::dark().labelPrimary);
}

TEST_F(HalvorAppTest, TheSystemThemeModeFollowsThePlatform) {
  platform = Brightness::dark;
  open();
  EXPECT_TRUE(isDarkTheme(page()));
  platform = Brightness::light;
  container->invalidate(systemBrightnessProvider);
  settle();
  EXPECT_FALSE(isDarkTheme(page()));
  // An explicit mode does not follow the platform.
  foundation::spawn(appearance()->setThemeMode(ThemeMode::dark), u"[test]"_s);
  settle();
  platform = Brightness::light;
  container->invalidate(systemBrightnessProvider);
  settle();
  EXPECT_TRUE(isDarkTheme(page()));
}

TEST_F(HalvorAppTest, WrapsThePagesInTheLayersOutermostFirst) {
  QStringList order;
  auto marker = [&order](const QString& name) {
    return [&order, name](RootLayerContext& context, QWidget* content) -> QWidget* {
      order.append(name);
      EXPECT_NE(context.app, nullptr);
      auto* wrapper = new QWidget;
      wrapper->setObjectName(name);
      auto* layout = new QVBoxLayout(wrapper);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(content);
      return wrapper;
    };
  };
  open({marker(u"search-overlay"_s), marker(u"search-actions"_s), environmentBannerLayer()});
  EXPECT_EQ(order, (QStringList{u"search-actions"_s, u"search-overlay"_s})) << "built inside out";
  auto* banner = qobject_cast<EnvironmentBanner*>(app->routerView()->parentWidget());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->ribbonText(), u"STAGING"_s);
  EXPECT_EQ(banner->parentWidget()->objectName(), u"search-actions"_s);
  EXPECT_EQ(banner->parentWidget()->parentWidget()->objectName(), u"search-overlay"_s);
  EXPECT_EQ(banner->parentWidget()->parentWidget()->parentWidget(), app.get());

  EXPECT_EQ(app->routerView()->size(), QSize(1280, 800)) << "the pages fill the window";

  // A look at the root view: the router's error page under the environment ribbon.
  router->go(u"/nowhere"_s);
  clock.advance(1s);
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(u"halvor_app_1280x800.png"_s);
  EXPECT_TRUE(app->grab().save(path));
}

TEST_F(HalvorAppTest, IncomingMessagesShowABannerThatOpensTheChat) {
  open();
  SurfaceChatActivity activity;
  activity.chatId = 5;
  activity.surface = ChatActivitySurface::osNotification;
  activity.preview = u"Anna: Hi"_s;
  presentIncomingMessage(activity, router);
  clock.advance(300ms);
  EXPECT_EQ(app->findChild<IncomingMessageBanner*>(), nullptr) << "a desktop notification is not a banner";

  activity.surface = ChatActivitySurface::inAppBanner;
  presentIncomingMessage(activity, router);
  clock.advance(300ms);
  auto* banner = app->findChild<IncomingMessageBanner*>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->message().title, u"New message"_s);
  EXPECT_EQ(banner->message().body, u"\u2068Anna: Hi\u2069"_s);
  QTest::mouseClick(banner, Qt::LeftButton);
  clock.advance(1s);
  // A two-pane window opens the chat in the home screen's chat pane.
  EXPECT_EQ(router->location(), u"/home?chat=5"_s);
}

// The banner's body names the sender beside what they wrote, the sender alone for a message without text (a
// file, a picture), and "New message" when it knows neither.
TEST_F(HalvorAppTest, TheBannerReadsTheSenderAndWhatTheyWrote) {
  open();
  struct Case {
    std::optional<QString> sender;
    QString preview;
    QString body;
  };
  const Case cases[] = {
      // Each of what the sender wrote and their name is a run of its own (U+2068 … U+2069).
      {u"Anna"_s, u"Hi"_s, u"\u2068Anna\u2069: \u2068Hi\u2069"_s},
      {u"Anna"_s, QString(), u"\u2068Anna\u2069"_s},
      {std::nullopt, u"Hi"_s, u"\u2068Hi\u2069"_s},
      {std::nullopt, QString(), u"New message"_s},
  };
  qint64 chatId = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    SurfaceChatActivity activity;
    activity.chatId = ++chatId;
    activity.surface = ChatActivitySurface::inAppBanner;
    activity.title = u"Choir"_s;
    activity.senderName = c.sender;
    activity.preview = c.preview;
    presentIncomingMessage(activity, router);
    clock.advance(300ms);
    const ToastEntry* entry = ToastEntry::current(app->routerView());
    ASSERT_NE(entry, nullptr);
    const auto* banner = qobject_cast<IncomingMessageBanner*>(entry->content());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->message().body, c.body);
    EXPECT_EQ(banner->accessibleName(), u"Choir, "_s + c.body) << "a reader hears it too, after the chat";
  }
}

// A run of one chat's messages shows as one banner that stays put and reads the latest; another chat's
// message takes the slot with a banner of its own.
TEST_F(HalvorAppTest, MessagesOfOneChatInARowShowInOneBannerWithTheLatestText) {
  open();
  SurfaceChatActivity activity;
  activity.chatId = 5;
  activity.surface = ChatActivitySurface::inAppBanner;
  activity.title = u"Choir"_s;
  activity.preview = u"Anna: Hi"_s;
  presentIncomingMessage(activity, router);
  clock.advance(300ms);
  auto* banner = app->findChild<IncomingMessageBanner*>();
  ASSERT_NE(banner, nullptr);
  const QPointer<ToastEntry> entry = ToastEntry::current(app->routerView());
  ASSERT_NE(entry, nullptr);
  const QRect rest = entry->geometry();

  activity.preview = u"Anna: Are you coming tonight?"_s;
  presentIncomingMessage(activity, router);
  EXPECT_EQ(ToastEntry::current(app->routerView()), entry.data())
      << "the same banner, not a new one sliding in";
  ASSERT_TRUE(entry);
  const auto* shown = qobject_cast<IncomingMessageBanner*>(entry->content());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->message().body, u"\u2068Anna: Are you coming tonight?\u2069"_s);
  EXPECT_EQ(entry->geometry().topLeft(), rest.topLeft()) << "it stays where it rests";
  EXPECT_FALSE(entry->testAttribute(Qt::WA_TransparentForMouseEvents)) << "and takes a click at once";

  activity.chatId = 6;
  activity.title = u"Ushers"_s;
  activity.preview = u"Ben: Doors at six"_s;
  presentIncomingMessage(activity, router);
  ToastEntry* other = ToastEntry::current(app->routerView());
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, entry.data());
  EXPECT_EQ(qobject_cast<IncomingMessageBanner*>(other->content())->message().title, u"Ushers"_s);
}

// The banner shows the face the chat's row shows: the photo once it has come, and until then the initials on
// the chat's colour, not a letter of the banner's own.
TEST_F(HalvorAppTest, TheBannerShowsThePhotoTheChatsRowShows) {
  open();
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(app.get(), images);
  SurfaceChatActivity activity;
  activity.chatId = 6;
  activity.surface = ChatActivitySurface::inAppBanner;
  activity.title = u"Anna Petrova"_s;
  activity.avatarUrl = u"avatars/21/anna.jpg"_s;
  activity.avatarSeed = 21;
  activity.preview = u"Hi"_s;
  presentIncomingMessage(activity, router);
  clock.advance(300ms);
  auto* banner = app->findChild<IncomingMessageBanner*>();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(images->requested.size(), 1) << "the banner asked for no photo";
  EXPECT_TRUE(images->requested.first().contains(u"21"_s)) << images->requested.first().toStdString();

  const QPoint avatarCentre(12 + 20, banner->height() / 2);
  const auto initials = banner->findChild<HalvorenAvatar*>();
  ASSERT_NE(initials, nullptr);
  EXPECT_EQ(initials->shownInitials(), u"AP"_s) << "the row's initials while the photo loads";
  images->arrive(images->requested.first(), QColor(Qt::red));
  clock.flushMicrotasks();
  foundation::drainMicrotasks();
  const QImage painted = banner->grab().toImage();
  EXPECT_EQ(painted.pixelColor(avatarCentre * painted.devicePixelRatio()), QColor(Qt::red))
      << "the banner's avatar shows " << painted.pixelColor(avatarCentre).name().toStdString();
}

TEST_F(HalvorAppTest, NoBannerWithoutAMountedRootView) {
  SurfaceChatActivity activity;
  activity.chatId = 5;
  activity.surface = ChatActivitySurface::inAppBanner;
  presentIncomingMessage(activity, router);
  EXPECT_FALSE(router->rootNavigatorMounted());
}

}  // namespace
}  // namespace halvoren
