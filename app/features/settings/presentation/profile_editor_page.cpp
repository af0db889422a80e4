#include "app/features/settings/presentation/profile_editor_page.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/feedback_inline.h"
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

constexpr int kProfileEditorFormWidth = 480;

}  // namespace

ProfileEditorPage::ProfileEditorPage(foundation::ProviderContainer& container, QString keyPrefix,
                                     QString area, int spacing, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      keyPrefix_(std::move(keyPrefix)),
      area_(std::move(area)),
      spacing_(spacing) {
  setObjectName(keyPrefix_ + u"-screen"_s);
  QPointer<ProfileEditorPage> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(self->back(), self->area_);
  });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(bar);
}

ProfileEditorPage::~ProfileEditorPage() { lifetime_.end(); }

void ProfileEditorPage::start() {
  QPointer<ProfileEditorPage> self(this);
  scope_.watch(currentUserProfileProvider, [self](const auto&) {
    if (self) self->showProfileState();
  });
  showProfileState();
}

QCoro::Task<> ProfileEditorPage::back() { co_await BackNavigation::popOrHome(scope_.container(), this); }

void ProfileEditorPage::showProfileState() {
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

void ProfileEditorPage::buildForm(const api::UserProfileResponse& profile) {
  formBuilt_ = true;
  delete body_;
  body_ = nullptr;
  done_ = new AuthTopBarCheckButton(SettingsProfileStrings::of(this).settingsProfileDone());
  done_->setObjectName(keyPrefix_ + u"-done"_s);
  topBar_->setTrailing(done_);

  ScrollPage page = makeScrollPage(
      this, {.maxWidth = kProfileEditorFormWidth, .margins = {16, 12, 16, 24}, .spacing = spacing_});
  errorSlot_ = new QWidget(page.column);
  new QVBoxLayout(errorSlot_);
  errorSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  buildFields(profile, page.column, page.layout);
  page.layout->addWidget(errorSlot_);
  page.layout->addStretch(1);
  layout_->addWidget(page.area, 1);
}

void ProfileEditorPage::renderFooter(const std::optional<QString>& inlineError, bool canSave) {
  QPointer<ProfileEditorPage> self(this);
  while (QLayoutItem* item = errorSlot_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (inlineError) {
    auto* line = new FeedbackInline(FeedbackKind::error, *inlineError, errorSlot_);
    line->setObjectName(keyPrefix_ + u"-error"_s);
    errorSlot_->layout()->addWidget(line);
  }
  done_->setOnTap(canSave ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), self->area_);
  })
                          : std::function<void()>());
}

}  // namespace halvoren
