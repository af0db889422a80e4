#include "app/features/contacts/presentation/contacts_screen.h"

#include "app/core/config/config_providers.h"
#include "app/core/deeplink/halvoren_link.h"
#include "app/core/errors/failure_text.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/motion/hero_flight.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"
#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/contacts/presentation/contact_list_rows.h"
#include "app/features/contacts/presentation/contacts_glyphs.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/contacts_strings.h"
#include "app/l10n/errors_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <any>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[Contacts]"_s;

KitLabel* centredLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setAlignment(Qt::AlignCenter);
  label->setMaxLines(4);
  return label;
}

// The text of the error view for a failure of the list.
QString errorMessage(const std::exception_ptr& failure, const ContactsStrings& s, const QString& connection) {
  try {
    std::rethrow_exception(failure);
  } catch (const ContactsException& e) {
    if (e.reason() == ContactsErrorReason::unauthorized) return s.contactsSessionExpired();
    return failureText(e.cause(), e.serverMessage(), connection, s.contactsLoadFailed());
  } catch (...) {
  }
  return s.contactsLoadFailed();
}

}  // namespace

ContactsScreen::ContactsScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"contacts-screen"_s);
  const ContactsStrings s = ContactsStrings::of(this);
  search_ = new ListSearchController(this);
  buildTopBar();
  auto* searchBar = new ListSearchTopBar(search_, s.contactsSearchHint(), s.contactsCancel(), topBar_, this);
  auto* searchRow = new ListSearchRow(search_, s.contactsSearchHint(), this);
  searchRow->setObjectName(u"contacts-search-row"_s);
  searchRowBox_ = new QWidget(this);
  auto* searchRowLayout = new QVBoxLayout(searchRowBox_);
  searchRowLayout->setContentsMargins(16, 0, 16, 8);
  searchRowLayout->addWidget(searchRow);

  stack_ = new QStackedWidget(this);
  buildLoadingAndError();
  buildEmpty();
  buildList();
  for (QWidget* page : {loading_, error_, empty_, static_cast<QWidget*>(list_)}) stack_->addWidget(page);

  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(searchBar);
  layout->addWidget(searchRowBox_);
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  pull->setOnRefresh([pullContainer] { return refreshContacts(pullContainer); });
  layout->addWidget(pull, 1);
  // Back closes an open search first; a second tap on the contacts tab brings the list to its top.
  auto* back = new ListSearchBackHandler(search_, body);
  auto* binding =
      new ScrollToTopBinding(scope_.read(scrollToTopRegistryProvider), list_, HomeScrollSlot::contacts, back);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(binding);

  watchSources();
  render();
}

// The bar: sort and scope filter before the title, scanning a contact's QR code after it.
void ContactsScreen::buildTopBar() {
  const ContactsStrings s = ContactsStrings::of(this);
  QPointer<ContactsScreen> self(this);
  topBar_ = new HalvorenTopBar(s.contactsTitle());
  auto* leading = new QWidget;
  auto* leadingLayout = new QHBoxLayout(leading);
  leadingLayout->setContentsMargins(0, 0, 0, 0);
  leadingLayout->setSpacing(0);
  sortButton_ = new AuthTopBarIconButton(ContactsGlyphs::sortAscending, s.contactsSortLabel(), leading);
  sortButton_->setObjectName(u"contacts-sort-button"_s);
  sortButton_->setOnTap([self] {
    if (self) foundation::spawn(pickSort(self, &self->scope_.container()), kArea);
  });
  filterButton_ = new AuthTopBarIconButton(ContactsGlyphs::funnel, s.contactsFilterAllShown(), leading);
  filterButton_->setObjectName(u"contacts-scope-filter"_s);
  filterButton_->setOnTap([self] {
    if (self) self->chooseScope(self->view_.scoped ? ListScope::all : ListScope::activeWorkspace);
  });
  leadingLayout->addWidget(sortButton_);
  leadingLayout->addWidget(filterButton_);
  topBar_->setLeading(leading);
  auto* scan = new AuthTopBarIconButton(ContactsGlyphs::qrCode, s.contactsScanQr());
  scan->setObjectName(u"contacts-scan-button"_s);
  scan->setOnTap([self] {
    if (self) foundation::spawn(adaptivePush(self->scope_.container(), self, u"/contacts/scan"_s), kArea);
  });
  topBar_->setTrailing(scan);
}

