#include "app/features/ministries/presentation/form/ministry_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/compact_adaptive_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_form_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/application/ministry_tree.h"
#include "app/features/ministries/presentation/form/ministry_parent_picker_sheet.h"
#include "app/l10n/ministries_form_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMinistryFormArea = u"[MinistryForm]"_s;
constexpr int kFormMaxWidth = 480;
constexpr int kDescriptionLimit = 200;
constexpr char32_t kArchiveGlyph = 0xE00C;
constexpr double kArchiveGlyphSize = 20;

// The archive row's leading icon, in the error colour.
class ArchiveMark : public QWidget {
 public:
  explicit ArchiveMark(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(24, 24); }
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kArchiveGlyphSize) / 2, (height() - kArchiveGlyphSize) / 2, kArchiveGlyphSize,
                     kArchiveGlyphSize);
    paintIcon(p, box, kArchiveGlyph, kArchiveGlyphSize, colors(this).error);
  }
};

// A note under the cards, its text in line with the cards' texts.
QWidget* insetNote(QWidget* child, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(child);
  return holder;
}

}  // namespace

QList<Ministry> eligibleMinistryParents(const QList<Ministry>& ministries, const Ministry* edited) {
  QSet<qint64> excluded;
  if (edited) {
    QHash<qint64, QList<qint64>> children;
    for (const Ministry& m : ministries) {
      if (m.parentId) children[*m.parentId].append(m.id);
    }
    excluded.insert(edited->id);
    QList<qint64> stack{edited->id};
    while (!stack.isEmpty()) {
      const qint64 id = stack.takeLast();
      for (qint64 child : children.value(id)) {
        if (excluded.contains(child)) continue;
        excluded.insert(child);
        stack.append(child);
      }
    }
  }
  QList<Ministry> eligible;
  for (const Ministry& m : ministries) {
    if (!m.archivedAt && !excluded.contains(m.id)) eligible.append(m);
  }
  std::sort(eligible.begin(), eligible.end(),
            [](const Ministry& a, const Ministry& b) { return compareMinistriesByName(a, b) < 0; });
  return eligible;
}

struct MinistryFormScreen::Parts {
  TextEditingController name;
  TextEditingController description;
  HalvorenTextField* nameField = nullptr;
  HalvorenTextField* descriptionField = nullptr;
  AuthTopBarCheckButton* check = nullptr;
  QWidget* parentCard = nullptr;
  HalvorenFormRow* parentRow = nullptr;
  KitLabel* parentValue = nullptr;
  CompactAdaptiveSwitch* toggle = nullptr;
  KitLabel* submitError = nullptr;
  QWidget* submitErrorHolder = nullptr;
  HalvorenFormRow* archiveRow = nullptr;
  PrimaryButton* primary = nullptr;
  // The ministries list as last seen; none while it is not loaded.
  std::optional<QList<Ministry>> ministries;
  bool canManage = false;
};

