#include "app/features/auth/presentation/profile_setup/profile_setup_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/profile_fields/birth_date_picker_sheet.h"
#include "app/core/ui/profile_fields/username_availability_link.h"
#include "app/core/ui/profile_fields/username_input_filter.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/sheets/photo_action_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/utils/initials.h"
#include "app/core/utils/person_names.h"
#include "app/features/auth/presentation/reset/recovery_date_format.h"
#include "app/features/auth/presentation/shared/sign_in_page.h"
#include "app/l10n/profile_setup_strings.h"
#include "app/l10n/texts_locale.h"
#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kArea = u"[ProfileSetup]"_s;
constexpr TextStyle kTitleStyle{28, QFont::Bold};

bool matchesUsername(const QString& value) {
  static const QRegularExpression pattern(QString::fromLatin1(kUsernameRegex));
  return pattern.match(value).hasMatch();
}

TextEditingValue personNameFilter(const TextEditingValue& previous, const TextEditingValue& next) {
  const TextEditValue formatted = PersonNameInputFormatter::formatEditUpdate(
      TextEditValue{previous.text, previous.cursor, previous.cursor},
      TextEditValue{next.text, next.cursor, next.cursor});
  return TextEditingValue{formatted.text, formatted.selectionEnd};
}

AvatarPickerStatus pickerStatus(AvatarStatus status) {
  switch (status) {
    case AvatarStatus::none:
    case AvatarStatus::cropping:
      return AvatarPickerStatus::empty;
    case AvatarStatus::uploading:
      return AvatarPickerStatus::uploading;
    case AvatarStatus::done:
      return AvatarPickerStatus::picked;
    case AvatarStatus::failed:
      return AvatarPickerStatus::failed;
  }
  return AvatarPickerStatus::empty;
}

QString initialsFor(const ProfileSetupState& state) {
  return halvorenFirstLetter(state.firstName).value_or(QString()) +
         halvorenFirstLetter(state.lastName.value_or(QString())).value_or(QString());
}

}  // namespace

std::optional<ProfileSetupDestination> profileSetupDestination(
    ProfileSetupSubmitOutcome outcome, const ProfileSetupController& controller,
    const RegistrationOutcomeExtraFactory& outcomeExtra) {
  using Outcome = ProfileSetupSubmitOutcome;
  const QString onboarding = u"/onboarding/path?registered=1"_s;
  const auto outcomePage = [&](RegistrationOutcomeKind kind,
                               const QString& fallback) -> std::optional<ProfileSetupDestination> {
    const auto& target = controller.joinTarget();
    if (!target || !outcomeExtra) return ProfileSetupDestination{fallback, {}};
    RegistrationOutcomeRequest request;
    request.kind = kind;
    request.name = target->name;
    request.slug = target->slug;
    request.justRegistered = true;
    if (kind == RegistrationOutcomeKind::joinFailed) request.failureReason = controller.joinFailureReason();
    return ProfileSetupDestination{u"/registration/outcome"_s, outcomeExtra(request)};
  };
  switch (outcome) {
    case Outcome::success:
      return ProfileSetupDestination{onboarding, {}};
    case Outcome::successPendingInvite:
      return ProfileSetupDestination{u"/onboarding/invitations"_s, {}};
    case Outcome::successJoinedChurch:
      return outcomePage(RegistrationOutcomeKind::joined, u"/home"_s);
    case Outcome::successJoinPending:
      return outcomePage(RegistrationOutcomeKind::joinPending, onboarding);
    case Outcome::successJoinFailed:
      return outcomePage(RegistrationOutcomeKind::joinFailed, onboarding);
    case Outcome::phoneInGracePeriod:
      return ProfileSetupDestination{u"/auth/restore"_s, std::any(controller.phoneE164())};
    case Outcome::tokenExpired:
      return ProfileSetupDestination{u"/auth/phone"_s, {}};
    case Outcome::invalidInput:
    case Outcome::usernameRejected:
    case Outcome::failure:
      return std::nullopt;
  }
  return std::nullopt;
}

