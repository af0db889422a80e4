#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/elevated_pane_surface.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/badges/module_tile.h"
#include "app/core/ui/banners/environment_banner.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/banners/realtime_health_banner.h"
#include "app/core/ui/banners/retrying_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/cards/action_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/error_report_dialog.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/effects/confetti_burst.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_icon_button_group.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/list/pane_selectable_row.h"
#include "app/core/ui/navigation/halvoren_tab_bar.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/qt_clipboard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace std::chrono_literals;

namespace halvoren::gallery {

namespace gallery_catalog {
namespace {

// The stage paints the page background of the theme in force, as a screen would.
class Stage : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colors(this).background);
  }
};

const auto noop = [] {};

QList<GalleryEntry> buttons() {
  return {
      {QStringLiteral("primary-button"),
       {375, 330},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* enabled = new PrimaryButton(QStringLiteral("Continue"));
         enabled->setOnPressed(noop);
         c->addWidget(enabled);
         c->addWidget(new PrimaryButton(QStringLiteral("Without a callback")));
         auto* loading = new PrimaryButton(QStringLiteral("Loading"));
         loading->setOnPressed(noop);
         loading->setLoading(true);
         c->addWidget(loading);
         auto* destructive = new PrimaryButton(QStringLiteral("Delete account"));
         destructive->setOnPressed(noop);
         destructive->setDestructive(true);
         c->addWidget(destructive);
         c->addStretch();
       }},
      {QStringLiteral("secondary-button"),
       {375, 330},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* enabled = new SecondaryButton(QStringLiteral("Not now"));
         enabled->setOnPressed(noop);
         c->addWidget(enabled);
         c->addWidget(new SecondaryButton(QStringLiteral("Without a callback")));
         auto* loading = new SecondaryButton(QStringLiteral("Loading"));
         loading->setOnPressed(noop);
         loading->setLoading(true);
         c->addWidget(loading);
         auto* destructive = new SecondaryButton(QStringLiteral("Leave group"));
         destructive->setOnPressed(noop);
         destructive->setDestructive(true);
         c->addWidget(destructive);
         c->addStretch();
       }},
      {QStringLiteral("action-card"),
       {375, 130},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* card = new ActionCard(Icons::info, QStringLiteral("Join a church"),
                                     QStringLiteral("Find your community by its name or an invite link"));
         card->setOnTap(noop);
         c->addWidget(card);
         c->addStretch();
       }},
  };
}

QList<GalleryEntry> forms() {
  return {{QStringLiteral("form-card"), {375, 420}, [](QWidget* stage) {
             auto* c = stageColumn(stage);
             auto* language = new HalvorenFormRow(QStringLiteral("Language"));
             language->setValue(QStringLiteral("English"));
             language->setChevron(true);
             language->setLeading(new SettingsIconTile(Icons::info, kitColors(stage).blue));
             language->setOnTap(noop);
             auto* privacy = new HalvorenFormRow(QStringLiteral("Privacy and security"));
             privacy->setLeading(new SettingsIconTile(Icons::lock, kitColors(stage).green));
             privacy->setChevron(true);
             privacy->setOnTap(noop);
             auto* plain = new HalvorenFormRow(QStringLiteral("A row with a long value"));
             plain->setValue(QStringLiteral("A value long enough to be cut with an ellipsis"));
             c->addWidget(new HalvorenFormCard({language, privacy, plain}));
             auto* phone = new HalvorenInfoRow(QStringLiteral("Phone"), QStringLiteral("+7 900 123-45-67"));
             phone->setOnTap(noop);
             auto* note =
                 new HalvorenInfoRow(QStringLiteral("About"),
                                     QStringLiteral("A long note that would take several lines if it were "
                                                    "allowed to, but the row keeps one"));
             c->addWidget(new HalvorenFormCard({phone, note}));
             c->addStretch();
           }}};
}

