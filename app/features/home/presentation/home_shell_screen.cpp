#include "app/features/home/presentation/home_shell_screen.h"

#include "app/core/deeplink/after_next_frame.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/responsive/adaptive_center_column.h"
#include "app/core/responsive/elevated_pane_surface.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/storage/db/unkept_change_notice.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"
#include "app/features/home/application/arrival_prompts.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/home/domain/module_availability.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/home/presentation/answer_module_tap.h"
#include "app/features/home/presentation/home_module_visuals.h"
#include "app/features/home/presentation/home_placeholder_tab.h"
#include "app/features/home/presentation/home_scroll_slot.h"
#include "app/features/home/presentation/home_shell_nav_rail.h"
#include "app/features/home/presentation/home_shell_search.h"
#include "app/features/home/presentation/local_data_notice_dialog.h"
#include "app/features/home/presentation/unkept_change_toast.h"
#include "app/l10n/home_strings.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router_location.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace halvoren {

namespace {

const QString kHomeShellScreenArea = QStringLiteral("[HomeShell]");
constexpr int kContactsSlot = static_cast<int>(HomeSlot::contacts);
constexpr int kChatsSlot = static_cast<int>(HomeSlot::chats);
constexpr int kModuleSlot = static_cast<int>(HomeSlot::module);
// The other slots are built at the latest this long after the shell, when the shown one's content never comes.
constexpr foundation::Duration kOtherSlotsAtLatest = std::chrono::seconds(3);

std::shared_ptr<foundation::Router> routerOf(foundation::ProviderContainer& container) {
  try {
    return container.read(appRouterProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kHomeShellScreenArea + QStringLiteral(" no router: ") +
                           QString::fromUtf8(e.what()));
    return nullptr;
  }
}

}  // namespace

// One slot of the page stack: holds the slot's content (or nothing while the slot is hidden) filling it.
class HomeShellScreen::SlotHost : public QWidget {
 public:
  SlotHost(int slot, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("home-slot-%1").arg(slot));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  QWidget* content() const { return content_; }
  void setContent(QWidget* content) {
    if (content_) {
      QWidget* focused = QApplication::focusWidget();
      if (content_->isAncestorOf(focused)) {
        // Hidden, it would hand the keyboard on to the window's next control, which a reader would announce:
        // it keeps the keyboard, out of sight, until the shell hands it to the new content.
        dropLeaving();
        leavingKey_ = focusKeyWithin(focused, content_);
        layout()->removeWidget(content_);
        content_->lower();
        content_->move(-content_->width() - 1, 0);
        leaving_ = content_;
      } else {
        content_->hide();
        content_->deleteLater();
      }
    }
    content_ = content;
    if (!content_) return;
    layout()->addWidget(content_);
    // Shown now rather than when the layout next runs, so that a control in it can take the keyboard at once.
    if (isVisible()) content_->show();
  }
  // The content replaced while it had the keyboard, kept until dropLeaving(), and the name of its control
  // that had it.
  QWidget* leaving() const { return leaving_; }
  const QString& leavingKey() const { return leavingKey_; }
  void dropLeaving() {
    if (!leaving_) return;
    leaving_->hide();
    leaving_->deleteLater();
    leaving_ = nullptr;
  }

 private:
  QPointer<QWidget> content_;
  QPointer<QWidget> leaving_;
  QString leavingKey_;
};

// Reports a pane's collapsed master list to the shell, and lets the first shown pane hold the other slots back.
class SlotPaneHost final : public HomePaneHost {
 public:
  SlotPaneHost(std::weak_ptr<HomeShellController> controller, int slot,
               std::function<std::function<void()>()> hold)
      : controller_(std::move(controller)), slot_(slot), hold_(std::move(hold)) {}
  void reportCollapsed(bool collapsed) override {
    if (auto c = controller_.lock()) c->setPaneCollapsed(slot_, collapsed);
  }
  std::function<void()> holdOtherSlots() override { return hold_ ? hold_() : std::function<void()>(); }

