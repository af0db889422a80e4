// ContactsScreen: the contacts tab — the address book from the local table at once, refreshed in the
// background, searched in place as the user types, sorted alphabetically or online first, scoped to the
// active workspace when the user belongs to several, with the invite row and the scan action in its bar.
// Pulling the body down or F5 runs the contacts' refresh; the indicator stays until the pass has ended.
//
//   auto* screen = new ContactsScreen(container, parent);
//   screen->setActive(true);                       // leaving the tab (false) closes the search
//   screen->setOnSelect([this](const Contact& c) { select(c); });   // two-pane layout: no route is pushed
//   screen->setSelectedId(contactSelectionId(c));  // that row is tinted
//
// Without a selection callback a row pushes "/contacts/detail" with the contact — only once a detail screen
// is registered (contactDetailBuilderProvider); until then rows open nothing. Keys: "contacts-screen",
// "contacts-list", "contacts-loading", "contacts-error", "contacts-retry", "contacts-empty",
// "contacts-scope-empty", "contacts-show-all", "contacts-sort-button", "contacts-scope-filter",
// "contacts-scan-button", "contacts-search-row"; the rows' keys are ContactListRows'. UI thread only.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/people/contact.h"
#include "app/features/contacts/application/contacts_view.h"
#include "app/features/contacts/domain/contacts_sort.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace halvoren {

class AuthTopBarIconButton;
class ContactListRows;
class HalvorenTopBar;
class KitLabel;
class KitTextButton;
class ListSearchController;
class ListSearchRow;
class VirtualListView;

class ContactsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ContactsScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ContactsScreen() override;

  void setActive(bool active);
  void setOnSelect(std::function<void(const Contact&)> onSelect);
  void setSelectedId(std::optional<qint64> id);

  const ContactsView& view() const { return view_; }
  VirtualListView* list() const { return list_; }
  ContactListRows* rows() const { return rows_; }
  ListSearchController* search() const { return search_; }

 private:
  void buildTopBar();
  void buildLoadingAndError();
  void buildEmpty();
  void buildList();
  void watchSources();
  void render();
  void renderBar();
  void renderEmpty();
  void onRowClicked(const QString& key);
  void openContact(const Contact& contact);
  void chooseScope(ListScope scope);
  static QCoro::Task<> shareInvite(QPointer<ContactsScreen> self, foundation::ProviderContainer* container);
  static QCoro::Task<> pickSort(QPointer<ContactsScreen> self, foundation::ProviderContainer* container);

  foundation::ConsumerScope scope_;
  ListSearchController* search_ = nullptr;
  HalvorenTopBar* topBar_ = nullptr;
  AuthTopBarIconButton* sortButton_ = nullptr;
  AuthTopBarIconButton* filterButton_ = nullptr;
  QWidget* searchRowBox_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  KitLabel* errorText_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* emptyOtherSpaces_ = nullptr;
  KitLabel* emptyTitle_ = nullptr;
  KitLabel* emptyText_ = nullptr;
  KitTextButton* showAll_ = nullptr;
  VirtualListView* list_ = nullptr;
  ContactListRows* rows_ = nullptr;

  foundation::AsyncValue<QList<Contact>> contacts_ = foundation::AsyncValue<QList<Contact>>::loading();
  QStringList searchTexts_;  // of contacts_, folded once per list
  ContactsView view_;
  bool active_ = false;
  std::function<void(const Contact&)> onSelect_;
  std::optional<qint64> selectedId_;
  // Held while the list is sorted online first: it keeps the presence of every listed contact tracked.
  foundation::Subscription onlineWatch_;
  QSet<qint64> online_;
};

}  // namespace halvoren
