// AppSearchFieldChrome: the app-wide search field docked at the bottom of the window — the scope bar above
// the search field with its Cancel pill — shown by the overlay host while the field belongs to `host`.
//
//   auto* chrome = new AppSearchFieldChrome(container, overlayLayer);
//
// The field and the search state stay in step both ways: typing sets the query, a query set elsewhere (a
// recent search) is written into the field. Cancel or Escape closes it: the field and the search are cleared
// and the field is released. Keys: "app-search-field-chrome" plus those of HomeSearchBar. UI thread only; the
// container must outlive the chrome.
#pragma once

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class HomeSearchBar;

class AppSearchFieldChrome : public QWidget {
  Q_OBJECT

 public:
  explicit AppSearchFieldChrome(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~AppSearchFieldChrome() override;

  void close();
  HomeSearchBar* bar() const { return bar_; }
  TextEditingController& text() { return text_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  foundation::ConsumerScope scope_;
  TextEditingController text_;
  FocusNode focus_;
  HomeSearchBar* bar_ = nullptr;
  bool writingFromState_ = false;
};

}  // namespace halvoren
