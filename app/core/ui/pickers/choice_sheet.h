// showChoiceSheet: a sheet of the options of one choice, the current one with the bold accent check at its end;
// a tap, or Return on the option the keyboard is on, closes the sheet with that option's position. The
// options are read as radio buttons, the current one checked, and are one Tab stop: the keyboard starts on
// the current option (else the first), Up and Down walk them, Home and End go to the first and last. As tall
// as its options, up to two thirds of the window, scrolled to the option the keyboard is on.
//
//   const std::optional<int> picked = co_await showChoiceSheet(this, s.meetingDay(),
//       {{u"Monday"_s, u"group-form-day-1"_s, false}, {u"Tuesday"_s, u"group-form-day-2"_s, true}});
//   if (!self || !picked) co_return;            // closed without a choice
//
// choiceSheetRow is one such row on its own. UI thread only; the caller checks its lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenFormRow;

struct ChoiceSheetOption {
  QString label;
  QString key;  // the row's object name
  bool current = false;
};

// A form row with the option's text, read as a radio button, with the check at its end when current.
HalvorenFormRow* choiceSheetRow(const ChoiceSheetOption& option, std::function<void()> onTap,
                                QWidget* parent = nullptr);

// `note`, when given, is a line under the options that says what the choice means.
QCoro::Task<std::optional<int>> showChoiceSheet(QPointer<QWidget> context, QString title,
                                                QList<ChoiceSheetOption> options, QString note = {});

}  // namespace halvoren