MinistryFormScreen::MinistryFormScreen(foundation::ProviderContainer& container,
                                       std::shared_ptr<const Ministry> ministry,
                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      ministry_(std::move(ministry)),
      onClose_(std::move(onClose)),
      parts_(std::make_unique<Parts>()) {
  setObjectName(u"ministry-form"_s);
  if (ministry_) {
    parts_->name.setText(ministry_->name);
    parts_->description.setText(ministry_->description.value_or(QString()));
  }
  build();
  QPointer<MinistryFormScreen> self(this);
  scope_.watch(ministryFormControllerProvider(MinistryFormKey{ministry_}),
               [self](const MinistryFormState& state) {
                 if (self) self->render(state);
               });
  scope_.watch(ministriesListControllerProvider, [self](const foundation::AsyncValue<QList<Ministry>>& list) {
    if (!self) return;
    const QList<Ministry>* loaded = list.valueOrNull();
    self->parts_->ministries = loaded ? std::optional<QList<Ministry>>(*loaded) : std::nullopt;
    self->render(self->controller()->state());
  });
  if (isEditing()) {
    scope_.watch(canManageMinistriesProvider, [self](bool canManage) {
      if (!self) return;
      self->parts_->canManage = canManage;
      self->render(self->controller()->state());
    });
  }
}

// The fields go before the texts they are bound to.
MinistryFormScreen::~MinistryFormScreen() {
  delete parts_->nameField;
  delete parts_->descriptionField;
}

std::shared_ptr<MinistryFormController> MinistryFormScreen::controller() const {
  return scope_.read(ministryFormControllerProvider(MinistryFormKey{ministry_}).notifier());
}

void MinistryFormScreen::build() {
  auto* bar = buildBar();
  const ScrollPage page = makeScrollPage(this, {.maxWidth = kFormMaxWidth});
  page.area->setObjectName(u"ministry-form-body"_s);
  QWidget* column = page.column;
  QVBoxLayout* form = page.layout;
  addTextFields(form, column);
  addParentRow(form, column);
  addSwitchRow(form, column);
  addSubmitParts(form, column);
  form->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(page.area, 1);
}

// The bar: the title, back (the close action when there is one) and the check button.
HalvorenAppBar* MinistryFormScreen::buildBar() {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  QPointer<MinistryFormScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(isEditing() ? s.ministryFormEditTitle() : s.ministryFormNewTitle());
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    if (self->onClose_) {
      self->onClose_();
      return;
    }
    foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kMinistryFormArea);
  });
  parts_->check = new AuthTopBarCheckButton(isEditing() ? s.ministryFormSave() : s.ministryFormCreate());
  parts_->check->setObjectName(u"ministry-form-submit"_s);
  bar->topBar()->setTrailing(parts_->check);
  return bar;
}

void MinistryFormScreen::addTextFields(QVBoxLayout* form, QWidget* column) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  QPointer<MinistryFormScreen> self(this);
  parts_->nameField = new HalvorenTextField(s.ministryFormName(), &parts_->name, column);
  parts_->nameField->setObjectName(u"ministry-form-name"_s);
  parts_->nameField->setAutofocus(!isEditing());
  parts_->nameField->setOnChanged([self](const QString& t) {
    if (self) self->controller()->setName(t);
  });
  form->addWidget(parts_->nameField);

  parts_->descriptionField = new HalvorenTextField(s.ministryFormDescription(), &parts_->description, column);
  parts_->descriptionField->setObjectName(u"ministry-form-description"_s);
  parts_->descriptionField->setMinLines(3);
  parts_->descriptionField->setMaxLines(5);
  parts_->descriptionField->setMaxLength(kDescriptionLimit);
  parts_->descriptionField->setShowCounter(true);
  parts_->descriptionField->setOnChanged([self](const QString& t) {
    if (self) self->controller()->setDescription(t);
  });
  form->addWidget(parts_->descriptionField);
}

// The parent ministry's row; what it shows and whether it opens the picker are set by render().
void MinistryFormScreen::addParentRow(QVBoxLayout* form, QWidget* column) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  parts_->parentRow = new HalvorenFormRow(s.ministryFormParent());
  parts_->parentRow->setObjectName(u"ministry-form-parent"_s);
  parts_->parentValue =
      new KitLabel(QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  parts_->parentValue->setObjectName(u"ministry-form-parent-value"_s);
  parts_->parentValue->setMaxLines(1);
  parts_->parentValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  parts_->parentRow->setValueWidget(parts_->parentValue);
  parts_->parentRow->setFlexibleValue(true);
  parts_->parentRow->setChevron(true);
  parts_->parentCard = new HalvorenFormCard({parts_->parentRow}, column);
  form->addWidget(parts_->parentCard);
}

