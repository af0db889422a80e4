// showCountryPickerSheet: the searchable list of the supported countries in the user's language, in a bottom
// sheet 0.9 of the window high. It completes with the chosen country, or nothing when the sheet was closed
// without a choice (close button, Escape, a tap outside).
//
//   std::optional<Country> picked = co_await showCountryPickerSheet(this, country_);
//   if (!alive) co_return;
//   if (picked) { country_ = *picked; phoneField_->setCountry(*picked); }
//
// CountryPickerContent is the sheet's body (search field, rows or the empty notice); the search text lives in
// it and is lost when the sheet closes. Keys: "country-picker", "country-picker-row-" + ISO code,
// "country-picker-clear", "country-picker-empty"; the search editor is searchInput()->editor().
// UI thread only; the awaiting coroutine checks its own lifetime after the co_await.
#pragma once

#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class KitTextInput;

QCoro::Task<std::optional<Country>> showCountryPickerSheet(QWidget* context, std::optional<Country> current);

class CountryPickerContent : public QWidget {
  Q_OBJECT

 public:
  // `onPicked` receives the tapped country.
  CountryPickerContent(std::optional<Country> current, std::function<void(const Country&)> onPicked,
                       QWidget* parent = nullptr);

  void setOnPicked(std::function<void(const Country&)> onPicked) { onPicked_ = std::move(onPicked); }

  KitTextInput* searchInput() const { return input_; }
  TextEditingController& query() { return query_; }
  // The ISO codes of the rows shown, in order.
  QStringList shownIsoCodes() const { return shown_; }

 private:
  void rebuildList();

  std::optional<Country> current_;
  std::function<void(const Country&)> onPicked_;
  TextEditingController query_;
  KitTextInput* input_;
  QWidget* list_;
  QVBoxLayout* listLayout_;
  QStringList shown_;
};

}  // namespace halvoren