QList<GalleryEntry> glass() {
  return {{QStringLiteral("glass-controls"), {375, 260}, [](QWidget* stage) {
             auto* c = stageColumn(stage);
             auto* r = stageRow(c);
             auto* search = new GlassIconButton(Icons::magnifyingGlass, QStringLiteral("Search"));
             search->setOnTap(noop);
             r->addWidget(search);
             auto* dotted = new GlassIconButton(Icons::info, QStringLiteral("News"));
             dotted->setOnTap(noop);
             dotted->setDot(true);
             r->addWidget(dotted);
             r->addWidget(new GlassIconButton(Icons::lock, QStringLiteral("Disabled")));
             r->addWidget(new GlassIconButtonGroup({
                 {.key = QStringLiteral("g-1"),
                  .icon = Icons::magnifyingGlass,
                  .label = QStringLiteral("Search"),
                  .onTap = noop},
                 {.icon = Icons::info, .label = QStringLiteral("Info"), .onTap = noop, .dot = true},
                 {.icon = Icons::copy, .label = QStringLiteral("Copy")},
             }));
             r->addStretch();
             auto* tiles = stageRow(c);
             auto* call = new GlassActionTile(Icons::info, QStringLiteral("Info"));
             call->setOnTap(noop);
             tiles->addWidget(call);
             auto* copy = new GlassActionTile(Icons::copy, QStringLiteral("Copy link"));
             copy->setOnTap(noop);
             tiles->addWidget(copy);
             tiles->addWidget(new GlassActionTile(Icons::lock, QStringLiteral("Disabled")));
             auto* label = new KitLabel(QStringLiteral("Glass surface"), TextStyles::callout,
                                        [](const QWidget* w) { return kitColors(w).labelPrimary; });
             label->setAlignment(Qt::AlignCenter);
             auto* surface = new GlassSurface(label, 16);
             surface->setFixedHeight(48);
             c->addWidget(surface);
             c->addStretch();
           }}};
}

QList<GalleryEntry> badges() {
  return {{QStringLiteral("badges-and-tiles"), {420, 330}, [](QWidget* stage) {
             auto* c = stageColumn(stage);
             auto* counts = stageRow(c);
             for (int n : {3, 99, 150}) {
               auto* badge = new CountBadge(n);
               badge->setStyle(18, kitColors(stage).red, TextStyles::caption2Semibold);
               counts->addWidget(badge);
             }
             counts->addWidget(new CountBadge(7));
             counts->addWidget(new HalvorenStatusChip(QStringLiteral("Leader"), StatusChipTone::accent));
             counts->addWidget(new HalvorenStatusChip(QStringLiteral("Guest"), StatusChipTone::neutral));
             counts->addStretch();
             auto* tiles = stageRow(c);
             struct Tile {
               const char* label;
               ModuleTileStatus status;
               ModuleTileBadge badge;
             };
             const Tile list[] = {{"Events", ModuleTileStatus::available, ModuleTileBadge::counter},
                                  {"Songs", ModuleTileStatus::available, ModuleTileBadge::beta},
                                  {"Giving", ModuleTileStatus::comingSoon, ModuleTileBadge::comingSoon},
                                  {"Forms", ModuleTileStatus::locked, ModuleTileBadge::newRelease}};
             for (const auto& t : list) {
               auto* tile = new ModuleTile(Icons::info, QString::fromLatin1(t.label));
               tile->setStatus(t.status);
               tile->setBadge(t.badge, 4);
               tile->setPlateColor(kitColors(stage).orange);
               tile->setOnTap(noop);
               tile->setFixedSize(88, 104);
               tiles->addWidget(tile);
             }
             auto* more = stageRow(c);
             auto* building = new ModuleTile(Icons::wrench, QStringLiteral("Ministries in development"));
             building->setStatus(ModuleTileStatus::inDevelopment);
             building->setOnTap(noop);
             building->setFixedSize(88, 104);
             more->addWidget(building);
             more->addStretch();
             c->addStretch();
           }}};
}

