// FormFieldsEditor: the pickers of a single choice (a sheet of the options), a date and a city. The fields'
// widgets are in form_fields_editor.cpp.
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/forms/presentation/fields/form_city_picker_sheet.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The option picked in the single-choice sheet.
struct EditorChoicePicked {
  QString option;
};

// The bold accent check on the chosen row of the single-choice sheet.
class EditorChoiceCheck : public QWidget {
 public:
  explicit EditorChoiceCheck(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(28, 28); }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(4, 4, 20, 20), Icons::check, 20, colors(this).accent, IconStyle::bold);
  }
};

}  // namespace

QCoro::Task<> FormFieldsEditor::pickChoice(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const FormFillField field = fields_[index];
  const std::optional<QString> current = singleChoices_.contains(fieldKey)
                                             ? std::optional<QString>(singleChoices_.value(fieldKey))
                                             : std::nullopt;
  SheetContentBuilder content = [field, current](QWidget* sheet) -> QWidget* {
    auto* scroll = new QScrollArea(sheet);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 16);
    QList<QWidget*> rows;
    for (const QString& option : field.options) {
      auto* row = new HalvorenFormRow(option);
      row->setObjectName(u"form-choice-"_s + field.key + u"-"_s + option);
      if (current == option) row->setValueWidget(new EditorChoiceCheck);
      row->setOnTap([row, option] { closeHalvorenSheet(row, EditorChoicePicked{option}); });
      rows << row;
    }
    auto* card = new HalvorenFormCard(rows, body);
    card->setOnSheet(true);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // setWidget turns it on
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    const int natural = body->sizeHint().height();
    const int cap = sheet->window() ? sheet->window()->height() * 2 / 3 : natural;
    scroll->setMinimumHeight(std::min(natural, std::max(cap, 120)));
    return scroll;
  };
  auto alive = lifetime_.token();
  const std::optional<EditorChoicePicked> picked =
      co_await showHalvorenSheet<EditorChoicePicked>(this, content, field.label);
  if (!alive || !picked) co_return;
  singleChoices_.insert(fieldKey, picked->option);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

QCoro::Task<> FormFieldsEditor::pickDate(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const QString title = fields_[index].label;
  const foundation::DateTime now = container_.read(foundation::clockProvider)->now().toLocal();
  const QDate start = dates_.value(fieldKey, now.date());
  const foundation::DateTime initial = foundation::DateTime::local(start.year(), start.month(), start.day());
  const foundation::DateTime minimum = foundation::DateTime::local(1900, 1, 1);
  const foundation::DateTime maximum = foundation::DateTime::local(now.year() + 10, 12, 31);
  auto alive = lifetime_.token();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      this, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!alive || !picked) co_return;
  dates_.insert(fieldKey, picked->date());
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

QCoro::Task<> FormFieldsEditor::pickCity(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const QString title = fields_[index].label;
  const std::optional<FormCityAnswer> current =
      cities_.contains(fieldKey) ? std::optional<FormCityAnswer>(cities_.value(fieldKey)) : std::nullopt;
  auto alive = lifetime_.token();
  const std::optional<FormCitySelection> picked =
      co_await FormCityPickerSheet::show(this, container_, current, title);
  if (!alive || !picked) co_return;
  if (picked->answer)
    cities_.insert(fieldKey, *picked->answer);
  else
    cities_.remove(fieldKey);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

}  // namespace halvoren