 private:
  std::weak_ptr<HomeShellController> controller_;
  int slot_;
  std::function<std::function<void()>()> hold_;
};

HomeShellScreen::HomeShellScreen(foundation::ProviderContainer& container, HomeShellIntents intents,
                                 QString pageKey, QWidget* parent)
    : QWidget(parent), scope_(container, this), intents_(std::move(intents)), pageKey_(std::move(pageKey)) {
  setObjectName(QStringLiteral("home-shell"));
  clock_ = scope_.read(foundation::clockProvider);
  controller_ = scope_.read(homeShellControllerProvider.notifier());
  twoPane_ = isTwoPaneLayout(this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  HomeShellNavRailCallbacks callbacks;
  callbacks.onSelectSlot = [this](int slot) { onTabSelected(slot); };
  callbacks.onOpenModule = [this](const MoreModuleEntry& entry) { openModuleFromRail(entry); };
  callbacks.onOpenSearch = [this] { search_->open(); };
  rail_ = new HomeShellNavRail(container, std::move(callbacks), this);
  row->addWidget(rail_);

  page_ = new QWidget(this);
  page_->setObjectName(QStringLiteral("home-page-stack"));
  auto* pageLayout = new QVBoxLayout(page_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(page_);
  pageLayout->addWidget(stack_);
  for (int slot = 0; slot < kHomeSlotCount; ++slot) {
    slots_[slot] = new SlotHost(slot, stack_);
    stack_->addWidget(slots_[slot]);
  }
  row->addWidget(page_, 1);

  search_ = new HomeShellSearch(
      container, page_,
      [this] {
        auto router = routerOf(scope_.container());
        if (!router || router->pages().isEmpty()) return false;
        const auto& top = router->pages().last();
        if (!pageKey_.isEmpty()) return top.key == pageKey_;
        return foundation::RouterLocation::parse(top.state.location).path == QStringLiteral("/home");
      },
      this);
  connect(search_, &HomeShellSearch::openChanged, this, [this] { render(); });

  // Creation: the chat intent, then the module intent, before the first build.
  consumeIntents(intents_, true, true);
  watchSources();

  QPointer<HomeShellScreen> self(this);
  frameTimers_.push_back(afterNextFrame(*clock_, [self] {
    if (!self) return;
    self->search_->registerOpener();
    showLocalDataNotice(self, self->scope_.container());
    self->framed_ = true;
    self->showDueUnkeptChange();
    self->startArrivalPrompts();
    if (!self->otherSlotsHeld_) self->noteFirstContent();
  }));
  frameTimers_.push_back(clock_->singleShot(kOtherSlotsAtLatest, [self] {
    if (!self) return;
    self->scope_.read(firstScreenContentProvider)->noteShown();
    self->buildOtherSlots();
  }));
}

void HomeShellScreen::showDueUnkeptChange() {
  if (!framed_) return;
  if (const auto due = scope_.read(unkeptChangeNoticeProvider.notifier())->take())
    showUnkeptChangeToast(this, due->problem);
}

// The shell's state, the facts that decide its tabs, the chats badge and the module lists' errors.
void HomeShellScreen::watchSources() {
  scope_.watch(homeShellControllerProvider, [this](const HomeShellState& state) {
    state_ = state;
    render();
  });
  // A change the member made anywhere in the client that the local database could not write, the ones made
  // while no home was there to say so included.
  scope_.listen(unkeptChangeNoticeProvider,
                [this](const std::optional<std::optional<UnkeptChange>>&,
                       const std::optional<UnkeptChange>&) { showDueUnkeptChange(); });
  scope_.listen(homeShellControllerProvider,
                [this](const std::optional<HomeShellState>& previous, const HomeShellState& next) {
                  if (previous && next.moduleDisabledNotices > previous->moduleDisabledNotices) {
                    showAppToast(this, HomeStrings::of(this).homeModuleDisabledNotice(),
                                 {.toastKey = QStringLiteral("home-module-disabled")});
                  }
                });
  scope_.watch(isGuestInActiveWorkspaceProvider, [this](bool guest) {
    facts_.guest = guest;
    render();
  });
  scope_.watch(homeChatListHasPeerChatsProvider, [this](bool has) {
    facts_.hasPeerChats = has;
    render();
  });
  scope_.watch(contactsTabAvailableProvider, [this](bool available) {
    facts_.contactsTabAvailable = available;
    render();
  });
  scope_.watch(chatsTabAvailableProvider, [this](bool available) {
    facts_.chatsTabAvailable = available;
    render();
  });
  scope_.watch(homeChatsBadgeProvider, [this](const HomeBadgeCount& badge) {
    chatsBadge_ = badge;
    render();
  });
  scope_.listen(homeChatListErrorProvider, [this](const std::optional<std::exception_ptr>&,
                                                  const std::exception_ptr& e) { onModuleListError(e); });
  scope_.listen(homeContactsListErrorProvider,
                [this](const std::optional<std::exception_ptr>&, const std::exception_ptr& e) {
                  if (!layout_.contactsHidden) onModuleListError(e);
                });
}

HomeShellScreen::~HomeShellScreen() {
  frameTimers_.clear();
  lifetime_.end();
  // Panes go before the hosts they report to.
  delete std::exchange(search_, nullptr);
  delete std::exchange(page_, nullptr);
}

void HomeShellScreen::setIntents(HomeShellIntents intents) {
  const bool chatChanged = intents.chat != intents_.chat || intents.draftContact != intents_.draftContact;
  const bool moduleChanged = intents.module != intents_.module;
  intents_ = std::move(intents);
  consumeIntents(intents_, chatChanged, moduleChanged);
}

void HomeShellScreen::consumeIntents(const HomeShellIntents& intents, bool chatChanged, bool moduleChanged) {
  QStringList keys;
  if (chatChanged) {
    controller_->consumeChatIntent(intents);
    if (intents.chat || intents.draftContact) keys << QStringLiteral("chat") << QStringLiteral("chatDraft");
  }
  if (moduleChanged && intents.module) {
    controller_->consumeModuleIntent(intents);
    keys << QStringLiteral("module");
  }
  if (!keys.isEmpty()) returnToBareHomeAfterFrame(keys);
}

void HomeShellScreen::returnToBareHomeAfterFrame(QStringList keys) {
  QPointer<HomeShellScreen> self(this);
  frameTimers_.push_back(afterNextFrame(*clock_, [self, keys] {
    if (!self) return;
    auto router = routerOf(self->scope_.container());
    if (!router) return;
    const auto location = foundation::RouterLocation::parse(router->location());
    const bool carriesIntent =
        std::any_of(keys.begin(), keys.end(), [&](const QString& key) { return location.hasQueryKey(key); });
    // The router replaces this page: nothing of the shell is touched after go().
    if (carriesIntent) router->go(QStringLiteral("/home"));
  }));
}

void HomeShellScreen::onTabSelected(int index) {
  if (!controller_->selectSlot(index)) return;
  if (const auto slot = homeScrollSlot(static_cast<HomeSlot>(index), std::nullopt)) {
    scope_.read(scrollToTopRegistryProvider)->scrollToTop(*slot);
  }
}

void HomeShellScreen::openModuleFromRail(const MoreModuleEntry& entry) {
  if (!answerModuleTap(this, entry.module, entry.stage)) return;
  controller_->showModule(entry.module);
}

void HomeShellScreen::onModuleListError(const std::exception_ptr& error) {
  controller_->noteModuleDisabled(error);
}

QWidget* HomeShellScreen::slotContent(int slot) const {
  return slot >= 0 && slot < kHomeSlotCount ? slots_[slot]->content() : nullptr;
}

std::optional<HomePaneKey> HomeShellScreen::paneKeyFor(int slot) const {
  switch (static_cast<HomeSlot>(slot)) {
    case HomeSlot::church:
      return HomePaneKey::church();
    case HomeSlot::contacts:
      return HomePaneKey::contacts();
    case HomeSlot::chats:
      return HomePaneKey::chats();
    case HomeSlot::module:
      if (state_.currentModule) return HomePaneKey::ofModule(state_.currentModule->id);
      return std::nullopt;
  }
  return std::nullopt;
}

HomePaneInputs HomeShellScreen::inputsFor(int slot) const {
  HomePaneInputs inputs;
  inputs.active = state_.selectedSlot == slot;
  if (slot == kChatsSlot) {
    inputs.chatToOpen = state_.chatToOpen;
    inputs.draftContact = state_.draftContact;
    inputs.canStartChats = !facts_.guest;
  }
  if (slot == kModuleSlot) inputs.songsTab = state_.songsTab;
  return inputs;
}

void HomeShellScreen::render() {
  if (!controller_ || !search_ || !page_) return;  // not yet built, or being torn down
  facts_.selectedSlot = state_.selectedSlot;
  layout_ = HomeShellLayout::resolve(facts_);

  const bool staleContacts = layout_.contactsHidden && state_.isCollapsed(kContactsSlot);
  const bool staleChats = layout_.chatsHidden && state_.isCollapsed(kChatsSlot);
  if ((staleContacts || staleChats) && !dropQueued_) {
    dropQueued_ = true;
    QPointer<HomeShellScreen> self(this);
    frameTimers_.push_back(afterNextFrame(*clock_, [self] {
      if (!self) return;
      self->dropQueued_ = false;
      self->controller_->dropCollapsedFlags(self->layout_.contactsHidden, self->layout_.chatsHidden);
    }));
  }

  HomeShellNavRailInputs railInputs;
  railInputs.displayedSlot = layout_.displayedSlot;
  if (state_.currentModule) railInputs.currentModule = state_.currentModule->id;
  railInputs.chatsBadge = chatsBadge_;
  if (layout_.chatsHidden) railInputs.chatsBadge.count = 0;
  railInputs.contactsHidden = layout_.contactsHidden;
  railInputs.chatsHidden = layout_.chatsHidden;
  rail_->setInputs(railInputs);

  for (int slot = 0; slot < kHomeSlotCount; ++slot) buildSlot(slot);
  showSlot(layout_.displayedSlot);
  applyPaneInputs();
  // A pane replaced with the keyboard in it (built again in another language, another module in its slot).
  if (!handOverDue_) handOverKeyboard(true);

  const auto module = state_.currentModule ? std::optional<ModuleId>(state_.currentModule->id) : std::nullopt;
  search_->publishSection(homeSectionLocation(static_cast<HomeSlot>(layout_.displayedSlot), module));
  const int displayed = layout_.displayedSlot;
  const bool pinnableSlot = displayed == kContactsSlot || displayed == kChatsSlot ||
                            (displayed == kModuleSlot && module && isPinnableModule(*module));
  search_->placeChrome(twoPane_ && pinnableSlot && !state_.isCollapsed(displayed));
}

void HomeShellScreen::showSlot(int slot) {
  QWidget* shown = stack_->currentWidget();
  QWidget* next = slots_[slot];
  QWidget* focused = QApplication::focusWidget();
  if (shown && shown != next && shown->isAncestorOf(focused) && isVisible()) {
    // Hidden with the keyboard in it, the slot shown would hand it to the window's next control (the rail's
    // Search) or to the new slot's first Tab stop, named or not: the new slot's first control takes it first.
    next->show();
    if (QWidget* first = initialFocusOf(slots_[slot]->content())) first->setFocus(Qt::OtherFocusReason);
  }
  stack_->setCurrentIndex(slot);
}

QWidget* HomeShellScreen::focusOnReturn() const {
  const auto* shown = static_cast<const SlotHost*>(stack_->currentWidget());
  return shown ? initialFocusOf(shown->content()) : nullptr;
}

void HomeShellScreen::buildOtherSlots() {
  if (otherSlotsDue_) return;
  otherSlotsDue_ = true;
  render();
}

std::function<void()> HomeShellScreen::holdOtherSlotsFor(int slot) {
  // Only the slot shown first holds the others back, and only before they are built.
  if (otherSlotsDue_ || slot != layout_.displayedSlot) return {};
  otherSlotsHeld_ = true;
  QPointer<HomeShellScreen> self(this);
  return [self] {
    if (self) self->noteFirstContent();
  };
}

void HomeShellScreen::noteFirstContent() {
  if (otherSlotsDue_) return;
  // The window may have held its paints for this content: the frame that shows it comes before the other
  // slots' reads and widgets.
  scope_.read(firstScreenContentProvider)->noteShown();
  QPointer<HomeShellScreen> self(this);
  frameTimers_.push_back(afterNextFrame(*clock_, [self] {
    if (self) self->buildOtherSlots();
  }));
}

void HomeShellScreen::buildSlot(int slot) {
  // A slot that is not shown waits until the shown one has had its frame; opening it builds it at once.
  if (!otherSlotsDue_ && slot != layout_.displayedSlot) return;
  const bool hidden =
      (slot == kContactsSlot && layout_.contactsHidden) || (slot == kChatsSlot && layout_.chatsHidden);
  QString signature = hidden ? QStringLiteral("hidden") : QStringLiteral("shown");
  if (slot == kModuleSlot) {
    signature += state_.currentModule ? moduleIdName(state_.currentModule->id) : QStringLiteral("-");
    if (state_.currentModule && state_.currentModule->id == ModuleId::worship) {
      signature += QStringLiteral("/songs-pane-") + songsSectionTabName(state_.songsTab);
    }
  }
  const auto key = paneKeyFor(slot);
  // A master-detail pane lays itself out for either width and keeps its selection across them: only what the
  // shell wraps by width (the church surface, a centred module page) is built again when the width crosses.
  const bool ownPane = slot == kModuleSlot && state_.currentModule &&
                       isPinnableModule(state_.currentModule->id) && paneFactoryFor(key);
  if (slot == static_cast<int>(HomeSlot::church) || (slot == kModuleSlot && !ownPane))
    signature += twoPane_ ? QStringLiteral("/2") : QStringLiteral("/1");
  if (builtFor_[slot] == signature) return;
  builtFor_[slot] = signature;
  if (hidden) {
    slots_[slot]->setContent(nullptr);
    return;
  }
  QWidget* content = key ? buildPane(*key, slot) : nullptr;
  const bool placeholder = !content;
  const auto& l10n = HomeStrings::of(this);
  const auto module = state_.currentModule ? std::optional<ModuleId>(state_.currentModule->id) : std::nullopt;
  if (placeholder) {
    switch (static_cast<HomeSlot>(slot)) {
      case HomeSlot::church:
        content = new HomePlaceholderTab(HomeGlyphs::church, l10n.homeRailChurch());
        break;
      case HomeSlot::contacts:
        content = new HomePlaceholderTab(HomeGlyphs::contacts, l10n.homeRailContacts());
        break;
      case HomeSlot::chats:
        content = new HomePlaceholderTab(HomeGlyphs::chats, l10n.homeRailChats());
        break;
      case HomeSlot::module:
        content = module ? new HomePlaceholderTab(moduleGlyph(*module), moduleLabel(*module, l10n))
                         : new HomePlaceholderTab(HomeGlyphs::more, l10n.homeRailMore());
        break;
    }
  }
  // Module content without a master-detail pane of its own (membership, a placeholder) is centred.
  const bool centred = slot == kModuleSlot && (placeholder || !module || !isPinnableModule(*module));
  if (centred) content = new AdaptiveCenterColumn(content, moreSlotMaxWidth(module));
  if (twoPane_ && (slot == static_cast<int>(HomeSlot::church) || centred))
    content = new ElevatedPaneSurface(content);
  slots_[slot]->setContent(content);
}

const HomePaneFactory* HomeShellScreen::paneFactoryFor(const std::optional<HomePaneKey>& key) const {
  if (!key) return nullptr;
  if (key->kind == HomePaneKey::Kind::module && key->module && !hasModulePane(*key->module)) return nullptr;
  // The registry is kept alive by the container for the shell's life.
  const auto registry = scope_.container().read(homePaneRegistryProvider);
  return registry ? registry->factory(*key) : nullptr;
}

QWidget* HomeShellScreen::buildPane(const HomePaneKey& key, int slot) {
  const HomePaneFactory* factory = paneFactoryFor(key);
  if (!factory) return nullptr;
  paneHosts_.push_back(
      std::make_unique<SlotPaneHost>(controller_, slot, [this, slot] { return holdOtherSlotsFor(slot); }));
  return (*factory)(scope_.container(), *paneHosts_.back());
}

void HomeShellScreen::applyPaneInputs() {
  for (int slot = 0; slot < kHomeSlotCount; ++slot) {
    QWidget* content = slots_[slot]->content();
    if (!content) continue;
    if (HomePane* pane = paneIn(slot, content)) pane->applyInputs(inputsFor(slot));
  }
}

HomePane* HomeShellScreen::paneIn(int slot, QWidget* content) {
  FoundPane& found = foundPanes_[size_t(slot)];
  if (found.content != content || !found.pane) {
    found.content = content;
    found.pane = nullptr;
    if (dynamic_cast<HomePane*>(content)) {
      found.pane = content;
    } else {
      for (QWidget* child : content->findChildren<QWidget*>()) {
        if (dynamic_cast<HomePane*>(child)) {
          found.pane = child;
          break;
        }
      }
    }
  }
  return found.pane ? dynamic_cast<HomePane*>(found.pane.data()) : nullptr;
}

void HomeShellScreen::startArrivalPrompts() {
  if (!controller_->claimArrivalPrompts()) return;
  ArrivalPromptPorts ports{scope_.read(appRatingPromptProvider), scope_.read(passwordNudgePromptProvider),
                           scope_.read(storeReviewProvider), clock_};
  QPointer<HomeShellScreen> self(this);
  ArrivalPromptHost host;
  host.context = this;
  host.mounted = [self] { return !self.isNull(); };
  host.showThanks = [self](const QString& text) {
    if (self) showAppToast(self, text, {.kind = FeedbackKind::success});
  };
  auto* container = &scope_.container();
  host.push = [container](const QString& location, std::any extra) {
    if (auto router = routerOf(*container))
      foundation::spawn(router->push(location, std::move(extra)), kHomeShellScreenArea);
  };
  host.thanksText = HomeStrings::of(this).homeRatingThanks();
  foundation::spawn(runArrivalPrompts(std::move(ports), std::move(host)), kHomeShellScreenArea);
}

void HomeShellScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool twoPane = isTwoPaneLayout(this);
  if (twoPane != twoPane_) {
    twoPane_ = twoPane;
    render();
  } else if (search_) {
    render();
  }
}

void HomeShellScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kitColors(this).bgSecondary);
}

void HomeShellScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Every pane is built again in the new language, the control that switched it among them.
    builtFor_ = {};
    render();
  }
}

// To the new pane's control of the same name, else to its first control: a reader hears no window and no
// nameless stop on the way, only where the keyboard lands.
void HomeShellScreen::handOverKeyboard(bool again) {
  SlotHost* from = nullptr;
  for (SlotHost* slot : slots_) {
    if (slot->leaving()) from = slot;
  }
  if (!from) return;
  QWidget* focused = QApplication::focusWidget();
  if (focused && !from->leaving()->isAncestorOf(focused)) {
    from->dropLeaving();  // the member moved on meanwhile
    return;
  }
  QWidget* target = from->content() ? focusTargetNamed(from->content(), from->leavingKey()) : nullptr;
  // A pane that opens its detail once it is shown has it a frame later.
  if (!target && again) {
    handOverDue_ = true;
    QPointer<HomeShellScreen> self(this);
    frameTimers_.push_back(afterNextFrame(*clock_, [self] {
      if (!self) return;
      self->handOverDue_ = false;
      self->handOverKeyboard(false);
    }));
    return;
  }
  if (!target && from->content()) target = initialFocusOf(from->content());
  if (target) target->setFocus(Qt::OtherFocusReason);
  from->dropLeaving();
}

}  // namespace halvoren