QList<GalleryEntry> toolbars() {
  return {{QStringLiteral("top-bars"), {375, 300}, [](QWidget* stage) {
             auto* c = stageColumn(stage);
             c->setContentsMargins(0, 8, 0, 8);
             auto* appBar = new HalvorenAppBar;
             appBar->topBar()->setTitle(QStringLiteral("Members"));
             appBar->topBar()->setSubtitle(QStringLiteral("Youth ministry"));
             appBar->topBar()->setOnBack(noop);
             auto* copy = new AuthTopBarIconButton(Icons::copy, QStringLiteral("Copy"));
             copy->setOnTap(noop);
             appBar->topBar()->setEndIconButton(copy);
             auto* edit = new TopBarTextPill(QStringLiteral("Edit"));
             edit->setOnTap(noop);
             appBar->topBar()->setTrailing(edit);
             c->addWidget(appBar);
             auto* auth = new AuthTopBar;
             auth->setTitle(QStringLiteral("Password"));
             auth->setOnBack(noop);
             auth->setTrailing(new AuthTopBarCheckButton);
             c->addWidget(auth);
             auto* done = new AuthTopBar;
             done->setTitle(QStringLiteral("Profile"));
             auto* check = new AuthTopBarCheckButton;
             check->setOnTap(noop);
             done->setTrailing(check);
             c->addWidget(done);
             auto* top = new HalvorenTopBar(QStringLiteral("Chats"));
             auto* search = new GlassIconButton(Icons::magnifyingGlass, QStringLiteral("Search"));
             search->setOnTap(noop);
             top->setTrailing(search);
             c->addWidget(top);
             c->addStretch();
           }}};
}

QList<GalleryEntry> feedback() {
  QList<GalleryEntry> entries = {
      {QStringLiteral("inline-feedback"), {375, 300}, [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->addWidget(
             new FeedbackInline(FeedbackKind::error, QStringLiteral("Couldn't save. Please try again.")));
         c->addWidget(new FeedbackInline(
             FeedbackKind::warning,
             QStringLiteral(
                 "The file is larger than 100 MB and will upload slowly on a mobile connection.")));
         c->addWidget(new FeedbackInline(FeedbackKind::success, QStringLiteral("Saved")));
         c->addWidget(new FeedbackInline(FeedbackKind::info,
                                         QStringLiteral("Changes apply to everyone in the group")));
         auto* determinate = new HalvorenProgressBar;
         determinate->setValue(0.4);
         c->addWidget(determinate);
         auto* running = new HalvorenProgressBar;
         running->setValue(std::nullopt);
         c->addWidget(running);
         auto* r = stageRow(c);
         r->addStretch();
         r->addWidget(new SuccessCheckBadge(96));
         r->addStretch();
         c->addStretch();
       }}};
  const std::pair<const char*, FeedbackKind> kinds[] = {{"error", FeedbackKind::error},
                                                        {"warning", FeedbackKind::warning},
                                                        {"success", FeedbackKind::success},
                                                        {"info", FeedbackKind::info}};
  for (const auto& [name, kind] : kinds) {
    entries.append(
        {QStringLiteral("toast-%1").arg(QString::fromLatin1(name)), {375, 200}, [kind](QWidget* stage) {
           ToastOptions options{.kind = kind};
           if (kind == FeedbackKind::success) {
             options.actionLabel = QStringLiteral("Undo");
             options.onAction = noop;
           }
           showAppToast(stage, QStringLiteral("Link copied to the clipboard"), options);
         }});
  }
  return entries;
}

