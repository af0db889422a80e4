// EventSheetBody: the scrolling body of an event form sheet: a column of rows 16 px in from the sheet's
// edges that scrolls once it is taller than 80 % of the window. A sheet that follows the form's state fills
// it again on every change; the scroll position stays.
//
//   auto* body = new EventSheetBody(sheet);
//   body->rebuild([&](QVBoxLayout* column) { column->addWidget(row); });
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class EventSheetBody : public QWidget {
  Q_OBJECT

 public:
  explicit EventSheetBody(QWidget* parent = nullptr);

  // Replaces the column's content with what `fill` adds.
  void rebuild(const std::function<void(QVBoxLayout* column)>& fill);
  // Follows a change of height of `changed` in the column (a panel opening frame by frame): the layouts up to
  // the page take it at once, then the body and the sheet resize.
  void contentResized(QWidget* changed = nullptr);
  QWidget* page() const { return page_; }

  QSize sizeHint() const override;

 private:
  QScrollArea* area_ = nullptr;
  QWidget* page_ = nullptr;
};

}  // namespace halvoren