ProfileSetupScreen::ProfileSetupScreen(foundation::ProviderContainer& container, ProfileSetupArgs args,
                                       QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      key_{args_.registrationToken, args_.phoneE164} {
  setObjectName(u"profile-setup-screen"_s);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  form_ = new QWidget();
  form_->setAutoFillBackground(false);
  formLayout_ = new QVBoxLayout(form_);
  formLayout_->setContentsMargins(0, 0, 0, 0);
  formLayout_->setSpacing(0);
  buildHeader();
  buildFields();
  auto* body = formLayout_;
  inlineErrorSlot_ = new QWidget(form_);
  new QVBoxLayout(inlineErrorSlot_);
  inlineErrorSlot_->layout()->setContentsMargins(0, 0, 0, 12);
  body->addWidget(inlineErrorSlot_);
  networkSlot_ = new QWidget(form_);
  new QVBoxLayout(networkSlot_);
  networkSlot_->layout()->setContentsMargins(0, 0, 0, 12);
  body->addWidget(networkSlot_);

  continue_ = new PrimaryButton(QString(), form_);
  continue_->setObjectName(u"profile-setup-continue"_s);
  body->addWidget(continue_);
  body->addStretch(1);

  scope_.watch(profileSetupControllerProvider(key_), [this](const ProfileSetupState& state) {
    state_ = state;
    render();
  });
  check_ = new AuthTopBarCheckButton(ProfileSetupStrings::of(this).profileSetupContinue());
  check_->setObjectName(u"profile-setup-check"_s);
  SignInPageOptions options;
  options.onBack = [this] { back(); };
  options.trailing = check_;
  options.formMaxWidth = kTabletFormWidth;
  outer->addWidget(new SignInPage(form_, options, this));
  render();
}

// The title, the subtitle and the photo.
void ProfileSetupScreen::buildHeader() {
  auto* body = formLayout_;
  title_ = new KitLabel(
      QString(), kTitleStyle, [](const QWidget* w) { return colors(w).textPrimary; }, form_);
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title_->setMaxLines(2);
  body->addWidget(title_);
  body->addSpacing(8);
  subtitle_ = new KitLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return colors(w).textSecondary; }, form_);
  subtitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  subtitle_->setMaxLines(3);
  body->addWidget(subtitle_);
  body->addSpacing(24);

  avatar_ = new HalvorenAvatarPicker(QString(), form_);
  avatar_->setObjectName(u"profile-setup-avatar"_s);
  body->addWidget(avatar_, 0, Qt::AlignHCenter);
  body->addSpacing(8);
  photo_ = new KitTextButton(form_);
  photo_->setObjectName(u"profile-setup-photo"_s);
  photo_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  body->addWidget(photo_, 0, Qt::AlignHCenter);
  body->addSpacing(16);
}

// The names, the username with its availability, and the birth date.
void ProfileSetupScreen::buildFields() {
  auto* body = formLayout_;
  const auto nameField = [&](const QString& key, TextEditingController* controller) {
    auto* field = new HalvorenTextField(QString(), controller, form_);
    field->setObjectName(key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameFilter});
    field->setMaxLength(kNameMaxLength);
    body->addWidget(field);
    body->addSpacing(12);
    return field;
  };
  firstNameField_ = nameField(u"profile-setup-first-name"_s, &firstName_);
  firstNameField_->setOnChanged([this](const QString& text) { controller()->onFirstNameChanged(text); });
  lastNameField_ = nameField(u"profile-setup-last-name"_s, &lastName_);
  lastNameField_->setOnChanged([this](const QString& text) { controller()->onLastNameChanged(text); });

  usernameField_ = new HalvorenTextField(QString(), &username_, form_);
  usernameField_->setObjectName(u"profile-setup-username"_s);
  usernameField_->setKeyboardType(KeyboardKind::text);
  usernameField_->setTextCapitalization(TextCapitalization::none);
  usernameField_->setPrefixText(u"@"_s);
  usernameField_->setInputFormatters({usernameInputFilter});
  usernameField_->setMaxLength(kUsernameMaxLength);
  usernameField_->setEnableSuggestions(false);
  usernameField_->setAutocorrect(false);
  usernameField_->setOnChanged([this](const QString& text) { controller()->onUsernameChanged(text); });
  usernameField_->setOnSubmitted([this](const QString&) { submit(); });
  body->addWidget(usernameField_);
  body->addSpacing(6);
  usernameHint_ = new UsernameAvailabilityLink(form_);
  body->addWidget(usernameHint_);
  body->addSpacing(16);

  birthDateRow_ = new HalvorenFormRow(QString());
  birthDateRow_->setObjectName(u"profile-setup-birth-date"_s);
  birthDateRow_->setChevron(true);
  birthDateRow_->setOnTap([this] { foundation::spawn(pickBirthDate(), kArea); });
  body->addWidget(new HalvorenFormCard({birthDateRow_}, form_));
  body->addSpacing(16);
}

