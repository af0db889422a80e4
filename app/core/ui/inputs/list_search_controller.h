// ListSearchController: the state of a list that filters itself in place: whether its search is open and the
// trimmed query. One per list screen, created with the screen and destroyed with it; the search row, the
// active top bar and the back handler all work on it, and the screen rebuilds its list from query() and
// isActive() on every changed().
//
//   ListSearchController search_;                              // a member of the screen
//   search_.setScrollController(list_);                        // the list jumps to its top on activate()
//   connect(&search_, &ListSearchController::changed, this, [this] { refilter(search_.query()); });
//   auto* row = new ListSearchRow(&search_, ChatTabStrings::of(this).chatTabSearchHint(), this);
//
// changed() fires only when something a screen shows changed: edits that only add or remove spaces at either
// end are silent, and cancel() notifies exactly once. UI thread only.
#pragma once

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QtWidgets/QAbstractScrollArea>

namespace halvoren {

class ListSearchController : public QObject {
  Q_OBJECT

 public:
  explicit ListSearchController(QObject* parent = nullptr);
  ~ListSearchController() override;

  TextEditingController& textController() { return textController_; }
  FocusNode& focusNode() { return focusNode_; }
  void setScrollController(QAbstractScrollArea* list) { scrollController_ = list; }
  QAbstractScrollArea* scrollController() const { return scrollController_; }

  bool isActive() const { return isActive_; }
  QString query() const { return query_; }

  // Opens the search: the list jumps to its top. Does nothing while already active.
  void activate();
  // Closes the search: drops the focus and clears text and query. Does nothing while inactive with an empty
  // query.
  void cancel();

 signals:
  void changed();

 private:
  void textChanged();

  TextEditingController textController_;
  FocusNode focusNode_;
  QPointer<QAbstractScrollArea> scrollController_;
  bool isActive_ = false;
  QString query_;
  bool clearing_ = false;
};

}  // namespace halvoren
