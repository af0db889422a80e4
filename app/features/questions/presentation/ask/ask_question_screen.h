// AskQuestionScreen: where a user writes a question to the ministers of one church: who it is for (a topic,
// when the church has several and the location names none), the text (10 to 2000 characters), a
// non-member's consents to the church's documents, and "Ask the question". Every refusal is said in words
// and keeps the text; a signed-out user is offered sign-in and comes back to the same text. A sent question
// ends in the success view, which leads to the user's questions.
//
//   auto* screen = new AskQuestionScreen(container, u"grace"_s, /*topicId=*/4);
//
// Keys: "ask-question-topic-title", "ask-question-topic-picker", "ask-question-topic-" + id,
// "ask-question-message-field", "ask-question-consent-load-error", "ask-question-consent-retry",
// "ask-question-consent-checkbox-" + kind, "ask-question-error-banner", "ask-question-sign-in",
// "ask-question-submit", "ask-question-success-title", "ask-question-success-to-list". UI thread only; a
// send that ends after the screen has gone changes nothing.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/church/domain/church_showcase.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenTextField;
class LeaderComposeScaffold;
class PrimaryButton;

class AskQuestionScreen : public QWidget {
  Q_OBJECT

 public:
  AskQuestionScreen(foundation::ProviderContainer& container, QString slug, std::optional<qint64> topicId,
                    QWidget* parent = nullptr);
  ~AskQuestionScreen() override;

  bool canSubmit() const;
  QCoro::Task<> submit();
  std::optional<QString> errorText() const { return error_; }
  bool isSubmitted() const { return submitted_; }
  TextEditingController& message() { return message_; }

 private:
  QList<QWidget*> buildParts();
  void watchSources();
  bool isMember() const;
  bool signedOut() const;
  bool pickerShown() const;
  std::optional<qint64> effectiveTopic() const;
  void render();
  void renderTopics();
  void renderConsents();
  void renderError();
  void showSuccess();
  void back();
  void signIn();
  void openDocument(const QString& renderPath);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  QString slug_;
  std::optional<qint64> topicId_;
  TextEditingController message_;
  QSet<QString> accepted_;
  std::optional<qint64> selectedTopic_;
  std::optional<QString> error_;
  bool showSignIn_ = false;
  bool submitted_ = false;
  bool sending_ = false;
  QList<ShowcaseQuestionTopic> topics_;
  std::optional<QList<JoinDocument>> documents_;
  bool documentsFailed_ = false;
  LeaderComposeScaffold* page_ = nullptr;
  QWidget* topicBox_ = nullptr;
  QVBoxLayout* topicLayout_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  QWidget* consentBox_ = nullptr;
  QVBoxLayout* consentLayout_ = nullptr;
  QWidget* errorBox_ = nullptr;
  QVBoxLayout* errorLayout_ = nullptr;
  PrimaryButton* signIn_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace halvoren
