// RouterErrorScreen: what the router shows for a location that no route matches, a route that could not build
// its screen, or a navigation that ended in too many redirects: a short title, the location, and a button
// back to the home location.
//
//   auto* page = new RouterErrorScreen(RouterPage::Error::notFound, u"/nowhere"_s, [router] {
//   router->go(u"/home"_s); });
//
// Texts follow the window's language (they are set again when the locale changes). UI thread only.
#pragma once

#include "foundation/router/router.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class PrimaryButton;

class RouterErrorScreen : public QWidget {
  Q_OBJECT

 public:
  RouterErrorScreen(foundation::RouterPage::Error error, QString location, std::function<void()> onGoHome,
                    QWidget* parent = nullptr);

  QString title() const;
  QString message() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  foundation::RouterPage::Error error_;
  QString location_;
  KitLabel* title_;
  KitLabel* message_;
  PrimaryButton* goHome_;
};

}  // namespace halvoren
