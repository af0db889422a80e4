#include "app/features/questions/presentation/ask/ask_question_rules.h"

#include "app/l10n/questions_strings.h"

#include <algorithm>

namespace halvoren {

namespace {

bool listsTopic(const QList<ShowcaseQuestionTopic>& topics, qint64 id) {
  return std::any_of(topics.begin(), topics.end(),
                     [id](const ShowcaseQuestionTopic& t) { return t.id == id; });
}

}  // namespace

bool askTopicPickerShown(std::optional<qint64> routeTopic, const QList<ShowcaseQuestionTopic>& topics) {
  return !routeTopic && topics.size() >= 2;
}

std::optional<qint64> askEffectiveTopic(std::optional<qint64> routeTopic,
                                        const QList<ShowcaseQuestionTopic>& topics,
                                        std::optional<qint64> selected) {
  if (routeTopic) return routeTopic;
  if (topics.size() == 1) return topics.first().id;
  if (selected && listsTopic(topics, *selected)) return selected;
  return std::nullopt;
}

bool askConsentsComplete(bool isMember, const std::optional<QList<JoinDocument>>& documents,
                         const QSet<QString>& accepted) {
  if (isMember) return true;
  if (!documents) return false;
  return std::all_of(documents->begin(), documents->end(),
                     [&](const JoinDocument& d) { return !d.required || accepted.contains(d.kind); });
}

QList<ConsentChoice> askConsentsToSend(bool isMember, const QList<JoinDocument>& documents,
                                       const QSet<QString>& accepted) {
  QList<ConsentChoice> out;
  if (isMember) return out;
  for (const JoinDocument& d : documents)
    if (accepted.contains(d.kind)) out.append(consentChoiceOf(d));
  return out;
}

bool askMessageTooLong(const QString& message) { return message.size() > kAskQuestionMaxLength; }

bool askCanSubmit(const AskSubmitInputs& in) {
  if (in.sending || !in.consentsComplete) return false;
  if (in.pickerShown && !in.topic) return false;
  return in.message.trimmed().size() >= kAskQuestionMinLength && !askMessageTooLong(in.message);
}

AskRefusal askRefusalFor(AskQuestionErrorReason reason, const std::optional<QString>& message,
                         const QuestionsStrings& s, const std::optional<QString>& otherwise) {
  using R = AskQuestionErrorReason;
  switch (reason) {
    case R::notPublic:
      return {.leaveForChurch = true};
    case R::notEnabled:
      return {.text = s.questionsAskNotEnabled()};
    case R::topicRequired:
      return {.text = s.questionsAskTopicRequired(), .reloadShowcase = true};
    case R::topicNotFound:
      return {.text = s.questionsAskTopicNotFound(), .reloadShowcase = true};
    case R::staleVersion:
      return {.text = s.questionsAskStaleVersion(), .reloadDocuments = true};
    case R::setIncomplete:
      return {.text = s.questionsAskSetIncomplete(), .reloadDocuments = true};
    case R::rateLimitedWorkspace:
      return {.text = s.questionsAskRateLimitedWorkspace()};
    case R::rateLimitedCaller:
      return {.text = s.questionsAskRateLimitedCaller()};
    case R::rateLimitedIp:
    case R::rateLimited:
      return {.text = s.questionsAskRateLimited()};
    case R::unauthorized:
      return {.text = s.questionsAskUnauthorized(), .showSignIn = true};
    case R::notFound:
    case R::forbidden:
    case R::unknown:
      break;
  }
  return {.text = message && !message->isEmpty() ? *message : otherwise.value_or(s.questionsAskSendFailed())};
}

}  // namespace halvoren
