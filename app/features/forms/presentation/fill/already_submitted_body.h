// AlreadySubmittedBody: what a fill screen shows instead of the form when the member has already answered it:
// a check icon, "You are already registered" (a registration form) or "You have already applied", the form's
// title and when it was sent, and a button to answer again; the public form's member stage adds its own
// control under the button.
//
//   auto* body = new AlreadySubmittedBody({.submission = *fill.mySubmission, .onAnswerAgain = [=] { again(); },
//                                          .kind = fill.kind, .title = fill.title}, parent);
//
// Keys "form-already-submitted", "form-already-submitted-title", "form-submit-again". UI thread only.
#pragma once

#include "app/features/forms/domain/form_submissions.h"

#include "foundation/time/date_time.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct AlreadySubmittedArgs {
  MySubmission submission;
  std::function<void()> onAnswerAgain;
  std::optional<QString> kind;
  QString title;
  QWidget* extra = nullptr;  // taken over by the view
};

// "d MMMM y" of the instant in local time, in the language `localeName`.
QString formatSubmittedAt(const QString& localeName, const foundation::DateTime& instant);

// The second line: the trimmed title when it is not blank and "Sent <date>", joined by " · ".
QString alreadySubmittedLine(const QString& title, const QString& sentText);

class AlreadySubmittedBody : public QWidget {
  Q_OBJECT

 public:
  AlreadySubmittedBody(AlreadySubmittedArgs args, QWidget* parent = nullptr);
};

}  // namespace halvoren
