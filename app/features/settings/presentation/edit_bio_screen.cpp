#include "app/features/settings/presentation/edit_bio_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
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

const QString kEditBioArea = u"[EditBio]"_s;
constexpr int kEditBioFormWidth = 480;
constexpr int kEditBioMaxLength = 500;

}  // namespace

EditBioScreen::EditBioScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"edit-bio-screen"_s);
  QPointer<EditBioScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(SettingsProfileStrings::of(this).settingsProfileAbout());
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(self->back(), kEditBioArea);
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

EditBioScreen::~EditBioScreen() { lifetime_.end(); }

void EditBioScreen::showProfileState() {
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

void EditBioScreen::buildForm(const api::UserProfileResponse& profile) {
  formBuilt_ = true;
  delete body_;
  body_ = nullptr;
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditBioScreen> self(this);
  bio_.setText(profile.bio.value_or(QString()));
  done_ = new AuthTopBarCheckButton(s.settingsProfileDone());
  done_->setObjectName(u"edit-bio-done"_s);
  topBar_->setTrailing(done_);

  ScrollPage page =
      makeScrollPage(this, {.maxWidth = kEditBioFormWidth, .margins = {16, 12, 16, 24}, .spacing = 8});
  auto* field = new HalvorenTextField(s.settingsProfileAbout(), &bio_, page.column);
  field->setObjectName(u"edit-bio-field"_s);
  field->setMaxLength(kEditBioMaxLength);
  field->setMaxLines(1);
  field->setOnChanged([self](const QString& text) {
    if (self) self->scope_.read(editProfileControllerProvider.notifier())->onBioChanged(text);
  });
  field->setOnSubmitted([self](const QString&) {
    if (self) foundation::spawn(self->submit(), kEditBioArea);
  });
  page.layout->addWidget(field);
  auto* hint = new KitLabel(
      s.settingsProfileAboutHint(), TextStyles::footnote,
      [](const QWidget* w) { return colors(w).textSecondary; }, page.column);
  hint->setMaxLines(0);
  hint->setContentsMargins(16, 0, 16, 0);
  page.layout->addWidget(hint);
  errorSlot_ = new QWidget(page.column);
  new QVBoxLayout(errorSlot_);
  errorSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  page.layout->addWidget(errorSlot_);
  page.layout->addStretch(1);
  layout_->addWidget(page.area, 1);

  scope_.watch(editProfileControllerProvider, [self](const EditProfileState& state) {
    if (!self) return;
    self->state_ = state;
    self->render();
  });
  state_ = scope_.read(editProfileControllerProvider.notifier())->state();
  render();
}

void EditBioScreen::render() {
  if (!formBuilt_) return;
  QPointer<EditBioScreen> self(this);
  while (QLayoutItem* item = errorSlot_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (state_.inlineError) {
    auto* line = new FeedbackInline(FeedbackKind::error, *state_.inlineError, errorSlot_);
    line->setObjectName(u"edit-bio-error"_s);
    errorSlot_->layout()->addWidget(line);
  }
  done_->setOnTap(state_.canSave() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kEditBioArea);
  })
                                   : std::function<void()>());
}

QCoro::Task<> EditBioScreen::submit() {
  if (!state_.canSave()) co_return;
  auto alive = lifetime_.token();
  auto controller = scope_.read(editProfileControllerProvider.notifier());
  EditProfileMessages messages = editProfileMessages(this);
  const EditProfileSubmitOutcome outcome = co_await controller->submit(std::move(messages));
  if (!alive) co_return;
  if (outcome == EditProfileSubmitOutcome::success || outcome == EditProfileSubmitOutcome::noChange)
    co_await BackNavigation::popOrHome(scope_.container(), this);
}

QCoro::Task<> EditBioScreen::back() {
  auto alive = lifetime_.token();
  if (formBuilt_ && state_.isDirty()) {
    const bool discard = co_await askDiscardProfileChanges(this);
    if (!alive || !discard) co_return;
  }
  co_await BackNavigation::popOrHome(scope_.container(), this);
}

}  // namespace halvoren