void ContactsScreen::buildLoadingAndError() {
  const ContactsStrings s = ContactsStrings::of(this);
  QPointer<ContactsScreen> self(this);
  loading_ = new QWidget(stack_);
  loading_->setObjectName(u"contacts-loading"_s);
  auto* loadingLayout = new QVBoxLayout(loading_);
  auto* spinner = new Spinner(loading_);
  loadingLayout->addStretch();
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch();

  error_ = new QWidget(stack_);
  error_->setObjectName(u"contacts-error"_s);
  auto* errorLayout = new QVBoxLayout(error_);
  errorLayout->setContentsMargins(24, 24, 24, 24);
  errorText_ = centredLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return colors(w).error; }, error_);
  auto* retry = new KitTextButton(error_);
  retry->setObjectName(u"contacts-retry"_s);
  retry->setText(s.contactsRetry());
  retry->setOnTap([self] {
    if (self) foundation::spawn(refreshContacts(&self->scope_.container()), kArea);
  });
  errorLayout->addWidget(errorText_);
  errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
  errorLayout->addStretch();
}

// The empty list: a way to the other workspaces, the title and text render() fills, and "Show all".
void ContactsScreen::buildEmpty() {
  const ContactsStrings s = ContactsStrings::of(this);
  QPointer<ContactsScreen> self(this);
  empty_ = new QWidget(stack_);
  empty_->setObjectName(u"contacts-empty"_s);
  auto* emptyLayout = new QVBoxLayout(empty_);
  emptyLayout->setContentsMargins(24, 8, 24, 24);
  auto* otherSpaces = new KitTextButton(empty_);
  otherSpaces->setObjectName(u"contacts-other-workspaces"_s);
  otherSpaces->setText(s.contactsOtherSpaces());
  otherSpaces->setOnTap([self] {
    if (!self) return;
    if (const ContactsWorkspaceSwitcher open = self->scope_.read(contactsWorkspaceSwitcherProvider))
      open(self);
  });
  emptyOtherSpaces_ = otherSpaces;
  emptyTitle_ = centredLabel(
      QString(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, empty_);
  emptyText_ = centredLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, empty_);
  showAll_ = new KitTextButton(empty_);
  showAll_->setObjectName(u"contacts-show-all"_s);
  showAll_->setText(s.contactsShowAll());
  showAll_->setOnTap([self] {
    if (self) self->chooseScope(ListScope::all);
  });
  emptyLayout->addWidget(emptyOtherSpaces_, 0, Qt::AlignLeft);
  emptyLayout->addStretch();
  emptyLayout->addWidget(emptyTitle_);
  emptyLayout->addWidget(emptyText_);
  emptyLayout->addWidget(showAll_, 0, Qt::AlignHCenter);
  emptyLayout->addStretch();
}

void ContactsScreen::buildList() {
  list_ = new VirtualListView(stack_);
  list_->setObjectName(u"contacts-list"_s);
  list_->setPadding(QMarginsF(0, 0, 0, 94));
  rows_ = new ContactListRows(this);
  list_->setModel(rows_);
  connect(list_, &VirtualListView::rowClicked, this,
          [this](const QString& key, const QString&) { onRowClicked(key); });
  search_->setScrollController(list_);
}

// The lists and settings the screen shows, the sync status in the bar, and a refresh on coming back to the
// foreground.
void ContactsScreen::watchSources() {
  QPointer<ContactsScreen> self(this);
  connect(search_, &ListSearchController::changed, this, [this] { render(); });
  scope_.watch(contactsListProvider, [this](const foundation::AsyncValue<QList<Contact>>& value) {
    contacts_ = value;
    searchTexts_ = value.valueOrNull() ? contactSearchTexts(*value.valueOrNull()) : QStringList();
    render();
  });
  scope_.watch(contactsDirectoryRealtimeProvider, [](const auto&) {});
  scope_.watch(contactsSortControllerProvider, [this](ContactsSortMode) { render(); });
  scope_.watch(listScopeFilterAvailableProvider, [this](bool) { render(); });
  scope_.watch(effectiveContactScopeProvider, [this](const auto&) { render(); });
  scope_.watch(activeWorkspaceIdProvider, [this](const auto&) { render(); });
  scope_.watch(isGuestInActiveWorkspaceProvider, [this](bool) { render(); });
  scope_.listen(appLifecycleProvider,
                [self](const std::optional<AppLifecycleState>& previous, AppLifecycleState next) {
                  if (!self || next != AppLifecycleState::resumed || previous == AppLifecycleState::resumed)
                    return;
                  foundation::spawn(refreshContacts(&self->scope_.container()), kArea);
                });
  scope_.watch(listSyncStatusProvider(u"contacts"_s),
               [this](const SyncStatus& status) { topBar_->setSubtitle(offlineSubtitle(this, status)); });
}

