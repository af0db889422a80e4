// PublicFormMemberFlow: the stage of a public form for a member of the organization. It first makes the
// organization's workspace the active one (switching once, with a retry when the switch fails), then loads
// the member fill view of the form and lets the member fill and send it (FormFillBody with the public keys),
// or shows the already-submitted view with a way back to the public page. What the member entered is the
// form's draft as on the member fill screen (FormFillDraftLink): a reload that changes the form keeps the
// answers of the fields it still has, and another screen of the same form goes on from them. A success is handed to the public
// form screen (its success view); a refusal is explained in the banner, and a closed registration makes the
// screen read the public view again.
//
//   auto* flow = new PublicFormMemberFlow(container, {.slug = slug, .formId = 7, .workspaceId = 3,
//                                                     .onStateChanged = reload, .onSubmitted = done});
//
// Keys: "public-form-loading", "public-form-fill-error", "public-form-switch-error",
// "public-form-already-submitted-showcase" and the body's "public-form-blocked-banner",
// "public-form-error-banner", "public-form-submit". UI thread only; the container outlives the flow.
#pragma once

#include "app/features/church/domain/church_showcase.h"
#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/forms_exception.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class FormFillBody;
class FormFillDraftLink;

struct PublicFormMemberFlowArgs {
  QString slug;
  qint64 formId = 0;
  qint64 workspaceId = 0;
  std::optional<PublicFormEventBriefView> eventBrief;
  std::function<void()> onStateChanged;
  std::function<void()> onSubmitted;
};

class PublicFormMemberFlow : public QWidget {
  Q_OBJECT

 public:
  PublicFormMemberFlow(foundation::ProviderContainer& container, PublicFormMemberFlowArgs args,
                       QWidget* parent = nullptr);
  ~PublicFormMemberFlow() override;

  FormFillBody* body() const { return body_; }
  bool switchStarted() const { return switchStarted_; }

 private:
  enum class View { switching, switchFailed, loading, failed, alreadySubmitted, form };

  void scheduleRender();
  void render();
  void showView(View view, const FormFill* fill);
  QWidget* buildStage(View view, const FormFill& fill, const std::optional<QString>& errorText);
  void ensureSwitchStarted();
  void retrySwitch();
  void onSubmitted();
  void onRefused(const FormsException& exception);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  PublicFormMemberFlowArgs args_;
  bool switchStarted_ = false;
  bool showAgain_ = false;
  bool renderQueued_ = false;
  bool watchingFill_ = false;
  std::optional<View> shownView_;
  std::optional<FormFill> shownFill_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  FormFillBody* body_ = nullptr;
  std::unique_ptr<FormFillDraftLink> draftLink_;
};

}  // namespace halvoren