// Attendance when editing, the ministry's chat when creating (with the note on attendance).
void MinistryFormScreen::addSwitchRow(QVBoxLayout* form, QWidget* column) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  QPointer<MinistryFormScreen> self(this);
  auto* switchRow = new HalvorenFormRow(isEditing() ? s.ministryFormAttendance() : s.ministryFormAutoChat());
  switchRow->setObjectName(isEditing() ? u"ministry-form-attendance"_s : u"ministry-form-autochat"_s);
  parts_->toggle = new CompactAdaptiveSwitch;
  parts_->toggle->setObjectName(isEditing() ? u"ministry-form-attendance-switch"_s
                                            : u"ministry-form-autochat-switch"_s);
  const auto flip = [self](bool on) {
    if (!self) return;
    if (self->isEditing()) {
      self->controller()->setAttendanceEnabled(on);
    } else {
      self->controller()->setAutoCreateChat(on);
    }
  };
  parts_->toggle->setOnChanged(flip);
  // A row without a tap of its own would disable its switch with it; a tap on the row flips it too.
  switchRow->setOnTap([self, flip] {
    if (!self) return;
    const MinistryFormState state = self->controller()->state();
    flip(self->isEditing() ? !state.attendanceEnabled : !state.autoCreateChat);
  });
  switchRow->setValueWidget(parts_->toggle);
  form->addWidget(new HalvorenFormCard({switchRow}, column));

  if (!isEditing()) {
    auto* note = new KitLabel(
        s.ministryFormAttendanceNote(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, column);
    note->setObjectName(u"ministry-form-attendance-note"_s);
    note->setMaxLines(0);
    form->addWidget(insetNote(note, column));
  }
}

// The submit error, the archive row (an admin editing) and the primary button.
void MinistryFormScreen::addSubmitParts(QVBoxLayout* form, QWidget* column) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  parts_->submitError = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, column);
  parts_->submitError->setObjectName(u"ministry-form-submit-error"_s);
  parts_->submitError->setMaxLines(0);
  parts_->submitErrorHolder = insetNote(parts_->submitError, column);
  parts_->submitErrorHolder->hide();
  form->addWidget(parts_->submitErrorHolder);

  if (isEditing() && ministry_->viewerRole == MinistryViewerRole::admin) {
    parts_->archiveRow = new HalvorenFormRow;
    parts_->archiveRow->setObjectName(u"ministry-form-archive"_s);
    parts_->archiveRow->setLeading(new ArchiveMark);
    parts_->archiveRow->setTitleWidget(new KitLabel(s.ministryFormArchiveRow(), TextStyles::body,
                                                    [](const QWidget* w) { return colors(w).error; }));
    form->addWidget(new HalvorenFormCard({parts_->archiveRow}, column));
  }

  parts_->primary = new PrimaryButton(isEditing() ? s.ministryFormSave() : s.ministryFormCreate(), column);
  parts_->primary->setObjectName(u"ministry-form-save"_s);
  parts_->primary->setFixedHeight(52);
  form->addWidget(parts_->primary);
  form->addStretch(1);
}

void MinistryFormScreen::render(const MinistryFormState& state) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  QPointer<MinistryFormScreen> self(this);
  parts_->nameField->setErrorText(state.nameError);

  parts_->parentCard->setVisible(!isEditing() || parts_->canManage);
  QString parentText = s.ministryFormNoParent();
  if (state.parentId) {
    parentText = s.ministryFormUnknownParent();
    if (parts_->ministries) {
      for (const Ministry& m : *parts_->ministries) {
        if (m.id == *state.parentId) {
          parentText = m.name;
          break;
        }
      }
    }
  }
  parts_->parentValue->setText(parentText);
  parts_->parentRow->setOnTap(state.submitting ? std::function<void()>() : [self] {
    if (self) foundation::spawn(runPickParent(self), kMinistryFormArea);
  });

  parts_->toggle->setOn(isEditing() ? state.attendanceEnabled : state.autoCreateChat);
  parts_->submitError->setText(state.submitError.value_or(QString()));
  parts_->submitErrorHolder->setVisible(state.submitError.has_value());

  const auto save = [self] {
    if (self) foundation::spawn(runSubmit(self), kMinistryFormArea);
  };
  parts_->check->setOnTap(state.submitting ? std::function<void()>() : save);
  parts_->primary->setLoading(state.submitting);
  parts_->primary->setOnPressed(state.submitting ? std::function<void()>() : save);
  if (parts_->archiveRow) {
    parts_->archiveRow->setOnTap(state.submitting ? std::function<void()>() : [self] {
      if (self) foundation::spawn(runArchive(self), kMinistryFormArea);
    });
  }
}

