// DaDataAddressSuggestions: the card of address suggestions that stands under a form's address field: one
// row per suggestion (a pin, the address in up to two lines and, when known, the postal code and region),
// at most 208 high and scrolling inside when the rows need more. A tap on a row hands its suggestion to the
// form, which fills the field and calls the controller's dismiss().
//
//   auto* list = new DaDataAddressSuggestions(this);
//   list->setOnSelect([this](const api::DaDataAddressSuggestion& s) { choose(s); });
//   list->setSuggestions(state.addresses);
//
// Keys: each row "dadata-address-suggestion-" + its fiasId, or its value without one. UI thread only.
#pragma once

#include "halvoren_api/model/address_suggestions_models.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class DaDataAddressSuggestions : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxHeight = 208;

  explicit DaDataAddressSuggestions(QWidget* parent = nullptr);

  void setSuggestions(QList<api::DaDataAddressSuggestion> suggestions);
  void setOnSelect(std::function<void(const api::DaDataAddressSuggestion&)> onSelect) {
    onSelect_ = std::move(onSelect);
  }
  const QList<api::DaDataAddressSuggestion>& suggestions() const { return suggestions_; }

  // The line under the address: the postal code and the region, each when given and not blank, joined by
  // " · "; none without either.
  static std::optional<QString> subtitleOf(const api::DaDataAddressSuggestion& suggestion);
  static QString keyOf(const api::DaDataAddressSuggestion& suggestion);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Row;
  void rebuild();
  int rowsHeight(int width) const;

  QList<api::DaDataAddressSuggestion> suggestions_;
  std::function<void(const api::DaDataAddressSuggestion&)> onSelect_;
  QScrollArea* scroll_;
  QWidget* column_;
  QVBoxLayout* rows_;
};

}  // namespace halvoren