ContactsScreen::~ContactsScreen() = default;

void ContactsScreen::setActive(bool active) {
  const bool leaving = active_ && !active;
  active_ = active;
  if (leaving) search_->cancel();
}

void ContactsScreen::setOnSelect(std::function<void(const Contact&)> onSelect) {
  onSelect_ = std::move(onSelect);
}

void ContactsScreen::setSelectedId(std::optional<qint64> id) {
  selectedId_ = id;
  rows_->setSelectedId(id);
}

void ContactsScreen::chooseScope(ListScope scope) {
  foundation::spawn(chooseContactScope(&scope_.container(), scope), kArea);
}

void ContactsScreen::render() {
  // Early watches fire while the constructor still wires the rest.
  if (!stack_) return;
  ContactsViewInputs in;
  if (const QList<Contact>* list = contacts_.valueOrNull()) in.contacts = *list;
  in.searchTexts = searchTexts_;
  in.query = search_->query();
  in.searchActive = search_->isActive();
  in.filterAvailable = scope_.read(listScopeFilterAvailableProvider);
  const auto scope = scope_.read(effectiveContactScopeProvider);
  in.scope = scope.valueOrNull() ? *scope.valueOrNull() : ListScope::all;
  in.activeWorkspaceId = scope_.read(activeWorkspaceIdProvider);
  in.guest = scope_.read(isGuestInActiveWorkspaceProvider);
  in.sortMode = scope_.read(contactsSortControllerProvider);
  const bool trackOnline = in.sortMode == ContactsSortMode::onlineFirst && contacts_.valueOrNull() &&
                           !contacts_.valueOrNull()->isEmpty();
  if (trackOnline && !onlineWatch_.isActive()) {
    QPointer<ContactsScreen> self(this);
    onlineWatch_ = scope_.container().listen(onlineContactUserIdsProvider,
                                             [self](const auto&, const QSet<qint64>& online) {
                                               if (!self) return;
                                               self->online_ = online;
                                               self->rows_->setOnlineUsers(online);
                                               self->render();
                                             });
    online_ = scope_.read(onlineContactUserIdsProvider);
    rows_->setOnlineUsers(online_);
  } else if (!trackOnline && onlineWatch_.isActive()) {
    onlineWatch_.cancel();
    online_.clear();
    rows_->setOnlineUsers({});
  }
  in.online = online_;
  view_ = contactsView(in);
  renderBar();
  searchRowBox_->setVisible(view_.searchRow);

  // The list reports an error only when it must replace the contacts: when it had none, or the module is off.
  if (contacts_.hasError()) {
    errorText_->setText(errorMessage(contacts_.error(), ContactsStrings::of(this),
                                     ErrorsStrings::of(this).errorsCheckConnection()));
    stack_->setCurrentWidget(error_);
    return;
  }
  if (!contacts_.valueOrNull()) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  rows_->setView(view_);
  if (view_.empty != ContactsEmpty::none) {
    renderEmpty();
    stack_->setCurrentWidget(empty_);
    return;
  }
  list_->setAccessibleName(ContactsStrings::of(this).contactsTitle());
  stack_->setCurrentWidget(list_);
}

void ContactsScreen::renderBar() {
  const ContactsStrings s = ContactsStrings::of(this);
  const bool onlineFirst = scope_.read(contactsSortControllerProvider) == ContactsSortMode::onlineFirst;
  sortButton_->setAccessibleName(onlineFirst ? s.contactsSortOnlineFirst() : s.contactsSortLabel());
  sortButton_->setProperty("selected", onlineFirst);
  const bool filterAvailable = scope_.read(listScopeFilterAvailableProvider);
  filterButton_->setVisible(filterAvailable);
  filterButton_->setAccessibleName(view_.scoped ? s.contactsFilterScoped() : s.contactsFilterAllShown());
  filterButton_->setProperty("selected", view_.scoped);
}

