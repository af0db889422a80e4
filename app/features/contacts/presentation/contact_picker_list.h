// ContactPickerList: the embeddable list with which another screen lets the user choose people from the
// address book — one person (single mode) or several (multi mode). A search field that filters at every
// keystroke, in multi mode a strip of the chosen people (a tap on a chip toggles that person), the contacts
// that may be picked in contact rows, and its own loading, error and empty states; when the list is narrowed
// to the active workspace and that hides matching people, it says so and offers to show all contacts.
//
//   auto* picker = new ContactPickerList(container, {.selectedUserIds = QList<qint64>{}, .onToggle = toggle,
//                                                    .searchHint = hint, .emptyText = none,
//                                                    .errorText = failed}, this);
//   picker->setSelectedUserIds(chosen);   // the caller owns the selection: the only way chips change
//
// Keys: the rows "participant-row-" + user id (multi mode) or "contact-row-p<id>"/"contact-row-w<user id>"
// (single mode) in the list "contact-picker-list", chips "selected-chip-" + user id, "contact-picker-loading",
// "contact-picker-error", "contact-picker-empty", "contact-picker-show-all". The leading rows and the header
// stand above the list (the header above the search field). UI thread only; the container outlives it.
#pragma once

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/features/contacts/application/contact_picker_view.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class HalvorenSearchField;
class KitLabel;
class KitTextButton;
class VirtualListView;

class ContactPickerList : public QWidget {
  Q_OBJECT

 public:
  ContactPickerList(foundation::ProviderContainer& container, ContactPickerOptions options,
                    QWidget* parent = nullptr);
  ~ContactPickerList() override;

  void setSelectedUserIds(QList<qint64> ids);
  void setExcludeUserIds(QSet<qint64> ids);

  const ContactPickerView& view() const { return view_; }
  QString query() const { return query_; }
  TextEditingController* searchController() { return &controller_; }
  VirtualListView* list() const { return list_; }
  // The row keys of the list, top to bottom.
  QStringList rowKeys() const;
  // What a tap on the row with `key` does.
  void tapRow(const QString& key);

  // Builds the picker for contactPickerBuilderProvider.
  static ContactPickerHandle build(foundation::ProviderContainer& container, ContactPickerOptions options,
                                   QWidget* parent);

 private:
  class Rows;
  void addStrip(QVBoxLayout* layout);
  void addSearchAndLeading(QVBoxLayout* layout);
  QWidget* buildStatePages();
  void searchTextChanged();
  void render();
  void renderStrip();

  foundation::ConsumerScope scope_;
  ContactPickerOptions options_;
  foundation::AsyncValue<QList<Contact>> contacts_;
  QStringList searchTexts_;
  QString query_;
  ContactPickerView view_;
  QList<qint64> shownStrip_;

  TextEditingController controller_;
  FocusNode focusNode_;
  HalvorenSearchField* search_ = nullptr;
  QWidget* strip_ = nullptr;
  QHBoxLayout* stripRow_ = nullptr;
  QWidget* leadingBox_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  KitLabel* error_ = nullptr;
  QWidget* empty_ = nullptr;
  KitLabel* emptyTitle_ = nullptr;
  KitLabel* emptyHint_ = nullptr;
  KitTextButton* showAll_ = nullptr;
  VirtualListView* list_ = nullptr;
  Rows* rows_ = nullptr;
};

}  // namespace halvoren
