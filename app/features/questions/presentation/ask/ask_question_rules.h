// The rules of the ask form, apart from its widgets: which topic a question goes to, whether the topic
// picker shows, whether a non-member's consents are complete, whether the form can be sent, and how each
// refusal of the server is answered.
//
//   const std::optional<qint64> topic = askEffectiveTopic(routeTopic, topics, selected);
//   if (askCanSubmit({.sending = false, .consentsComplete = true, .pickerShown = false, .topic = topic,
//                     .message = text})) …
//   AskRefusal r = askRefusalFor(e.reason(), e.message(), QuestionsStrings::of(this));
//
// Pure functions; any thread.
#pragma once

#include "app/features/church/domain/church_showcase.h"
#include "app/features/membership/domain/join_document.h"
#include "app/features/questions/domain/ask_question_exception.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class QuestionsStrings;

inline constexpr int kAskQuestionMinLength = 10;
inline constexpr int kAskQuestionMaxLength = 2000;

// Shown only when the location names no topic and the church has two or more.
bool askTopicPickerShown(std::optional<qint64> routeTopic, const QList<ShowcaseQuestionTopic>& topics);

// The location's topic (even one the church no longer lists), else the church's only topic, else the chosen
// one while the church still lists it.
std::optional<qint64> askEffectiveTopic(std::optional<qint64> routeTopic,
                                        const QList<ShowcaseQuestionTopic>& topics,
                                        std::optional<qint64> selected);

// A member gives no consents. For a non-member the documents must have loaded (`documents` set) and every
// required kind be accepted.
bool askConsentsComplete(bool isMember, const std::optional<QList<JoinDocument>>& documents,
                         const QSet<QString>& accepted);

// What a non-member sends: every loaded document whose kind was accepted, required or not, in list order.
QList<ConsentChoice> askConsentsToSend(bool isMember, const QList<JoinDocument>& documents,
                                       const QSet<QString>& accepted);

struct AskSubmitInputs {
  bool sending = false;
  bool consentsComplete = false;
  bool pickerShown = false;
  std::optional<qint64> topic;
  QString message;  // as typed
};

// Lengths in UTF-16 code units: at least 10 once trimmed, at most 2000 as typed.
bool askCanSubmit(const AskSubmitInputs& in);
bool askMessageTooLong(const QString& message);

struct AskRefusal {
  std::optional<QString> text;  // for the error banner
  bool leaveForChurch = false;
  bool reloadShowcase = false;
  bool reloadDocuments = false;  // and the membership; the ticks are cleared
  bool showSignIn = false;
  bool operator==(const AskRefusal&) const = default;
};

// A refusal of no known reason shows the server's message, else `otherwise` (the screen passes the connection
// text when no reply came), else "could not send".
AskRefusal askRefusalFor(AskQuestionErrorReason reason, const std::optional<QString>& message,
                         const QuestionsStrings& s, const std::optional<QString>& otherwise = std::nullopt);

}  // namespace halvoren
