#include "app/features/forms/presentation/module/forms_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fill/form_fill_screen.h"
#include "app/features/forms/presentation/fill/form_fill_screens.h"
#include "app/features/forms/presentation/hub/forms_glyphs.h"
#include "app/features/forms/presentation/hub/forms_hub_screen.h"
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
  MasterDetailFrameOptions frame = paneFrameOptions(this, u"forms-pane"_s, kMasterWidth, pages_.active());
  QPointer<FormsMasterDetailPane> self(this);
  frame.onCloseDetail = [self] {
    if (self) self->clearAsking();
  };
  pages_.setMaster(master_, std::move(frame));
  scope_.watch(availableFormsProvider,
               [this](const foundation::AsyncValue<QList<AvailableForm>>& value) { onForms(value); });
  rebuildDetail();
  if (pages_.followWidth()) updateLists();
  pages_.handOverAcrossWidth(
      container, paneWidthHandoverHooks(this, &FormsMasterDetailPane::openItemPage,
                                        &FormsMasterDetailPane::adoptPage, &FormsMasterDetailPane::clear));
}

std::optional<PaneItemPage> FormsMasterDetailPane::openItemPage() const {
  // The page a narrow window's row opens; the fill screen there goes on from what was entered here.
  if (!selected_) return std::nullopt;
  return PaneItemPage{AppRoutes::formFillPath(selected_->id), std::any()};
}

bool FormsMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  const std::optional<qint64> id = formIdSegment(page.pathParameter(u"formId"_s).value_or(QString()));
  if (!id || page.path != AppRoutes::formFillPath(*id)) return false;
  // Only a form of the list: its row is the one marked.
  for (const AvailableForm& form : forms_) {
    if (form.id != *id) continue;
    showForm(form);
    return true;
  }
  return false;
}

void FormsMasterDetailPane::onForms(const foundation::AsyncValue<QList<AvailableForm>>& value) {
  const QList<AvailableForm>* forms = value.valueOrNull();
  if (!forms) return;
  forms_ = *forms;
  if (!selected_) return;
  for (const AvailableForm& form : forms_) {
    if (form.id != selected_->id || form == *selected_) continue;
    // The list brings a newer copy of the open form: the form is read again, and the fill screen keeps what
    // the member entered.
    selected_ = form;
    scope_.container().invalidate(formFillViewProvider(form.id));
    updateLists();
    return;
  }
}

void FormsMasterDetailPane::clearAsking() {
  if (fill_ && fill_->hasTypedAnswers()) {
    foundation::spawn(clearAfterAsking(), u"[Forms]"_s);
    return;
  }
  clear();
}

QCoro::Task<> FormsMasterDetailPane::clearAfterAsking() {
  QPointer<FormsMasterDetailPane> self(this);
  QPointer<FormFillScreen> fill = fill_;
  bool leave = true;
  if (fill) leave = co_await fill->confirmLeaving();
  if (self && leave) self->clear();
}

FormsMasterDetailPane::~FormsMasterDetailPane() = default;

void FormsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  pages_.setActive(inputs.active);
  updateLists();
}

std::optional<qint64> FormsMasterDetailPane::selectedId() const {
  return selected_ ? std::optional<qint64>(selected_->id) : std::nullopt;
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
  QPointer<FormFillScreen> fill = fill_;
  bool discard = true;
  if (fill) discard = co_await fill->confirmLeaving();
  if (!self) co_return;
  if (discard) {
    showForm(form);
  } else {
    updateLists();  // the list marks the form that stays open
  }
}

void FormsMasterDetailPane::showForm(const AvailableForm& form) {
  selected_ = form;
  if (!pages_.showsItem(form.id)) rebuildDetail();
  updateLists();
}

void FormsMasterDetailPane::clear() {
  selected_.reset();
  rebuildDetail();
  pages_.expand();
}

void FormsMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void FormsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (pages_.followWidth()) updateLists();
}

void FormsMasterDetailPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Built before it joined the window: the empty detail speaks the window's language once it does.
  if (event->type() == QEvent::LocaleChange && !selected_) rebuildDetail();
}

void FormsMasterDetailPane::updateLists() {
  // The narrow hub opens forms on the app router; the master hands them to the pane.
  QPointer<FormsMasterDetailPane> self(this);
  single_->setSelection(nullptr, std::nullopt);
  master_->setSelection(
      [self](const AvailableForm& form) {
        if (self) self->select(form);
      },
      selectedId());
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
                                         },
                                     .title = selected_->title},
                                    pages_.frame().detail());
  screen->setObjectName(u"form-fill-"_s + QString::number(selected_->id));
  fill_ = screen;
  return screen;
}

void FormsMasterDetailPane::rebuildDetail() {
  // A new host for every selection: the pages pushed over the old root leave with it.
  QPointer<FormsMasterDetailPane> self(this);
  pages_.showItem(selectedId(), buildRoot(), [self] {
    if (self) self->clearAsking();
  });
  updateLists();
}

void registerFormsHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<FormsMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::forms));
}

}  // namespace halvoren
