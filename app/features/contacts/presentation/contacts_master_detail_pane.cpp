#include "app/features/contacts/presentation/contacts_master_detail_pane.h"

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/application/contacts_view.h"
#include "app/features/contacts/presentation/contacts_glyphs.h"
#include "app/features/contacts/presentation/contacts_screen.h"
#include "app/l10n/contacts_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kContactsPaneMasterWidth = 360;
constexpr int kContactsPaneCollapsedBottom = 78;
const QString kContactDetailPath = u"/contacts/detail"_s;

}  // namespace

ContactsMasterDetailPane::ContactsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"contacts-pane"_s);
  contacts_ = new ContactsScreen(container, pages_.framePage());
  pages_.setMaster(contacts_, paneFrameOptions(this, u"contacts-pane"_s, kContactsPaneMasterWidth, active_));
  pages_.setCollapsedBottom(kContactsPaneCollapsedBottom);
  pages_.showTwoPane(true);
  rebuildDetail();
  applyLayout();
  handover_ = new PaneWidthHandover(
      container, this,
      paneWidthHandoverHooks(this, &ContactsMasterDetailPane::openItemPage,
                             &ContactsMasterDetailPane::adoptPage, &ContactsMasterDetailPane::clear));
  handover_->setActive(active_);
}

std::optional<PaneItemPage> ContactsMasterDetailPane::openItemPage() const {
  // The page a narrow window's row opens, with the same extra.
  if (!selected_) return std::nullopt;
  return PaneItemPage{kContactDetailPath, std::any(std::make_shared<const Contact>(*selected_))};
}

bool ContactsMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  const auto* contact = page.extraAs<std::shared_ptr<const Contact>>();
  if (page.path != kContactDetailPath || !contact || !*contact) return false;
  select(**contact);
  return true;
}

ContactsMasterDetailPane::~ContactsMasterDetailPane() = default;

QString ContactsMasterDetailPane::paneKey() const {
  const std::optional<qint64> id = selected_ ? contactSelectionId(*selected_) : std::nullopt;
  if (selected_) return u"contact-pane-"_s + QString::number(id.value_or(0));
  return u"contact-pane-empty"_s;
}

void ContactsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  handover_->setActive(active_);
  pages_.frame().back()->setActive(active_);
  contacts_->setActive(inputs.active);
}

void ContactsMasterDetailPane::select(const Contact& contact) {
  selected_ = contact;
  shownKey_.clear();  // a new selection always gets a fresh navigator
  rebuildDetail();
}

void ContactsMasterDetailPane::clear() {
  selected_.reset();
  pages_.expand();
  rebuildDetail();
}

void ContactsMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void ContactsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void ContactsMasterDetailPane::applyLayout() {
  const bool twoPane = isTwoPaneLayout(this);
  if (twoPane_ == twoPane) return;
  twoPane_ = twoPane;
  if (twoPane && scope_.read(contactDetailBuilderProvider)) {
    QPointer<ContactsMasterDetailPane> self(this);
    contacts_->setOnSelect([self](const Contact& contact) {
      if (self) self->select(contact);
    });
    contacts_->setSelectedId(selected_ ? contactSelectionId(*selected_) : std::nullopt);
  } else {
    // A narrow window neither shows nor tints the selection kept in memory.
    contacts_->setOnSelect({});
    contacts_->setSelectedId(std::nullopt);
  }
}

QWidget* ContactsMasterDetailPane::buildRoot() {
  if (selected_) {
    QPointer<ContactsMasterDetailPane> self(this);
    const ContactDetailBuilder build = scope_.read(contactDetailBuilderProvider);
    QWidget* screen = build ? build(
                                  scope_.container(), *selected_,
                                  [self] {
                                    if (self) self->clear();
                                  },
                                  pages_.frame().detail())
                            : nullptr;
    if (screen) {
      screen->setObjectName(u"contact-detail-"_s +
                            QString::number(contactSelectionId(*selected_).value_or(0)));
      return screen;
    }
  }
  auto* empty =
      new EmptyDetailPane(ContactsGlyphs::addressBook, ContactsStrings::of(this).contactsSelectContact(),
                          nullptr, pages_.frame().detail());
  empty->setObjectName(u"contact-pane-empty"_s);
  return empty;
}

void ContactsMasterDetailPane::rebuildDetail() {
  const QString key = paneKey();
  if (pages_.frame().host() && key == shownKey_) {
    pages_.frame().panes()->setCollapsed(pages_.collapsed());
    return;
  }
  shownKey_ = key;
  const bool detail = selected_.has_value();
  QPointer<ContactsMasterDetailPane> self(this);
  pages_.showDetail({.root = buildRoot(),
                     .name = key + u"-host"_s,
                     .elevateRoot = false,
                     .hasDetail = detail,
                     .collapsible = detail,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  if (twoPane_.value_or(false))
    contacts_->setSelectedId(selected_ ? contactSelectionId(*selected_) : std::nullopt);
}

void registerContactsHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<ContactsMasterDetailPane>(registry, HomePaneKey::contacts());
}

}  // namespace halvoren
