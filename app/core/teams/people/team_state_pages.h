// The state pages of the team screens: a centred progress indicator, and a failure title above "Retry",
// compact (under a picker, 16 px at the sides) or as a page of its own (24 px around, centred in the height).
//
//   stack->addWidget(teamCentred(teamSpinner(u"ministry-members-loading"_s, 28, 2.5, this), stack));
//   stack->addWidget(teamFailurePage({.keyPrefix = u"group-members"_s, .title = t, .retry = r}, retry, stack));
//
// The failure carries the key prefix + "-error", its button prefix + "-retry". UI thread only; the widgets
// belong to `parent`.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class Spinner;

struct TeamFailureTexts {
  QString keyPrefix;
  QString title;
  QString retry;
};

// `content` in the middle of a new page of `parent`.
QWidget* teamCentred(QWidget* content, QWidget* parent);
// An accent spinner of `size` px named `key`.
Spinner* teamSpinner(const QString& key, int size, double stroke, QWidget* parent);
// The title and "Retry" close together.
QWidget* teamCompactFailure(const TeamFailureTexts& texts, std::function<void()> retry, QWidget* parent);
// The title and "Retry" as a whole page.
QWidget* teamFailurePage(const TeamFailureTexts& texts, std::function<void()> retry, QWidget* parent);

}  // namespace halvoren
