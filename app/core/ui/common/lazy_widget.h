// LazyWidget: the widget of a state a screen may never enter (its error page, its loading ring, a section
// shown only while searching), made the first time it is asked for instead of with the screen, so that the
// screen's first frame builds only what it paints. The builder makes the widget in its place: with its
// parent, added to its stack or inserted in its layout. Once made, the widget stands among its parent's
// children where the layout puts it (the order a screen reader reads them in), and its Tab stops come after
// the controls that come before it in the widget tree, as if it had been made with the screen.
//
//   LazyWidget<QWidget> error_{[this] { return buildErrorPage(); }};   // the builder adds it to stack_
//   stack_->setCurrentWidget(error_.get());                             // made here, the first time
//   topUpRow_.setVisible(view_.showTopUpRow);                           // false: nothing is made
//   if (QWidget* page = error_.built()) page->update();                 // null until made
//
// The parent owns the widget; once it is deleted, get() makes it again. UI thread only.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class LazyWidgetBase {
 public:
  bool isBuilt() const { return !widget_.isNull(); }
  // Shows the widget, making it first; hides it only if it was made.
  void setVisible(bool visible);

 protected:
  explicit LazyWidgetBase(std::function<QWidget*()> build) : build_(std::move(build)) {}
  QWidget* ensure();
  QWidget* builtWidget() const { return widget_.data(); }

 private:
  std::function<QWidget*()> build_;
  QPointer<QWidget> widget_;
};

template <typename W>
class LazyWidget : public LazyWidgetBase {
 public:
  explicit LazyWidget(std::function<W*()> build) : LazyWidgetBase(std::move(build)) {}

  W* get() { return static_cast<W*>(ensure()); }
  W* built() const { return static_cast<W*>(builtWidget()); }
};

}  // namespace halvoren