void ContactsScreen::renderEmpty() {
  const ContactsStrings s = ContactsStrings::of(this);
  emptyOtherSpaces_->setVisible(view_.otherSpacesRow);
  showAll_->setVisible(view_.empty == ContactsEmpty::scopeEmpty);
  empty_->setProperty("emptyKind", int(view_.empty));
  switch (view_.empty) {
    case ContactsEmpty::scopeEmpty:
      empty_->setObjectName(u"contacts-scope-empty"_s);
      emptyTitle_->setText(view_.queryGiven ? s.contactsNobodyFound() : s.contactsNoneInSpace());
      emptyText_->setText(s.contactsHiddenByFilter());
      emptyText_->show();
      return;
    case ContactsEmpty::guest:
      empty_->setObjectName(u"contacts-empty"_s);
      emptyTitle_->setText(s.contactsNoneYet());
      emptyText_->setText(s.contactsGuestHint());
      emptyText_->show();
      return;
    case ContactsEmpty::nobodyFound:
    case ContactsEmpty::noneYet:
    case ContactsEmpty::none:
      break;
  }
  empty_->setObjectName(u"contacts-empty"_s);
  emptyTitle_->setText(view_.empty == ContactsEmpty::nobodyFound ? s.contactsNobodyFound()
                                                                 : s.contactsNoneYet());
  emptyText_->setText(QString());
  emptyText_->hide();
}

void ContactsScreen::onRowClicked(const QString& key) {
  const auto index = rows_->indexOfKey(key);
  if (!index) return;
  QPointer<ContactsScreen> self(this);
  switch (rows_->kindOf(*index)) {
    case ContactListRows::Kind::otherSpaces:
      if (const ContactsWorkspaceSwitcher open = scope_.read(contactsWorkspaceSwitcherProvider)) open(this);
      return;
    case ContactListRows::Kind::invite:
      foundation::spawn(shareInvite(self, &scope_.container()), kArea);
      return;
    case ContactListRows::Kind::hiddenScope:
      chooseScope(ListScope::all);
      return;
    case ContactListRows::Kind::contact:
      if (const Contact* contact = rows_->contactOfKey(key)) openContact(*contact);
      return;
  }
}

void ContactsScreen::openContact(const Contact& contact) {
  // Before the detail is built: its avatar lands the flight when it shows.
  if (const auto row = list_->rowRect(ContactListRows::keyOf(contact))) {
    HeroFlight::launch({.source = list_->viewport(),
                        .box = ContactRow::avatarBox(*row).toAlignedRect(),
                        .tag = contact.heroTag()});
  }
  if (onSelect_) {
    onSelect_(contact);
    return;
  }
  // Only a registered detail screen makes the route worth pushing.
  if (!scope_.read(contactDetailBuilderProvider)) return;
  foundation::spawn(adaptivePush(scope_.container(), this, u"/contacts/detail"_s,
                                 std::any(std::make_shared<const Contact>(contact))),
                    kArea);
}

QCoro::Task<> ContactsScreen::pickSort(QPointer<ContactsScreen> self,
                                       foundation::ProviderContainer* container) {
  if (!self) co_return;
  const ContactsStrings s = ContactsStrings::of(self);
  const ContactsSortMode current = container->read(contactsSortControllerProvider);
  const QList<ContactsSortMode> modes{ContactsSortMode::alphabetical, ContactsSortMode::onlineFirst};
  const QList<ChoiceSheetOption> options{
      {s.contactsSortAlphabetical(), u"contacts-sort-alphabetical"_s, current == modes[0]},
      {s.contactsSortOnlineFirst(), u"contacts-sort-online-first"_s, current == modes[1]}};
  const std::optional<int> picked =
      co_await showChoiceSheet(QPointer<QWidget>(self.data()), s.contactsSortLabel(), options);
  if (!self || !picked) co_return;
  container->read(contactsSortControllerProvider.notifier())->choose(modes.value(*picked));
}

QCoro::Task<> ContactsScreen::shareInvite(QPointer<ContactsScreen> self,
                                          foundation::ProviderContainer* container) {
  std::optional<QString> username;
  try {
    const api::UserProfileResponse profile = co_await container->future(currentUserProfileProvider);
    username = profile.username;
  } catch (...) {
    // Without the profile the invite carries the public site instead of a personal link.
  }
  if (!self) co_return;
  const QString handle = username.value_or(QString()).trimmed();
  const QString link =
      handle.isEmpty() ? container->read(appEnvironmentProvider).webBaseUrl() : buildUserShareUrl(handle);
  co_await shareAppText(QPointer<QWidget>(self.data()), container->read(shareSheetProvider),
                        ContactsStrings::of(self).contactsInviteText(link));
}

}  // namespace halvoren
