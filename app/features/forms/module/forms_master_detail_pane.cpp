#include "app/features/forms/module/forms_master_detail_pane.h"

#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/forms/fill/form_discard_prompt.h"
#include "app/features/forms/fill/form_fill_screen.h"
#include "app/features/forms/hub/forms_glyphs.h"
#include "app/features/forms/hub/forms_hub_screen.h"
#include "app/features/home/domain/module_id.h"
#include "app/l10n/forms_hub_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

FormsMasterDetailPane::FormsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  setObjectName(u"forms-pane"_s);
  single_ = new FormsHubScreen(container, {}, pages_.narrowPage());
  pages_.setNarrowScreen(single_, kModuleMaxWidth);

  master_ = new FormsHubScreen(container, {}, pages_.framePage());
  master_->setObjectName(u"forms-pane-master"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"forms-pane"_s, kMasterWidth, active_));
  rebuildDetail();
  applyLayout();
}

FormsMasterDetailPane::~FormsMasterDetailPane() = default;

void FormsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  pages_.frame().back()->setActive(active_);
  updateLists();
}

QString FormsMasterDetailPane::paneKey() const {
  return selected_ ? u"forms-pane-"_s + QString::number(selected_->id) : u"forms-pane-empty"_s;
}

void FormsMasterDetailPane::select(const AvailableForm& form) {
  const bool another = !selected_ || selected_->id != form.id;
  if (another && fill_ && fill_->hasTypedAnswers()) {
    foundation::spawn(selectAsking(form), u"[Forms]"_s);
    return;
  }
  showForm(form);
}

QCoro::Task<> FormsMasterDetailPane::selectAsking(AvailableForm form) {
  QPointer<FormsMasterDetailPane> self(this);
  const bool discard = co_await confirmDiscardAnswers(fill_.data());
  if (!self) co_return;
  if (discard) {
    showForm(form);
  } else {
    updateLists();  // the list marks the form that stays open
  }
}

void FormsMasterDetailPane::showForm(const AvailableForm& form) {
  selected_ = form;
  if (paneKey() != hostKey_) rebuildDetail();
  updateLists();
}

void FormsMasterDetailPane::clear() {
  selected_.reset();
  collapsed_ = false;
  rebuildDetail();
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

void FormsMasterDetailPane::toggleCollapsed() {
  collapsed_ = !collapsed_;
  pages_.frame().panes()->setCollapsed(collapsed_);
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void FormsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void FormsMasterDetailPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Built before it joined the window: the empty detail speaks the window's language once it does.
  if (event->type() == QEvent::LocaleChange && !selected_) rebuildDetail();
}

void FormsMasterDetailPane::applyLayout() {
  const bool twoPane = isTwoPaneLayout(this);
  const bool changed = twoPane != twoPane_;
  twoPane_ = twoPane;
  pages_.showTwoPane(twoPane_);
  if (changed) updateLists();
}

void FormsMasterDetailPane::updateLists() {
  // The narrow hub opens forms on the app router; the master hands them to the pane.
  QPointer<FormsMasterDetailPane> self(this);
  single_->setSelection(nullptr, std::nullopt);
  master_->setSelection(
      [self](const AvailableForm& form) {
        if (self) self->select(form);
      },
      selected_ ? std::optional<qint64>(selected_->id) : std::nullopt);
}

QWidget* FormsMasterDetailPane::buildRoot() {
  if (!selected_) {
    return new EmptyDetailPane(FormsGlyphs::clipboardText, FormsHubStrings::of(this).formsPaneSelectForm(),
                               nullptr, pages_.frame().detail());
  }
  QPointer<FormsMasterDetailPane> self(this);
  auto* screen = new FormFillScreen(scope_.container(),
                                    {.formId = selected_->id,
                                     .onClose =
                                         [self] {
                                           if (self) self->clear();
                                         }},
                                    pages_.frame().detail());
  screen->setObjectName(u"form-fill-"_s + QString::number(selected_->id));
  fill_ = screen;
  return screen;
}

void FormsMasterDetailPane::rebuildDetail() {
  // A new host for every selection: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot();
  const bool hasDetail = selected_.has_value();
  QPointer<FormsMasterDetailPane> self(this);
  std::function<void()> onCloseRoot;
  if (hasDetail) {
    onCloseRoot = [self] {
      if (self) self->clear();
    };
  }
  hostKey_ = key;
  pages_.frame().showDetail({.root = root, .onCloseRoot = onCloseRoot, .elevateRoot = true, .name = key},
                            hasDetail);
  pages_.frame().panes()->setCollapsible(hasDetail);
  pages_.frame().panes()->setCollapsed(collapsed_);
  updateLists();
}

void registerFormsHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::forms),
               [](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
                 auto* pane = new FormsMasterDetailPane(container);
                 HomePaneHost* shell = &host;
                 pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
                 return pane;
               });
}

}  // namespace halvoren
