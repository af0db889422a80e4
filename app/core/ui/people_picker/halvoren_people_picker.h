// HalvorenPeoplePicker: picks several people from a list: a strip of the people already chosen (a tap on a
// chip removes), a search field, and a card of rows with avatar, name, subtitle and a selection mark. It
// holds no selection: the screen passes the chosen people and ids and toggles them in onToggle. It filters by
// name itself, unless the screen asks to hear the query (server-side search) and passes the matching people.
//
//   auto* picker = new HalvorenPeoplePicker(this);
//   picker->setSearchHint(u"Search people"_s);
//   picker->setEmptyText(u"Nobody found"_s);
//   picker->setOnToggle([this](const PickerPerson& p) { toggle(p); });     // then setSelection(…) again
//   picker->setPeople(candidates_);
//   picker->setSelection(chosen_, chosenIds_);
//
// Keys: rows "pick-" + id, chips "selected-chip-" + id, the list "people-picker-scroll" (fill-height mode),
// the empty notice "people-picker-empty". UI thread only; owns its search text and focus.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class HalvorenSearchField;
class KitLabel;
class RebuiltPart;

class HalvorenPeoplePicker : public QWidget {
  Q_OBJECT

 public:
  explicit HalvorenPeoplePicker(QWidget* parent = nullptr);
  ~HalvorenPeoplePicker() override;

  void setPeople(QList<PickerPerson> people);
  void setSelection(QList<PickerPerson> selectedPeople, QSet<qint64> selectedIds);
  void setOnToggle(std::function<void(const PickerPerson&)> onToggle) { onToggle_ = std::move(onToggle); }
  void setSearchHint(const QString& hint);
  void setEmptyText(const QString& emptyText);
  // When given, the screen filters the people itself; called with the raw text after every change.
  void setOnQueryChanged(std::function<void(const QString&)> onQueryChanged);
  // True: fills the available height and scrolls its own list; false: a column inside the screen's scrolling.
  void setFillHeight(bool fillHeight);

  QString query() const { return query_; }
  QList<PickerPerson> listedPeople() const;
  HalvorenSearchField* searchField() const { return search_; }
  TextEditingController* searchController() { return &controller_; }

 private:
  void searchTextChanged();
  void rebuild();
  void rebuildParts(RebuiltPart& rebuilt);
  // The parts of rebuild: the old strip and body taken out (leaving through `rebuilt`), then the body for
  // no one listed, or the listed people's card in the scroll area that fills the height.
  void takeParts(RebuiltPart& rebuilt);
  void showEmptyBody(RebuiltPart& rebuilt);
  void showScrolledBody(QWidget* card, int scrollValue);
  QWidget* buildStrip();
  QWidget* buildCard(const QList<PickerPerson>& listed);
  void toggle(const PickerPerson& person);

  QList<PickerPerson> people_;
  // The names of people_, folded once per list rather than on every keystroke.
  SearchKeyIndex index_;
  QList<PickerPerson> selectedPeople_;
  QSet<qint64> selectedIds_;
  std::function<void(const PickerPerson&)> onToggle_;
  std::function<void(const QString&)> onQueryChanged_;
  QString emptyText_;
  bool fillHeight_ = false;
  QString query_;

  TextEditingController controller_;
  FocusNode focusNode_;
  QVBoxLayout* layout_;
  QWidget* searchHolder_;
  HalvorenSearchField* search_;
  QWidget* strip_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace halvoren