ProfileSetupScreen::~ProfileSetupScreen() { lifetime_.end(); }

std::shared_ptr<ProfileSetupController> ProfileSetupScreen::controller() const {
  return scope_.read(profileSetupControllerProvider(key_).notifier());
}

bool ProfileSetupScreen::ctaEnabled(const ProfileSetupState& state) {
  return !state.isSubmitting && !state.firstName.trimmed().isEmpty() && state.lastName &&
         !state.lastName->trimmed().isEmpty() && matchesUsername(state.username);
}

void ProfileSetupScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void ProfileSetupScreen::render() {
  const auto& texts = ProfileSetupStrings::of(this);
  title_->setText(texts.profileSetupTitle());
  subtitle_->setText(texts.profileSetupSubtitle());

  const bool photoEnabled = state_.avatarStatus != AvatarStatus::uploading && !state_.isSubmitting;
  avatar_->setInitials(initialsFor(state_));
  avatar_->setImage(state_.pickedAvatarPreview);
  avatar_->setProgress(state_.avatarProgress);
  avatar_->setStatus(pickerStatus(state_.avatarStatus));
  const auto openSheet = [this] { foundation::spawn(openAvatarSheet(), kArea); };
  avatar_->setOnTap(photoEnabled ? std::function<void()>(openSheet) : std::function<void()>());
  photo_->setText(state_.pickedAvatarPreview ? texts.profileSetupChangePhoto()
                                             : texts.profileSetupAddPhoto());
  photo_->setOnTap(photoEnabled ? std::function<void()>(openSheet) : std::function<void()>());

  firstNameField_->setLabel(texts.profileSetupFirstName());
  lastNameField_->setLabel(texts.profileSetupLastName());
  usernameField_->setLabel(texts.profileSetupUsername());
  usernameField_->setStatus(usernameFieldStatus(state_.usernameStatus));
  usernameHint_->setStatus(state_.usernameStatus);
  birthDateRow_->setTitle(texts.profileSetupBirthDate());
  birthDateRow_->setValue(state_.birthDate ? longDate(*state_.birthDate, textsLocaleName(this))
                                           : texts.profileSetupBirthDateNotSet());

  if (shownInlineError_ != state_.inlineError) {
    shownInlineError_ = state_.inlineError;
    delete inlineError_;
    inlineError_ = nullptr;
    if (state_.inlineError) {
      inlineError_ = new FeedbackInline(FeedbackKind::error, *state_.inlineError, inlineErrorSlot_);
      inlineError_->setObjectName(u"profile-setup-inline-error"_s);
      inlineErrorSlot_->layout()->addWidget(inlineError_);
    }
  }
  inlineErrorSlot_->setVisible(inlineError_ != nullptr);

  const bool enabled = ctaEnabled(state_);
  const auto onSubmit = [this] { submit(); };
  if (shownNetworkError_ != state_.networkError || (networkBanner_ == nullptr) != !state_.networkError) {
    shownNetworkError_ = state_.networkError;
    delete networkBanner_;
    networkBanner_ = nullptr;
    if (state_.networkError) {
      QString message = texts.profileSetupNetworkTransport();
      if (*state_.networkError == NetworkErrorReason::tokenExpired)
        message = texts.profileSetupNetworkTokenExpired();
      if (*state_.networkError == NetworkErrorReason::rateLimit)
        message = texts.profileSetupNetworkRateLimit();
      networkBanner_ = new NetworkErrorBanner(message, texts.profileSetupRetry(), networkSlot_);
      networkBanner_->setObjectName(u"profile-setup-network-error"_s);
      networkSlot_->layout()->addWidget(networkBanner_);
    }
  }
  if (auto* banner = static_cast<NetworkErrorBanner*>(networkBanner_)) {
    banner->setOnRetry(enabled ? std::function<void()>(onSubmit) : std::function<void()>());
  }
  networkSlot_->setVisible(networkBanner_ != nullptr);

  continue_->setLabel(texts.profileSetupContinue());
  continue_->setLoading(state_.isSubmitting);
  continue_->setOnPressed(enabled ? std::function<void()>(onSubmit) : std::function<void()>());
  if (check_) check_->setOnTap(enabled ? std::function<void()>(onSubmit) : std::function<void()>());
}

void ProfileSetupScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, u"/auth/phone"_s), u"[SignIn]"_s);
}

void ProfileSetupScreen::submit() {
  if (!ctaEnabled(state_)) return;
  foundation::spawn(runSubmit(), kArea);
}

QCoro::Task<> ProfileSetupScreen::runSubmit() {
  auto alive = lifetime_.token();
  const auto& texts = ProfileSetupStrings::of(this);
  ProfileSetupMessages messages;
  messages.avatarUploadFailed = texts.profileSetupAvatarUploadFailed();
  messages.tooYoung = texts.profileSetupTooYoung();
  messages.firstNameRequired = texts.profileSetupFirstNameRequired();
  messages.lastNameRequired = texts.profileSetupLastNameRequired();
  messages.sessionExpired = texts.profileSetupSessionExpired();
  messages.usernameFormat = texts.profileSetupUsernameFormat();
  messages.usernameRequired = texts.profileSetupUsernameRequired();
  messages.usernameTaken = texts.profileSetupUsernameTaken();
  auto controller = this->controller();
  const ProfileSetupSubmitOutcome outcome = co_await controller->submit(messages);
  if (!alive) co_return;  // e.g. the redirect took a user who joined a church home meanwhile
  const auto destination =
      profileSetupDestination(outcome, *controller, scope_.read(registrationOutcomeExtraProvider));
  if (!destination) co_return;
  scope_.read(appRouterProvider)->replace(destination->location, destination->extra);
}

QCoro::Task<> ProfileSetupScreen::openAvatarSheet() {
  auto alive = lifetime_.token();
  const auto texts = ProfileSetupStrings::of(this);
  const bool hasPreview = state_.pickedAvatarPreview.has_value();
  auto sheet = showPhotoActionSheet(this,
                                    {.title = texts.profileSetupPhotoSheetTitle(),
                                     .choose = texts.profileSetupPhotoChoose(),
                                     .remove = texts.profileSetupPhotoRemove(),
                                     .cancel = texts.profileSetupPhotoCancel()},
                                    u"profile-photo"_s, hasPreview);
  const std::optional<PhotoSheetAction> picked = co_await sheet;
  if (!alive || !picked) co_return;
  auto controller = this->controller();
  if (*picked == PhotoSheetAction::remove) {
    controller->clearAvatar();
  } else {
    co_await controller->pickAvatar();
  }
}

QCoro::Task<> ProfileSetupScreen::pickBirthDate() {
  auto alive = lifetime_.token();
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  const QDate today = scope_.read(foundation::clockProvider)->now().toLocal().date();
  const std::optional<QDate> picked = co_await BirthDatePickerSheet::show(this, today, state_.birthDate);
  if (!alive || !picked) co_return;
  controller()->onBirthDatePicked(*picked);
}

}  // namespace halvoren
