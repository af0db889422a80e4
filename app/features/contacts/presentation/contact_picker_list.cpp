#include "app/features/contacts/presentation/contact_picker_list.h"

#include "app/core/lists/effective_chat_scope.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/people_picker/picker_chip.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/presentation/contact_list_rows.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/contacts_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPickerArea = u"[ContactPicker]"_s;
constexpr int kPickerSide = 16;
constexpr int kPickerStripHeight = PickerChip::kHeight;
constexpr int kPickerStripGap = 8;
constexpr int kPickerChipGap = 12;
constexpr int kPickerChipThumbnail = 96;
constexpr double kPickerSeparatorLeft = 68;
constexpr double kPickerIndicatorRoom = 44;
constexpr double kPickerIndicator = 22;
constexpr double kPickerUnlinkedOpacity = 0.45;

QString pickerChipCaptionOf(const Contact& contact) {
  const QString first = contact.firstName.trimmed();
  return first.isEmpty() ? contact.displayName.trimmed() : first;
}

}  // namespace

// The contact rows: drawn as the contacts list draws them, with a top separator, the selection indicator
// of multi mode and the dimming of contacts without an account.
class ContactPickerList::Rows : public ListRowModel {
 public:
  explicit Rows(QObject* parent) : ListRowModel(parent), inner_(new ContactListRows(this)) {}

  void setContacts(QList<Contact> contacts, bool multi, bool separatorOnFirst, QSet<qint64> selected) {
    contacts_ = std::move(contacts);
    multi_ = multi;
    separatorOnFirst_ = separatorOnFirst;
    selected_ = std::move(selected);
    keys_.clear();
    index_.clear();
    for (int i = 0; i < contacts_.size(); ++i) {
      const Contact& c = contacts_[i];
      keys_.append(multi_ ? u"participant-row-"_s + QString::number(c.userId.value_or(0))
                          : ContactListRows::keyOf(c));
      index_.insert(keys_.constLast(), i);
    }
    ContactsView view;
    view.source = contacts_;
    for (int i = 0; i < contacts_.size(); ++i) view.visibleIndex.append(i);
    inner_->setView(view);
    ++version_;
    emit modelReset();
  }

  const Contact* contactOf(const QString& key) const {
    const auto found = index_.constFind(key);
    return found == index_.cend() ? nullptr : &contacts_[*found];
  }

  int rowCount() const override { return int(contacts_.size()); }
  QString rowKey(int index) const override { return keys_[index]; }
  std::optional<int> indexOfKey(const QString& key) const override {
    const auto found = index_.constFind(key);
    return found == index_.cend() ? std::nullopt : std::optional<int>(*found);
  }
  quint64 rowVersion(int) const override { return version_; }
  double estimatedHeight(int) const override { return ContactListRows::kRowHeight; }
  double measure(int, double, const QWidget*) const override { return ContactListRows::kRowHeight; }
  QString selectableText(int index) const override { return contacts_[index].shownName(); }
  QString accessibleText(int index, double width, const QWidget* view) const override {
    return inner_->accessibleText(index, width, view);
  }
  // The painted mark of multi mode, told to a reader as the row's checked state.
  std::optional<bool> accessibleChecked(int index) const override {
    if (!multi_) return std::nullopt;
    const Contact& contact = contacts_[index];
    return contact.userId && selected_.contains(*contact.userId);
  }

