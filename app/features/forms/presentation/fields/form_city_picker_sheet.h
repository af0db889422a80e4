// FormCityPickerSheet: the sheet of a city field. The member types a place; 300 ms after the last change of
// a text of three or more letters the address directory's suggestions show; a suggestion, the typed text
// as it is ("Keep …"), or "Clear" (only when the field had an answer) closes the sheet with a
// FormCitySelection. Dismissing the sheet gives nothing, which leaves the field as it was.
//
//   std::optional<FormCitySelection> picked =
//       co_await FormCityPickerSheet::show(this, container, current, field.label);
//   if (!alive || !picked) co_return;
//   picked->answer ? store(*picked->answer) : clear();
//
// Keys: "form-city-search", "form-city-option-<fiasId or value>", "form-city-keep-typed", "form-city-clear".
// UI thread only; the container outlives the sheet; a debounce that fires after the sheet closed does nothing.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/forms/domain/form_city_answer.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class FocusNode;
class HalvorenSearchField;

namespace foundation {
class Clock;
}

// What the city sheet hands back: an answer to store, or none to clear the field.
struct FormCitySelection {
  std::optional<FormCityAnswer> answer;
  bool operator==(const FormCitySelection&) const = default;
};

class FormCityPickerSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kHeightFactor = 0.85;

  FormCityPickerSheet(foundation::ProviderContainer& container, std::optional<FormCityAnswer> initial,
                      QWidget* parent = nullptr);
  ~FormCityPickerSheet() override;

  static QCoro::Task<std::optional<FormCitySelection>> show(QWidget* context,
                                                            foundation::ProviderContainer& container,
                                                            std::optional<FormCityAnswer> initial,
                                                            QString title);

  // The settled query: the trimmed text as of the last settle.
  const QString& query() const { return query_; }
  TextEditingController& controller() { return controller_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void onQueryChanged();
  void settle();
  void followQuery();
  void render();
  void close(FormCitySelection selection);

  foundation::ConsumerScope scope_;
  std::optional<FormCityAnswer> initial_;
  TextEditingController controller_;
  std::unique_ptr<FocusNode> focusNode_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer debounce_;
  QString query_;
  QString followed_;
  foundation::Subscription suggestionsSubscription_;
  foundation::AsyncValue<QList<FormCityAnswer>> suggestions_;
  HalvorenSearchField* search_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
};

}  // namespace halvoren