QCoro::Task<> MinistryFormScreen::submit() { co_await runSubmit(QPointer<MinistryFormScreen>(this)); }
QCoro::Task<> MinistryFormScreen::archive() { co_await runArchive(QPointer<MinistryFormScreen>(this)); }
QCoro::Task<> MinistryFormScreen::pickParent() { co_await runPickParent(QPointer<MinistryFormScreen>(this)); }

QCoro::Task<> MinistryFormScreen::runSubmit(QPointer<MinistryFormScreen> self) {
  if (!self) co_return;
  const MinistriesFormStrings s = MinistriesFormStrings::of(self);
  std::shared_ptr<MinistryFormController> controller = self->controller();
  const QString fallback = s.ministryFormNetworkError();
  const QString nameRequired = s.ministryFormNameRequired();
  const QString parentCycle = s.ministryFormParentCycle();
  const QString treeTooDeep = s.ministryFormTreeTooDeep();
  std::shared_ptr<const Ministry> saved =
      co_await controller->submit(fallback, nameRequired, parentCycle, treeTooDeep);
  if (!self || !saved) co_return;
  self->finishWith(std::move(saved));
}

void MinistryFormScreen::finishWith(std::shared_ptr<const Ministry> saved) {
  if (onClose_) {
    onClose_();
    return;
  }
  const std::any result(std::move(saved));
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this); pane && pane->depth() > 0) {
    pane->maybePop(result);
    return;
  }
  const std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router && router->canPop()) router->pop(result);
}

QCoro::Task<> MinistryFormScreen::runArchive(QPointer<MinistryFormScreen> self) {
  if (!self) co_return;
  const MinistriesFormStrings s = MinistriesFormStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.ministryFormCancel(),
                                .primaryKey = u"ministry-form-archive-confirm"_s};
  const QString title = s.ministryFormArchiveTitle();
  const QString message = s.ministryFormArchiveText();
  const QString primary = s.ministryFormArchiveConfirm();
  co_await showHalvorenDialog(self, kArchiveGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  std::shared_ptr<MinistryFormController> controller = self->controller();
  const QString fallback = s.ministryFormNetworkError();
  const bool archived = co_await controller->archive(fallback);
  if (!self || !archived) co_return;
  if (self->onClose_) {
    self->onClose_();
    co_return;
  }
  self->scope_.read(appRouterProvider)->go(u"/home"_s);
}

QCoro::Task<> MinistryFormScreen::runPickParent(QPointer<MinistryFormScreen> self) {
  if (!self) co_return;
  const foundation::AsyncValue<QList<Ministry>> list = self->scope_.read(ministriesListControllerProvider);
  const QList<Ministry>* loaded = list.valueOrNull();
  QList<Ministry> options =
      eligibleMinistryParents(loaded ? *loaded : QList<Ministry>(), self->ministry_.get());
  const std::optional<qint64> current = self->controller()->state().parentId;
  const QPointer<QWidget> context(self.data());
  const std::optional<MinistryParentSelection> picked =
      co_await MinistryParentPickerSheet::show(context, current, std::move(options));
  if (!self || !picked) co_return;
  self->controller()->setParent(picked->parentId);
}

}  // namespace halvoren