  void paint(int index, QPainter& p, const ListRowPaint& row) const override {
    const Contact& contact = contacts_[index];
    if (index > 0 || separatorOnFirst_) {
      p.fillRect(QRectF(row.rect.left() + kPickerSeparatorLeft, row.rect.top(),
                        row.rect.width() - kPickerSeparatorLeft, 1),
                 kitColors(row.view).separator);
    }
    p.save();
    if (!contact.userId) p.setOpacity(kPickerUnlinkedOpacity);
    ListRowPaint inner = row;
    if (multi_) inner.rect.setRight(row.rect.right() - kPickerIndicatorRoom);
    inner_->paint(index, p, inner);
    p.restore();
    if (!multi_) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF mark(row.rect.right() - kPickerSide - kPickerIndicator,
                      row.rect.center().y() - kPickerIndicator / 2, kPickerIndicator, kPickerIndicator);
    if (contact.userId && selected_.contains(*contact.userId)) {
      p.setPen(Qt::NoPen);
      p.setBrush(colors(row.view).accent);
      p.drawEllipse(mark);
      paintIcon(p, mark, Icons::check, 14, colors(row.view).onAccent, IconStyle::bold);
    } else {
      p.setPen(QPen(kitColors(row.view).labelTertiary, 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    p.restore();
  }

 private:
  ContactListRows* inner_;
  QList<Contact> contacts_;
  QStringList keys_;
  QHash<QString, int> index_;
  bool multi_ = false;
  bool separatorOnFirst_ = false;
  QSet<qint64> selected_;
  quint64 version_ = 0;
};

ContactPickerList::ContactPickerList(foundation::ProviderContainer& container, ContactPickerOptions options,
                                     QWidget* parent)
    : QWidget(parent), scope_(container, this), options_(std::move(options)) {
  setObjectName(u"contact-picker"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (options_.header) {
    options_.header->setParent(this);
    layout->addWidget(options_.header);
  }

  addStrip(layout);
  addSearchAndLeading(layout);
  stack_ = new QStackedWidget(this);
  QWidget* errorPage = buildStatePages();
  list_ = new VirtualListView(stack_);
  list_->setObjectName(u"contact-picker-list"_s);
  list_->setAccessibleName(ContactsStrings::of(this).contactsTitle());
  list_->setPadding(QMarginsF(0, 0, 0, 16));
  rows_ = new Rows(this);
  list_->setModel(rows_);
  connect(list_, &VirtualListView::rowClicked, this,
          [this](const QString& key, const QString&) { tapRow(key); });
  for (QWidget* page : {loading_, errorPage, empty_, static_cast<QWidget*>(list_)}) stack_->addWidget(page);
  layout->addWidget(stack_, 1);

  connect(&controller_, &TextEditingController::changed, this, [this] { searchTextChanged(); });
  scope_.watch(contactsListProvider, [this](const foundation::AsyncValue<QList<Contact>>& value) {
    contacts_ = value;
    searchTexts_ = value.valueOrNull() ? contactSearchTexts(*value.valueOrNull()) : QStringList();
    render();
  });
  scope_.watch(listScopeFilterAvailableProvider, [this](bool) { render(); });
  scope_.watch(effectiveContactScopeProvider, [this](const auto&) { render(); });
  scope_.watch(activeWorkspaceIdProvider, [this](const auto&) { render(); });
  render();
}

// The strip of chosen contacts' chips above the search (shown while several may be chosen and some are).
void ContactPickerList::addStrip(QVBoxLayout* layout) {
  strip_ = new ScrollPageArea(this);
  auto* stripArea = static_cast<QScrollArea*>(strip_);
  stripArea->setObjectName(u"contact-picker-strip"_s);
  stripArea->setFrameShape(QFrame::NoFrame);
  stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  stripArea->setWidgetResizable(true);
  stripArea->setFixedHeight(kPickerStripHeight + kPickerStripGap);
  stripArea->viewport()->setAutoFillBackground(false);
  auto* stripContent = new QWidget;
  stripContent->setAutoFillBackground(false);
  stripRow_ = new QHBoxLayout(stripContent);
  stripRow_->setContentsMargins(kPickerSide, kPickerStripGap, kPickerSide, 0);
  stripRow_->setSpacing(kPickerChipGap);
  stripRow_->addStretch(1);
  setScrollPageWidget(stripArea, stripContent);
  strip_->hide();
  layout->addWidget(strip_);
}

// The search field, then the rows the picker's owner puts before the contacts.
void ContactPickerList::addSearchAndLeading(QVBoxLayout* layout) {
  auto* searchBox = new QWidget(this);
  auto* searchLayout = new QHBoxLayout(searchBox);
  searchLayout->setContentsMargins(kPickerSide, 8, kPickerSide, 8);
  search_ = new HalvorenSearchField(&controller_, searchBox);
  search_->setObjectName(u"contact-picker-search"_s);
  search_->setFocusNode(&focusNode_);
  search_->setAutofocus(false);
  search_->setHint(options_.searchHint);
  searchLayout->addWidget(search_);
  layout->addWidget(searchBox);
  // One looks for a person first: in a sheet, the search has the keyboard when the sheet opens.
  if (auto* input = search_->findChild<KitTextInput*>()) ModalRoute::markInitialFocus(input);

  leadingBox_ = new QWidget(this);
  leadingBox_->setObjectName(u"contact-picker-leading"_s);
  auto* leadingLayout = new QVBoxLayout(leadingBox_);
  leadingLayout->setContentsMargins(0, 0, 0, 0);
  leadingLayout->setSpacing(0);
  for (QWidget* row : options_.leading) {
    row->setParent(leadingBox_);
    leadingLayout->addWidget(row);
  }
  leadingBox_->setVisible(!options_.leading.isEmpty());
  layout->addWidget(leadingBox_);
}

// Loading, the load failure and the empty list (with "Show all" when the scope filter hides contacts); returns
// the failure's page.
QWidget* ContactPickerList::buildStatePages() {
  const ContactsStrings s = ContactsStrings::of(this);
  QPointer<ContactPickerList> self(this);
  loading_ = new QWidget(stack_);
  loading_->setObjectName(u"contact-picker-loading"_s);
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addStretch();
  loadingLayout->addWidget(new Spinner(loading_), 0, Qt::AlignHCenter);
  loadingLayout->addStretch();

  auto* errorPage = new QWidget(stack_);
  auto* errorLayout = new QVBoxLayout(errorPage);
  errorLayout->setContentsMargins(kPickerSide, kPickerSide, kPickerSide, kPickerSide);
  error_ = new KitLabel(
      options_.errorText, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      errorPage);
  error_->setObjectName(u"contact-picker-error"_s);
  error_->setAlignment(Qt::AlignCenter);
  error_->setMaxLines(0);
  errorLayout->addStretch();
  errorLayout->addWidget(error_);
  errorLayout->addStretch();

  empty_ = new QWidget(stack_);
  empty_->setObjectName(u"contact-picker-empty"_s);
  auto* emptyLayout = new QVBoxLayout(empty_);
  emptyLayout->setContentsMargins(kPickerSide, kPickerSide, kPickerSide, kPickerSide);
  emptyLayout->setSpacing(0);
  emptyTitle_ = new KitLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, empty_);
  emptyTitle_->setAlignment(Qt::AlignCenter);
  emptyTitle_->setMaxLines(0);
  emptyHint_ = new KitLabel(
      s.contactsHiddenByFilter(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelTertiary; }, empty_);
  emptyHint_->setAlignment(Qt::AlignCenter);
  emptyHint_->setMaxLines(0);
  showAll_ = new KitTextButton(empty_);
  showAll_->setObjectName(u"contact-picker-show-all"_s);
  showAll_->setText(s.contactsShowAll());
  showAll_->setOnTap([self] {
    if (self) {
      foundation::spawn(chooseContactScope(&self->scope_.container(), ListScope::all), kPickerArea);
    }
  });
  emptyLayout->addStretch();
  emptyLayout->addWidget(emptyTitle_);
  emptyLayout->addSpacing(4);
  emptyLayout->addWidget(emptyHint_);
  emptyLayout->addSpacing(8);
  emptyLayout->addWidget(showAll_, 0, Qt::AlignHCenter);
  emptyLayout->addStretch();

  return errorPage;
}

ContactPickerList::~ContactPickerList() = default;

ContactPickerHandle ContactPickerList::build(foundation::ProviderContainer& container,
                                             ContactPickerOptions options, QWidget* parent) {
  auto* picker = new ContactPickerList(container, std::move(options), parent);
  QPointer<ContactPickerList> self(picker);
  return ContactPickerHandle{
      .widget = picker,
      .setSelectedUserIds =
          [self](QList<qint64> ids) {
            if (self) self->setSelectedUserIds(std::move(ids));
          },
      .setExcludeUserIds =
          [self](QSet<qint64> ids) {
            if (self) self->setExcludeUserIds(std::move(ids));
          },
  };
}

void ContactPickerList::setSelectedUserIds(QList<qint64> ids) {
  if (!options_.selectedUserIds || *options_.selectedUserIds == ids) return;
  options_.selectedUserIds = std::move(ids);
  render();
}

void ContactPickerList::setExcludeUserIds(QSet<qint64> ids) {
  if (options_.excludeUserIds == ids) return;
  options_.excludeUserIds = std::move(ids);
  render();
}

QStringList ContactPickerList::rowKeys() const {
  QStringList keys;
  for (int i = 0; i < rows_->rowCount(); ++i) keys.append(rows_->rowKey(i));
  return keys;
}

void ContactPickerList::tapRow(const QString& key) {
  const Contact* found = rows_->contactOf(key);
  if (!found) return;
  const Contact contact = *found;  // the caller's action may render the rows again
  if (view_.multi) {
    if (options_.onToggle) options_.onToggle(contact);
    return;
  }
  // A contact without an account is only shown, dimmed.
  if (contact.userId && options_.onPick) options_.onPick(contact);
}

void ContactPickerList::searchTextChanged() {
  const QString text = controller_.text();
  if (text == query_) return;
  query_ = text;
  render();
}

void ContactPickerList::render() {
  // Early watches fire while the constructor still wires the rest.
  if (!rows_) return;
  if (contacts_.hasError()) {
    view_ = ContactPickerView{};
    renderStrip();
    leadingBox_->hide();
    stack_->setCurrentIndex(1);
    return;
  }
  const QList<Contact>* list = contacts_.valueOrNull();
  if (!list) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  ContactPickerViewInputs in;
  in.contacts = *list;
  in.searchTexts = searchTexts_;
  in.query = query_;
  in.selectedUserIds = options_.selectedUserIds;
  in.excludeUserIds = options_.excludeUserIds;
  in.showUnlinked = options_.showUnlinked;
  in.hasLeading = !options_.leading.isEmpty();
  in.filterAvailable = scope_.read(listScopeFilterAvailableProvider);
  const auto scope = scope_.read(effectiveContactScopeProvider);
  in.scope = scope.valueOrNull() ? *scope.valueOrNull() : ListScope::all;
  in.activeWorkspaceId = scope_.read(activeWorkspaceIdProvider);
  view_ = contactPickerView(in);
  renderStrip();
  leadingBox_->setVisible(view_.leadingShown);

  if (view_.empty()) {
    const ContactsStrings s = ContactsStrings::of(this);
    const bool hidden = view_.hidden > 0;
    emptyTitle_->setText(hidden ? s.contactsNoneInSpace() : options_.emptyText);
    emptyHint_->setVisible(hidden);
    showAll_->setVisible(hidden);
    stack_->setCurrentWidget(empty_);
    return;
  }
  QSet<qint64> chosen;
  if (options_.selectedUserIds)
    chosen = QSet<qint64>(options_.selectedUserIds->cbegin(), options_.selectedUserIds->cend());
  rows_->setContacts(view_.visible, view_.multi, view_.leadingShown, std::move(chosen));
  stack_->setCurrentWidget(list_);
}

void ContactPickerList::renderStrip() {
  QList<qint64> ids;
  for (const Contact& c : view_.selected) ids.append(c.userId.value_or(0));
  // A chip removed by the keyboard hands it to its neighbour, or to the search once none is left.
  const PickerChipFocus kept = pickerChipFocus(stripRow_->parentWidget());
  if (ids != shownStrip_) {
    shownStrip_ = ids;
    while (stripRow_->count() > 1) {
      QLayoutItem* item = stripRow_->takeAt(0);
      // The chip may be the one whose tap runs now.
      if (QWidget* chip = item->widget()) {
        chip->hide();
        chip->deleteLater();
      }
      delete item;
    }
    QPointer<ContactPickerList> self(this);
    int at = 0;
    for (const Contact& contact : view_.selected) {
      auto* avatar = new HalvorenAvatar(contact.shortName(), contact.accent(), PickerChip::kAvatar);
      avatar->setInitials(contact.initials());
      avatar->setAvatarUrl(contact.avatarUrl);
      avatar->setThumbSize(kPickerChipThumbnail);
      auto* chip = new PickerChip(avatar,
                                  {.key = u"selected-chip-"_s + QString::number(contact.userId.value_or(0)),
                                   .accessibleName = contact.shownName(),
                                   .caption = pickerChipCaptionOf(contact),
                                   .captionColor = [](const QWidget* w) { return kitColors(w).labelPrimary; },
                                   .captionAlignment = Qt::AlignHCenter | Qt::AlignTop},
                                  stripRow_->parentWidget());
      chip->setOnTap([self, contact] {
        if (self && self->options_.onToggle) self->options_.onToggle(contact);
      });
      stripRow_->insertWidget(at++, chip);
      // Shown now rather than when the layout gets round to it, so that the keyboard can be handed to it.
      chip->show();
    }
  }
  strip_->setVisible(!view_.selected.isEmpty());
  restorePickerChipFocus(kept, view_.selected.isEmpty() ? nullptr : stripRow_->parentWidget(),
                         search_->input());
}

}  // namespace halvoren
