// SearchChromeBoundsReporter: reports where an open search chrome sits (its rectangle in global
// coordinates) to searchChromeBoundsProvider after each layout change, so the results panel is laid out
// above whichever chrome is open — the overlay field or the home shell's bottom field.
//
//   new SearchChromeBoundsReporter(container, chromeWidget, u"home-search"_s);   // owned by the chrome
//
// Measures after the frame, and only a laid-out chrome (width and height above 0). UI thread only; the
// container must outlive the reporter.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class SearchChromeBoundsReporter : public QObject {
  Q_OBJECT

 public:
  SearchChromeBoundsReporter(foundation::ProviderContainer& container, QWidget* chrome, const QString& key);

  // Measures now (tests; normally scheduled after each layout change).
  void measure();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule();

  foundation::ProviderContainer& container_;
  QPointer<QWidget> chrome_;
  QPointer<QWidget> window_;
  bool scheduled_ = false;
};

}  // namespace halvoren
