#include "app/features/ministries/presentation/form/ministry_form_screen.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_form_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/application/ministry_tree.h"
#include "app/features/ministries/presentation/form/ministry_parent_picker_sheet.h"
#include "app/l10n/ministries_form_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMinistryFormArea = u"[MinistryForm]"_s;

TeamFormTexts ministryFormTexts(const QWidget* widget) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(widget);
  return {.newTitle = s.ministryFormNewTitle(),
          .editTitle = s.ministryFormEditTitle(),
          .create = s.ministryFormCreate(),
          .save = s.ministryFormSave(),
          .archiveRow = s.ministryFormArchiveRow(),
          .archiveTitle = s.ministryFormArchiveTitle(),
          .archiveText = s.ministryFormArchiveText(),
          .archiveConfirm = s.ministryFormArchiveConfirm(),
          .cancel = s.ministryFormCancel()};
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
  QWidget* parentCard = nullptr;
  HalvorenFormRow* parentRow = nullptr;
  KitLabel* parentValue = nullptr;
  HalvorenSwitch* toggle = nullptr;
  // The ministries list as last seen; none while it is not loaded.
  std::optional<QList<Ministry>> ministries;
  bool canManage = false;
};

MinistryFormScreen::MinistryFormScreen(foundation::ProviderContainer& container,
                                       std::shared_ptr<const Ministry> ministry,
                                       std::function<void()> onClose, QWidget* parent)
    : TeamFormScreen(container, ministry != nullptr, std::move(onClose),
                     {.form = u"ministry-form"_s,
                      .check = u"ministry-form-submit"_s,
                      .primary = u"ministry-form-save"_s,
                      .area = kMinistryFormArea},
                     parent),
      ministry_(std::move(ministry)),
      parts_(std::make_unique<Parts>()) {
  if (ministry_) {
    nameText().setText(ministry_->name);
    descriptionText().setText(ministry_->description.value_or(QString()));
  }
  build();
  QPointer<MinistryFormScreen> self(this);
  scope().watch(ministryFormControllerProvider(MinistryFormKey{ministry_}),
                [self](const MinistryFormState& state) {
                  if (self) self->render(state);
                });
  scope().watch(ministriesListControllerProvider,
                [self](const foundation::AsyncValue<QList<Ministry>>& list) {
                  if (!self) return;
                  const QList<Ministry>* loaded = list.valueOrNull();
                  self->parts_->ministries = loaded ? std::optional<QList<Ministry>>(*loaded) : std::nullopt;
                  self->render(self->controller()->state());
                });
  if (isEditing()) {
    scope().watch(canManageMinistriesProvider, [self](bool canManage) {
      if (!self) return;
      self->parts_->canManage = canManage;
      self->render(self->controller()->state());
    });
  }
}

MinistryFormScreen::~MinistryFormScreen() = default;

std::shared_ptr<MinistryFormController> MinistryFormScreen::controller() const {
  return scope().read(ministryFormControllerProvider(MinistryFormKey{ministry_}).notifier());
}

// Name, description, the parent ministry, the switch row and the submit parts.
void MinistryFormScreen::build() {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  const TeamFormTexts texts = ministryFormTexts(this);
  QPointer<MinistryFormScreen> self(this);
  const ScrollPage page = buildPage(texts);
  addNameField(page, s.ministryFormName(), [self](const QString& t) {
    if (self) self->controller()->setName(t);
  });
  addDescriptionField(page, s.ministryFormDescription(), [self](const QString& t) {
    if (self) self->controller()->setDescription(t);
  });
  addParentRow(page);
  addSwitchRow(page);
  addSubmitParts(page, texts, isEditing() && ministry_->viewerRole == MinistryViewerRole::admin);
}

// The parent ministry's row; what it shows and whether it opens the picker are set by render().
void MinistryFormScreen::addParentRow(const ScrollPage& page) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  parts_->parentRow = new HalvorenFormRow(s.ministryFormParent());
  parts_->parentRow->setObjectName(u"ministry-form-parent"_s);
  parts_->parentValue = valueLabel(u"ministry-form-parent-value"_s);
  parts_->parentRow->setValueWidget(parts_->parentValue);
  parts_->parentRow->setFlexibleValue(true);
  parts_->parentRow->setChevron(true);
  parts_->parentCard = new HalvorenFormCard({parts_->parentRow}, page.column);
  page.layout->addWidget(parts_->parentCard);
}

// Attendance when editing, the ministry's chat when creating (with the note on attendance).
void MinistryFormScreen::addSwitchRow(const ScrollPage& page) {
  QWidget* column = page.column;
  QVBoxLayout* form = page.layout;
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  QPointer<MinistryFormScreen> self(this);
  auto* switchRow = new HalvorenFormRow(isEditing() ? s.ministryFormAttendance() : s.ministryFormAutoChat());
  switchRow->setObjectName(isEditing() ? u"ministry-form-attendance"_s : u"ministry-form-autochat"_s);
  parts_->toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact);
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
    form->addWidget(inset(note, column));
  }
}

void MinistryFormScreen::render(const MinistryFormState& state) {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  QPointer<MinistryFormScreen> self(this);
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
  renderShared(state.nameError, state.submitError, state.submitting);
}

QCoro::Task<> MinistryFormScreen::pickParent() { co_await runPickParent(QPointer<MinistryFormScreen>(this)); }

QCoro::Task<std::any> MinistryFormScreen::sendDraft() {
  const MinistriesFormStrings s = MinistriesFormStrings::of(this);
  std::shared_ptr<MinistryFormController> controller = this->controller();
  const QString fallback = s.ministryFormNetworkError();
  const QString nameRequired = s.ministryFormNameRequired();
  const QString parentCycle = s.ministryFormParentCycle();
  const QString treeTooDeep = s.ministryFormTreeTooDeep();
  std::shared_ptr<const Ministry> saved =
      co_await controller->submit(fallback, nameRequired, parentCycle, treeTooDeep);
  co_return saved ? std::any(std::move(saved)) : std::any();
}

QCoro::Task<bool> MinistryFormScreen::archiveTeam() {
  std::shared_ptr<MinistryFormController> controller = this->controller();
  const QString fallback = MinistriesFormStrings::of(this).ministryFormNetworkError();
  co_return co_await controller->archive(fallback);
}

QCoro::Task<> MinistryFormScreen::runPickParent(QPointer<MinistryFormScreen> self) {
  if (!self) co_return;
  const foundation::AsyncValue<QList<Ministry>> list = self->scope().read(ministriesListControllerProvider);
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
