#include "app/features/forms/presentation/fields/form_city_picker_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fields/form_field_glyphs.h"
#include "app/features/forms/presentation/fields/form_glyph.h"
#include "app/l10n/forms_fields_strings.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kCityDebounce = std::chrono::milliseconds(300);
constexpr int kCityMinQuery = 3;

// The title of a suggestion: its value and, when there is any, the parts the value does not show.
QWidget* cityTitle(const QString& value, const QString& details) {
  auto* box = new QWidget;
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* title =
      new KitLabel(value, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  title->setMaxLines(2);
  column->addWidget(title);
  if (!details.isEmpty()) {
    auto* second = new KitLabel(details, TextStyles::footnote,
                                [](const QWidget* w) { return kitColors(w).labelSecondary; });
    second->setMaxLines(2);
    second->setObjectName(u"form-city-option-details"_s);
    column->addWidget(second);
  }
  return box;
}

KitLabel* cityHint(const QString& text) {
  auto* hint =
      new KitLabel(text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  hint->setMaxLines(3);
  return hint;
}

}  // namespace

FormCityPickerSheet::FormCityPickerSheet(foundation::ProviderContainer& container,
                                         std::optional<FormCityAnswer> initial, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      initial_(std::move(initial)),
      controller_(initial_ ? initial_->value : QString()),
      focusNode_(std::make_unique<FocusNode>()),
      clock_(container.read(foundation::clockProvider)),
      suggestions_(foundation::AsyncValue<QList<FormCityAnswer>>::data({})) {
  setObjectName(u"form-city-sheet"_s);
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 16);
  column->setSpacing(12);
  search_ = new HalvorenSearchField(&controller_, this);
  auto* search = search_;
  search->setObjectName(u"form-city-search"_s);
  search->setFocusNode(focusNode_.get());
  search->setHint(s.formFieldsCitySearchHint());
  search->setAutofocus(true);
  column->addWidget(search);

  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  list_ = new QWidget;
  list_->setAutoFillBackground(false);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(10);
  setScrollPageWidget(scroll, list_);
  column->addWidget(scroll, 1);

  // An initial value of three or more letters is looked up at once.
  query_ = controller_.text().trimmed();
  connect(&controller_, &TextEditingController::changed, this, [this] { onQueryChanged(); });
  followQuery();
  render();
}

FormCityPickerSheet::~FormCityPickerSheet() {
  debounce_.cancel();
  suggestionsSubscription_ = {};
}

QCoro::Task<std::optional<FormCitySelection>> FormCityPickerSheet::show(
    QWidget* context, foundation::ProviderContainer& container, std::optional<FormCityAnswer> initial,
    QString title) {
  if (!context) co_return std::nullopt;
  foundation::ProviderContainer* shared = &container;
  SheetContentBuilder content = [shared, initial](QWidget* sheet) -> QWidget* {
    return new FormCityPickerSheet(*shared, initial, sheet);
  };
  co_return co_await showHalvorenSheet<FormCitySelection>(context, content, std::move(title), kHeightFactor);
}

void FormCityPickerSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Built before the sheet joins its window: the window's language arrives with it.
  if (event->type() != QEvent::LocaleChange) return;
  search_->setHint(FormsFieldsStrings::of(this).formFieldsCitySearchHint());
  render();
}

void FormCityPickerSheet::onQueryChanged() {
  debounce_.cancel();
  QPointer<FormCityPickerSheet> self(this);
  debounce_ = clock_->singleShot(kCityDebounce, [self] {
    if (self) self->settle();
  });
  // The rows that follow the typed text do not wait for the settle.
  render();
}

void FormCityPickerSheet::settle() {
  query_ = controller_.text().trimmed();
  followQuery();
  render();
}

void FormCityPickerSheet::followQuery() {
  if (query_.size() < kCityMinQuery) {
    suggestionsSubscription_ = {};
    followed_.clear();
    suggestions_ = foundation::AsyncValue<QList<FormCityAnswer>>::data({});
    return;
  }
  if (followed_ == query_) return;
  followed_ = query_;
  QPointer<FormCityPickerSheet> self(this);
  const QString asked = query_;
  // Only the member of the current query is followed; an earlier lookup that completes later is not shown.
  suggestionsSubscription_ = scope_.container().listen(
      citySuggestionsProvider(asked),
      [self, asked](const std::optional<foundation::AsyncValue<QList<FormCityAnswer>>>&,
                    const foundation::AsyncValue<QList<FormCityAnswer>>& next) {
        if (!self || self->followed_ != asked) return;
        self->suggestions_ = next;
        self->render();
      },
      /*fireImmediately=*/true);
}

void FormCityPickerSheet::render() {
  if (!listLayout_) return;
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  const QString typed = controller_.text().trimmed();
  const bool loading = suggestions_.isLoading() && !suggestions_.hasValue();
  QList<QWidget*> rows;
  QPointer<FormCityPickerSheet> self(this);
  if (!loading && !suggestions_.hasError() && suggestions_.hasValue()) {
    for (const FormCityAnswer& answer : *suggestions_.value()) {
      auto* row = new HalvorenFormRow;
      row->setTitleWidget(cityTitle(answer.value, answer.details()));
      row->setObjectName(u"form-city-option-"_s + answer.fiasId.value_or(answer.value));
      row->setOnTap([self, answer] {
        if (self) self->close(FormCitySelection{answer});
      });
      rows << row;
    }
  }
  if (!typed.isEmpty()) {
    auto* row = new HalvorenFormRow(s.formFieldsCityKeepTyped(typed));
    row->setObjectName(u"form-city-keep-typed"_s);
    row->setLeading(new FormGlyph(FormFieldGlyphs::pencil, 20,
                                  [](const QWidget* w) { return kitColors(w).labelSecondary; }));
    row->setOnTap([self, typed] {
      if (!self) return;
      FormCityAnswer answer;
      answer.value = typed;
      self->close(FormCitySelection{answer});
    });
    rows << row;
  }
  if (initial_) {
    auto* row = new HalvorenFormRow(s.formFieldsCityClear());
    row->setObjectName(u"form-city-clear"_s);
    row->setLeading(
        new FormGlyph(Icons::x, 20, [](const QWidget* w) { return kitColors(w).labelSecondary; }));
    row->setOnTap([self] {
      if (self) self->close(FormCitySelection{std::nullopt});
    });
    rows << row;
  }
  if (!rows.isEmpty()) {
    auto* card = new HalvorenFormCard(rows, list_);
    card->setOnSheet(true);
    card->setObjectName(u"form-city-rows"_s);
    listLayout_->addWidget(card);
  }
  if (loading) {
    auto* hint = cityHint(s.formFieldsCitySearching());
    hint->setObjectName(u"form-city-searching"_s);
    listLayout_->addWidget(hint);
  } else if (typed.size() < kCityMinQuery) {
    auto* hint = cityHint(s.formFieldsCityTypeThree());
    hint->setObjectName(u"form-city-type-more"_s);
    listLayout_->addWidget(hint);
  }
  listLayout_->addStretch(1);
}

void FormCityPickerSheet::close(FormCitySelection selection) {
  debounce_.cancel();
  closeHalvorenSheet(this, std::move(selection));
}

}  // namespace halvoren