QList<GalleryEntry> banners() {
  return {
      {QStringLiteral("banners"),
       {375, 520},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->addWidget(new RetryingBanner(QStringLiteral("No connection. Retrying…")));
         auto* network =
             new NetworkErrorBanner(QStringLiteral("Couldn't sign in. Check your connection and try again."),
                                    QStringLiteral("Retry"));
         network->setOnRetry(noop);
         c->addWidget(network);
         c->addWidget(new NetworkErrorBanner(QStringLiteral("Couldn't sign in."), QStringLiteral("Retry")));
         c->addWidget(new RealtimeHealthBanner(true));
         c->addWidget(new RealtimeHealthBanner(false));
         c->addStretch();
       }},
      {QStringLiteral("environment-banner"),
       {375, 160},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 0, 0, 0);
         auto* content = new KitLabel(QStringLiteral("The application"), TextStyles::body,
                                      [](const QWidget* w) { return kitColors(w).labelPrimary; });
         content->setAlignment(Qt::AlignCenter);
         c->addWidget(new EnvironmentBanner(QStringLiteral("staging"), content));
       }},
      {QStringLiteral("incoming-message-banner"),
       {375, 200},
       [](QWidget* stage) {
         showIncomingMessageBannerVia(
             AppOverlay::of(stage),
             {.title = QStringLiteral("Youth group"),
              .body = QStringLiteral("Anna: See you all on Sunday at the usual place!"),
              .avatarSeed = 7},
             noop);
       }},
  };
}

QList<GalleryEntry> modals() {
  return {
      {QStringLiteral("sheet"),
       {375, 560},
       [](QWidget* stage) {
         foundation::spawn(showHalvorenSheet<int>(
                               stage,
                               [](QWidget* sheet) {
                                 auto* body = new QWidget(sheet);
                                 auto* c = stageColumn(body);
                                 auto* first = new HalvorenFormRow(QStringLiteral("Anna Petrova"));
                                 first->setOnTap(noop);
                                 auto* second = new HalvorenFormRow(QStringLiteral("Ivan Sidorov"));
                                 second->setOnTap(noop);
                                 c->addWidget(new HalvorenFormCard({first, second}));
                                 c->addStretch();
                                 return body;
                               },
                               QStringLiteral("Add participant"), 0.5),
                           QStringLiteral("[gallery]"));
       }},
      {QStringLiteral("dialog"),
       {375, 560},
       [](QWidget* stage) {
         foundation::spawn(
             showHalvorenDialog(stage, Icons::warning, QStringLiteral("Delete the set?"),
                                QStringLiteral("The songs stay in the library."), QStringLiteral("Delete"),
                                {.chipIcon = Icons::x,
                                 .destructivePrimary = true,
                                 .onPrimary = [](QWidget*) {},
                                 .secondaryLabel = QStringLiteral("Cancel")}),
             QStringLiteral("[gallery]"));
       }},
      {QStringLiteral("error-report-dialog"),
       {375, 620},
       [](QWidget* stage) {
         foundation::spawn(
             presentErrorReportDialog(
                 stage, {QStringLiteral("CHAT.FORBIDDEN"), QStringLiteral("req-7f3a2c"), std::nullopt},
                 []() -> QCoro::Task<> { co_return; }, std::make_shared<foundation::QtClipboard>()),
             QStringLiteral("[gallery]"));
       }},
  };
}

