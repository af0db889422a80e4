// PublicFormFillScreen: "/c/:slug/forms/:formId", a form published on an organization's public page, opened by
// anybody. It reads the public view of the form and leads the visitor through its stages, the first that
// applies winning: a load failure; a spinner; the registration gate while registration is not open (for
// everybody, members included); the sign-in introduction for a signed-out visitor (who comes back here after
// signing in); the membership check; the consent step that joins the organization as a guest; the member
// flow that fills and sends the form; and, once sent, the success view.
//
//   auto* screen = new PublicFormFillScreen(container, u"grace"_s, 7);
//
// A form the public view does not know (not public) skips the gate and is decided by membership alone: a
// member fills it, anyone else is told it is for members only. Every way of leaving while the member flow
// holds typed answers (the top bar's back, Escape, the mouse's back button, a pop of its page) asks first
// (FormLeaveGuard). Keys: "public-form-loading",
// "public-form-error" (+ "-retry", "-to-showcase"), "public-form-state-title", "public-form-seats-low",
// "public-form-auth-cta", "public-form-membership-error", "public-form-members-only". UI thread only; the
// container outlives the screen.
#pragma once

#include "app/features/forms/domain/public_form.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class FormLeaveGuard;
class HalvorenAppBar;

class PublicFormFillScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Stage {
    loadError,
    loading,
    gate,
    authIntro,
    membershipError,
    membersOnly,
    consent,
    member,
    success,
  };

  PublicFormFillScreen(foundation::ProviderContainer& container, QString slug, qint64 formId,
                       QWidget* parent = nullptr);

  const QString& slug() const { return slug_; }
  qint64 formId() const { return formId_; }
  std::optional<Stage> stage() const { return shownStage_; }
  bool submitted() const { return submitted_; }
  // Whether the member flow shows answers the member typed, which leaving would throw away.
  bool hasTypedAnswers() const;
  // The veto of the screen's page on the main router (true keeps the page while the question is asked).
  std::function<bool()> popVeto();

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void scheduleRender();
  void render();
  void showStage(Stage stage, const std::optional<PublicFormView>& view, std::optional<qint64> membership);
  QWidget* buildRefusal(Stage stage);
  QWidget* buildFlow(Stage stage, const std::optional<PublicFormView>& view,
                     std::optional<qint64> membership);
  QWidget* buildGate(const PublicFormView& view);
  QWidget* buildAuthIntro(const std::optional<PublicFormView>& view);
  QWidget* buildLoadError(std::exception_ptr error);
  void signIn();
  void back();
  void goToShowcase();

  foundation::ConsumerScope scope_;
  QString slug_;
  qint64 formId_;
  bool submitted_ = false;
  bool renderQueued_ = false;
  std::optional<Stage> shownStage_;
  std::optional<PublicFormView> shownView_;
  std::optional<qint64> shownMembership_;
  std::exception_ptr shownError_;
  HalvorenAppBar* bar_ = nullptr;
  AuthTopBar* topBar_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  FormLeaveGuard* guard_ = nullptr;
};

}  // namespace halvoren
