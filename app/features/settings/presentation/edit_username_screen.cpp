#include "app/features/settings/presentation/edit_username_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/profile_fields/username_availability_link.h"
#include "app/core/ui/profile_fields/username_input_filter.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/presentation/profile_screen_parts.h"
#include "app/l10n/settings_profile_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kEditUsernameArea = u"[EditUsername]"_s;
constexpr int kEditUsernameFormWidth = 480;

}  // namespace

EditUsernameScreen::EditUsernameScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"edit-username-screen"_s);
  QPointer<EditUsernameScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(SettingsProfileStrings::of(this).settingsUsernameTitle());
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kEditUsernameArea);
  });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(bar);
  scope_.watch(currentUserProfileProvider, [self](const auto&) {
    if (self) self->showProfileState();
  });
  showProfileState();
}

EditUsernameScreen::~EditUsernameScreen() { lifetime_.end(); }

void EditUsernameScreen::showProfileState() {
  if (formBuilt_) return;
  const foundation::AsyncValue<api::UserProfileResponse> value = scope_.read(currentUserProfileProvider);
  if (const auto* profile = value.valueOrNull()) {
    buildForm(*profile);
    return;
  }
  delete body_;
  body_ = makeProfilePendingPage(value, this);
  layout_->addWidget(body_, 1);
}

void EditUsernameScreen::buildForm(const api::UserProfileResponse& profile) {
  formBuilt_ = true;
  delete body_;
  body_ = nullptr;
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditUsernameScreen> self(this);
  username_.setText(profile.username);
  done_ = new AuthTopBarCheckButton(s.settingsProfileDone());
  done_->setObjectName(u"edit-username-done"_s);
  topBar_->setTrailing(done_);

  ScrollPage page =
      makeScrollPage(this, {.maxWidth = kEditUsernameFormWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  auto* intro = new KitLabel(
      s.settingsUsernameIntro(), TextStyles::callout,
      [](const QWidget* w) { return colors(w).textSecondary; }, page.column);
  intro->setMaxLines(0);
  page.layout->addWidget(intro);
  field_ = new HalvorenTextField(s.settingsUsernameTitle(), &username_, page.column);
  field_->setObjectName(u"edit-username-field"_s);
  field_->setKeyboardType(KeyboardKind::text);
  field_->setTextCapitalization(TextCapitalization::none);
  field_->setPrefixText(u"@"_s);
  field_->setInputFormatters({usernameInputFilter});
  field_->setMaxLength(kUsernameMaxLength);
  field_->setMaxLines(1);
  field_->setEnableSuggestions(false);
  field_->setAutocorrect(false);
  field_->setOnChanged([self](const QString& text) {
    if (self) self->scope_.read(editUsernameControllerProvider.notifier())->onUsernameChanged(text);
  });
  field_->setOnSubmitted([self](const QString&) {
    if (self) foundation::spawn(self->submit(), kEditUsernameArea);
  });
  page.layout->addWidget(field_);
  hint_ = new UsernameAvailabilityLink(page.column);
  hint_->setObjectName(u"edit-username-hint"_s);
  page.layout->addWidget(hint_);
  errorSlot_ = new QWidget(page.column);
  new QVBoxLayout(errorSlot_);
  errorSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  page.layout->addWidget(errorSlot_);
  page.layout->addStretch(1);
  layout_->addWidget(page.area, 1);

  scope_.watch(editUsernameControllerProvider, [self](const EditUsernameState& state) {
    if (!self) return;
    self->state_ = state;
    self->render();
  });
  state_ = scope_.read(editUsernameControllerProvider.notifier())->state();
  render();
}

void EditUsernameScreen::render() {
  if (!formBuilt_) return;
  QPointer<EditUsernameScreen> self(this);
  field_->setStatus(usernameFieldStatus(state_.status));
  hint_->setStatus(state_.status);
  while (QLayoutItem* item = errorSlot_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (state_.inlineError) {
    auto* line = new FeedbackInline(FeedbackKind::error, *state_.inlineError, errorSlot_);
    line->setObjectName(u"edit-username-error"_s);
    errorSlot_->layout()->addWidget(line);
  }
  done_->setOnTap(state_.canSave() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kEditUsernameArea);
  })
                                   : std::function<void()>());
}

QCoro::Task<> EditUsernameScreen::submit() {
  if (!state_.canSave()) co_return;
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  auto alive = lifetime_.token();
  auto controller = scope_.read(editUsernameControllerProvider.notifier());
  EditUsernameMessages messages{.fallback = s.settingsUsernameFailed(),
                                .invalid = s.settingsUsernameInvalid(),
                                .taken = s.settingsUsernameTaken()};
  const EditUsernameSubmitOutcome outcome = co_await controller->submit(std::move(messages));
  if (!alive) co_return;
  if (outcome == EditUsernameSubmitOutcome::success) {
    showAppToast(this, s.settingsUsernameUpdated(), {.kind = FeedbackKind::success});
    co_await BackNavigation::popOrHome(scope_.container(), this);
  } else if (outcome == EditUsernameSubmitOutcome::noChange) {
    co_await BackNavigation::popOrHome(scope_.container(), this);
  }
}

}  // namespace halvoren
