#include "app/features/tasks/presentation/projects/stage_sheets.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/projects/stage_color.h"
#include "app/features/tasks/presentation/projects/stage_dot.h"
#include "app/l10n/tasks_projects_strings.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

StageNamePromptBody::StageNamePromptBody(const QString& initial, QWidget* parent)
    : QWidget(parent), text_(new TextEditingController(initial, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 4, 16, 16);
  layout->setSpacing(12);
  auto* field = new HalvorenTextField(TasksProjectsStrings::of(this).tasksStagesNameLabel(), text_, this);
  field->setObjectName(u"stage-name-input"_s);
  field->setAutofocus(true);
  field->setOnSubmitted([this](const QString&) { closeHalvorenSheet(this, text_->text().trimmed()); });
  field_ = field;
  layout->addWidget(field);
  auto* ok = new PrimaryButton(TasksProjectsStrings::of(this).tasksStagesOk(), this);
  ok->setObjectName(u"stage-name-ok"_s);
  ok->setOnPressed([this] { closeHalvorenSheet(this, text_->text().trimmed()); });
  layout->addWidget(ok);
}

// The field goes before the text it is bound to.
StageNamePromptBody::~StageNamePromptBody() { delete field_; }

StageColorPickerBody::StageColorPickerBody(const std::optional<QString>& current, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"stage-color-picker"_s);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 8, 16, 20);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  const QStringList& names = StageColor::pickerNames();
  for (int i = 0; i < names.size(); ++i) {
    const QString name = names[i];
    auto* swatch = new StageDot(name, 36, this, 44);
    swatch->setObjectName(u"stage-color-"_s + name);
    swatch->setAccessibleName(name);
    swatch->setSelected(current == name);
    swatch->setOnTap([swatch, name] { closeHalvorenSheet(swatch, name); });
    grid->addWidget(swatch, i / 5, i % 5, Qt::AlignCenter);
  }
}

QCoro::Task<std::optional<QString>> promptStageName(QPointer<QWidget> context, QString title,
                                                    QString initial) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [initial](QWidget* sheet) -> QWidget* {
    return new StageNamePromptBody(initial, sheet);
  };
  auto sheet = showHalvorenSheet<QString>(context, content, title);
  co_return co_await std::move(sheet);
}

QCoro::Task<std::optional<QString>> pickStageColor(QPointer<QWidget> context,
                                                   std::optional<QString> current) {
  if (!context) co_return std::nullopt;
  const QString title = TasksProjectsStrings::of(context).tasksStagesColour();
  SheetContentBuilder content = [current](QWidget* sheet) -> QWidget* {
    return new StageColorPickerBody(current, sheet);
  };
  auto sheet = showHalvorenSheet<QString>(context, content, title);
  co_return co_await std::move(sheet);
}

}  // namespace halvoren
