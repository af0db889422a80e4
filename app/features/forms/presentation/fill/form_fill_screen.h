// FormFillScreen: "/forms/fill/:formId", the member fills in and sends one form of the active workspace. It
// loads the form's fill view and shows the banner, then either the form (FormFillBody) or, when the member has
// already answered it, the already-submitted view with a way to answer again. A refused submission is
// explained in the error banner (or, for a form that is gone, in a toast as the screen closes) and the data it
// made stale is reloaded; a success shows "Submitted" and closes the screen. What the member entered survives
// a language change, a reload and a failed reload (shown in the banner above the kept editor), a reload that
// changes the form (the answers of the fields it still has stay, with a line when others went), and a screen of
// the same form built again (the window crossing the two-pane width moves the form between the forms pane
// and a page of its own): it is the form's draft in PaneItemDrafts until it is sent or thrown away. Every way
// of leaving (the top bar's back, Escape, the mouse's back button, a pop of its page) asks before throwing it
// away (FormLeaveGuard).
//
//   auto* screen = new FormFillScreen(container, {.formId = 12, .onClose = [this] { clear(); }});
//
// Inside the forms pane the close callback clears the pane's selection; elsewhere leaving pops the navigator
// (or goes home). Keys: "form-fill-loading", "form-fill-error" (+ "-retry"), "form-fill-content", the
// "Submitted" toast "form-fill-submitted" and the body's keys. UI thread only; the container outlives the
// screen.
#pragma once

#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/forms_exception.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace halvoren {

class AuthTopBar;
class FormFillDraftLink;
class FormFillBody;
class FormLeaveGuard;
class RebuiltScrollPage;

struct FormFillScreenArgs {
  qint64 formId = 0;
  std::function<void()> onClose;
  // The form's title as the list that opens it shows it: the bar (and a reader told of the page opening
  // beside the list) says it until the form itself is in, rather than the section's name.
  std::optional<QString> title;
};

class FormFillScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 480;

  FormFillScreen(foundation::ProviderContainer& container, FormFillScreenArgs args,
                 QWidget* parent = nullptr);
  ~FormFillScreen() override;

  qint64 formId() const { return args_.formId; }
  FormFillBody* body() const { return body_; }
  bool showsAgain() const { return showAgain_; }
  // Whether the form shows answers the member entered, which leaving would throw away.
  bool hasTypedAnswers() const;
  void leave();
  // Back: asks first when leaving would throw away entered answers.
  QCoro::Task<> leaveAsking();
  // Asks, when there are entered answers, whether to throw them away; true when there is nothing to keep or
  // the member chose to discard (the draft is then over).
  QCoro::Task<bool> confirmLeaving();
  // The veto of the screen's page on the main router (true keeps the page while the question is asked).
  std::function<bool()> popVeto();
  // The member's answers are thrown away: no later screen of the form starts from them.
  void discardDraft();

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Mode { loading, failed, form, alreadySubmitted };

  void render();
  void showCentred(Mode mode);
  void showFill(const FormFill& fill);
  void answerAgain();
  void onSubmitted();
  void onRefused(const FormsException& exception);
  void invalidateConsentDocuments();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  FormFillScreenArgs args_;
  foundation::AsyncValue<FormFill> value_;
  bool showAgain_ = false;
  std::optional<Mode> shownMode_;
  std::optional<FormFill> shownFill_;
  AuthTopBar* topBar_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  RebuiltScrollPage* centred_ = nullptr;
  QScrollArea* contentArea_ = nullptr;
  FormFillBody* body_ = nullptr;
  std::unique_ptr<FormFillDraftLink> draftLink_;
  FormLeaveGuard* guard_ = nullptr;
};

}  // namespace halvoren