QList<GalleryEntry> layouts() {
  return {
      {QStringLiteral("two-pane"),
       {1000, 620},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 0, 0, 0);
         auto* master = new QWidget;
         auto* list = stageColumn(master);
         for (int i = 0; i < 3; ++i) {
           auto* rowWidget = new HalvorenFormRow(QStringLiteral("Chat %1").arg(i + 1));
           rowWidget->setOnTap(noop);
           auto* selectable = new PaneSelectableRow(rowWidget);
           selectable->setMinimumHeight(52);
           if (i == 1) selectable->setSelected(true);
           list->addWidget(selectable);
         }
         list->addStretch();
         auto* detail = new ElevatedPaneSurface(
             new EmptyDetailPane(Icons::info, QStringLiteral("Choose a chat to see its messages")));
         auto* panes = new AdaptiveTwoPane(master, detail);
         panes->setCollapsible(true);
         panes->setOnToggleCollapsed(noop);
         c->addWidget(panes);
       }},
      {QStringLiteral("tab-bar"),
       {420, 140},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 0, 0, 0);
         c->addStretch();
         auto* bar = new HalvorenTabBar(
             {
                 {.icon = Icons::info, .selectedIcon = Icons::info, .label = QStringLiteral("Home")},
                 {.icon = Icons::copy,
                  .selectedIcon = Icons::copy,
                  .label = QStringLiteral("Chats"),
                  .badgeCount = 150},
                 {.icon = Icons::lock,
                  .selectedIcon = Icons::lock,
                  .label = QStringLiteral("Tasks"),
                  .badgeCount = 3},
                 {.icon = Icons::wrench,
                  .selectedIcon = Icons::wrench,
                  .label = QStringLiteral("Settings"),
                  .enabled = false},
             },
             0);
         bar->setOnSelected([](int) {});
         bar->setOnSearch(noop);
         bar->setScrim(true);
         c->addWidget(bar);
       }},
      {QStringLiteral("confetti"),
       {375, 500},
       [](QWidget* stage) {
         auto* burst = new ConfettiBurst(stage);
         burst->setGeometry(0, 0, 375, 500);
       }},
  };
}

}  // namespace
}  // namespace gallery_catalog

QList<GalleryEntry> galleryEntries() {
  using namespace gallery_catalog;
  QList<GalleryEntry> all;
  for (const QList<GalleryEntry>& group : {buttons(),
                                           forms(),
                                           glass(),
                                           badges(),
                                           toolbars(),
                                           feedback(),
                                           banners(),
                                           modals(),
                                           layouts(),
                                           inputsGalleryEntries(),
                                           pickersGalleryEntries(),
                                           listsGalleryEntries(),
                                           bubblesGalleryEntries(),
                                           messageMenusGalleryEntries(),
                                           tasksGalleryEntries(),
                                           taskEditorGalleryEntries(),
                                           taskProjectsGalleryEntries(),
                                           taskDutiesGalleryEntries(),
                                           tasksScopesGalleryEntries(),
                                           composerGalleryEntries(),
                                           chatRowsGalleryEntries(),
                                           chatsTabGalleryEntries(),
                                           chatScreenGalleryEntries(),
                                           composeBarGalleryEntries(),
                                           chatInfoGalleryEntries(),
                                           chatCreateGalleryEntries(),
                                           chatViewerGalleryEntries(),
                                           covenantGalleryEntries()}) {
    all.append(group);
  }
  return all;
}

QStringList renderGallery(const QString& directory) {
  QDir().mkpath(directory);
  QStringList written;
  for (const GalleryEntry& entry : galleryEntries()) {
    for (const auto& [suffix, theme] : {std::pair{QStringLiteral("light"), HalvorenTheme::light()},
                                        std::pair{QStringLiteral("dark"), HalvorenTheme::dark()}}) {
      foundation::FakeClock clock;
      setApplicationTheme(theme);
      {
        // The stage is a child of a plain window, so that its layout's size constraints stay inside the
        // window.
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.setFixedSize(entry.size);
        setWidgetClock(&window, &clock);
        auto* stagePtr = new gallery_catalog::Stage;
        gallery_catalog::Stage& stage = *stagePtr;
        stage.setParent(&window);
        stage.setGeometry(QRect(QPoint(), entry.size));
        window.show();
        entry.build(&stage);
        for (QWidget* child : stage.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
        // Let entry animations finish; a confetti burst is caught mid-flight.
        clock.advance(entry.name == QLatin1String("confetti") ? 700ms : 300ms);
        QCoreApplication::processEvents();
        const QString file =
            QDir(directory).filePath(entry.name + QLatin1Char('-') + suffix + QStringLiteral(".png"));
        if (window.grab().save(file)) written << file;
        // Close what is still open so that the coroutines awaiting it finish.
        for (auto* route : window.findChildren<ModalRoute*>()) route->close();
        clock.flushMicrotasks();
      }
      clock.flushMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  clearApplicationTheme();
  return written;
}

}  // namespace halvoren::gallery
