#include "app/features/contacts/presentation/shared_contact_screen.h"

#include "app/core/errors/failure_text.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/contact_intro_providers.h"
#include "app/features/contacts/application/shared_contact_consent.h"
#include "app/features/membership/domain/cross_church_consent.h"
#include "app/l10n/contacts_intros_strings.h"
#include "app/l10n/errors_strings.h"
#include "app/splash/auth_layout/scroll_page_auth_switch.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSharedContactArea = u"[SharedContact]"_s;
constexpr int kSharedContactColumnWidth = 460;
// The form card of the sign-in layout on wide windows.
constexpr int kSharedContactWideWidth = 460;
constexpr int kSharedAvatarSize = 96;
constexpr int kSharedAvatarThumb = 240;
constexpr int kPendingGlyphSize = 62;
constexpr int kMessageMaxLength = 2000;

class SharedContactGlyph : public QWidget {
 public:
  SharedContactGlyph(char32_t glyph, int size, QWidget* parent)
      : QWidget(parent), glyph_(glyph), size_(size) {
    setFixedSize(size, size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), glyph_, size_, colors(this).success);
  }

 private:
  char32_t glyph_;
  int size_;
};

KitLabel* sharedCentredText(const QString& value, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(value, style, std::move(color), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

}  // namespace

QString sharedContactErrorText(const ContactIntroException& failure, const QWidget* context) {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(context);
  switch (failure.reason()) {
    case ContactIntroErrorReason::self:
      return s.sharedContactErrorSelf();
    case ContactIntroErrorReason::peerNotFound:
      return s.sharedContactErrorPeerNotFound();
    case ContactIntroErrorReason::staleVersion:
      return s.sharedContactErrorStaleVersion();
    case ContactIntroErrorReason::noWorkspace:
      return s.sharedContactErrorNoWorkspace();
    case ContactIntroErrorReason::rateLimitedTarget:
      return s.sharedContactErrorTargetBusy();
    case ContactIntroErrorReason::rateLimitedPair:
    case ContactIntroErrorReason::rateLimitedCaller:
    case ContactIntroErrorReason::rateLimitedProbe:
    case ContactIntroErrorReason::rateLimitedIp:
    case ContactIntroErrorReason::rateLimited:
      return s.sharedContactErrorRateLimited();
    case ContactIntroErrorReason::unauthorized:
    case ContactIntroErrorReason::unknown:
    case ContactIntroErrorReason::notFound:
    case ContactIntroErrorReason::notPending:
      break;
  }
  return failureText(failure.cause(), failure.serverMessage(),
                     ErrorsStrings::of(context).errorsCheckConnection(), s.sharedContactErrorGeneric());
}

SharedContactScreen::SharedContactScreen(foundation::ProviderContainer& container,
                                         ContactSharedContent content, QWidget* parent)
    : QWidget(parent), container_(container), content_(std::move(content)) {
  setObjectName(u"shared-contact-screen"_s);
  QPointer<SharedContactScreen> self(this);
  const auto back = [self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->container_, self), kSharedContactArea);
  };
  body_ = new RebuiltScrollPage(
      {.maxWidth = kSharedContactColumnWidth, .margins = {16, 16, 16, 16}, .spacing = 12}, this);
  // Wide windows show the body in the sign-in layout's card, which scrolls it; narrow ones under the top bar.
  addScrollPageAuthSwitch(
      this, body_,
      {.onBack = back,
       .formMaxWidth = kSharedContactWideWidth,
       .title = [](QWidget* parent) { return ContactsIntrosStrings::of(parent).introContactFallbackName(); },
       .rebuild =
           [self] {
             if (self) self->rebuild();
           }});
  rebuild();
}

SharedContactScreen::~SharedContactScreen() { lifetime_.end(); }

void SharedContactScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

QString SharedContactScreen::displayName() const {
  const QString name = content_.displayName();
  return name.isEmpty() ? ContactsIntrosStrings::of(this).introContactFallbackName() : name;
}

void SharedContactScreen::setConsentAccepted(bool accepted) {
  if (busy_ || step_ != Step::consent) return;
  accepted_ = accepted;
  update();
}

void SharedContactScreen::rebuild() {
  banner_ = nullptr;
  button_ = nullptr;
  consentView_ = nullptr;
  messageField_ = nullptr;
  const ScrollPage page = body_->begin(step_ != Step::consent);
  switch (step_) {
    case Step::card:
      buildCardStep(page.column, page.layout);
      break;
    case Step::consent:
      buildConsentStep(page.column, page.layout);
      break;
    case Step::pending:
      buildPendingStep(page.column, page.layout);
      break;
  }
  body_->end();
  update();
}

ErrorBannerBox* SharedContactScreen::addBanner(QWidget* column, QVBoxLayout* layout) {
  auto* banner = new ErrorBannerBox(column);
  banner->setObjectName(u"shared-contact-error-banner"_s);
  banner->setVisible(false);
  layout->addWidget(banner);
  return banner;
}

void SharedContactScreen::buildCardStep(QWidget* column, QVBoxLayout* layout) {
  auto* card = new QWidget(column);
  card->setObjectName(u"shared-contact-card"_s);
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(8);
  auto* avatar = new HalvorenAvatar(displayName(), content_.userId, kSharedAvatarSize, card);
  avatar->setAvatarUrl(content_.avatarUrl);
  avatar->setThumbSize(kSharedAvatarThumb);
  inner->addWidget(avatar, 0, Qt::AlignHCenter);
  auto* name = sharedCentredText(
      displayName(), TextStyles::title, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
  name->setObjectName(u"shared-contact-name"_s);
  inner->addWidget(name);
  if (content_.username && !content_.username->isEmpty()) {
    inner->addWidget(sharedCentredText(
        u'@' + *content_.username, TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, card));
  }
  layout->addWidget(card);
  banner_ = addBanner(column, layout);
  button_ = new PrimaryButton(QString(), column);
  button_->setObjectName(u"shared-contact-send"_s);
  layout->addWidget(button_);
}

void SharedContactScreen::buildConsentStep(QWidget* column, QVBoxLayout* layout) {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(this);
  auto* step = new QWidget(column);
  step->setObjectName(u"shared-contact-consent-step"_s);
  auto* inner = new QVBoxLayout(step);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(12);
  const SharedContactConsent consent = container_.read(sharedContactConsentProvider);
  if (consent.available()) {
    QPointer<SharedContactScreen> self(this);
    consentView_ = consent.build(
        consentWorkspace_, accepted_, !busy_,
        [self](bool accepted) {
          if (self) self->setConsentAccepted(accepted);
        },
        step);
    inner->addWidget(consentView_);
  }
  inner->addWidget(new KitLabel(
      s.sharedContactMessageLabel(), TextStyles::footnoteMedium,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, step));
  messageField_ = new HalvorenTextField(QString(), &message_, step);
  messageField_->setObjectName(u"shared-contact-message-field"_s);
  messageField_->setHint(s.sharedContactMessageHint());
  messageField_->setMinLines(2);
  messageField_->setMaxLines(4);
  messageField_->setMaxLength(kMessageMaxLength);
  messageField_->setShowCounter(false);
  messageField_->setTextCapitalization(TextCapitalization::sentences);
  messageField_->setKeyboardType(KeyboardKind::multiline);
  inner->addWidget(messageField_);
  layout->addWidget(step);
  banner_ = addBanner(column, layout);
  button_ = new PrimaryButton(QString(), column);
  button_->setObjectName(u"shared-contact-send-request"_s);
  layout->addWidget(button_);
}

void SharedContactScreen::buildPendingStep(QWidget* column, QVBoxLayout* layout) {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(this);
  auto* box = new QWidget(column);
  box->setObjectName(u"shared-contact-pending"_s);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(12);
  inner->addWidget(new SharedContactGlyph(Icons::checkCircle, kPendingGlyphSize, box), 0, Qt::AlignHCenter);
  inner->addWidget(sharedCentredText(
      s.sharedContactPendingTitle(), TextStyles::title,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, box));
  auto* text = sharedCentredText(
      s.sharedContactPendingText(displayName()), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, box);
  text->setObjectName(u"shared-contact-pending-text"_s);
  inner->addWidget(text);
  layout->addWidget(box);
  auto* done = new PrimaryButton(s.sharedContactDone(), column);
  done->setObjectName(u"shared-contact-done"_s);
  QPointer<SharedContactScreen> self(this);
  done->setOnPressed([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->container_, self), kSharedContactArea);
  });
  layout->addWidget(done);
}

// Brings the step on show in line with the state without building it again (the message keeps its text
// and focus).
void SharedContactScreen::update() {
  const ContactsIntrosStrings s = ContactsIntrosStrings::of(this);
  if (banner_) {
    banner_->setText(error_.value_or(QString()));
    banner_->setVisible(error_.has_value());
  }
  if (consentView_) container_.read(sharedContactConsentProvider).update(consentView_, accepted_, !busy_);
  if (messageField_) messageField_->setEnabled(!busy_);
  if (!button_) return;
  QPointer<SharedContactScreen> self(this);
  if (step_ == Step::card) {
    button_->setLabel(busy_ ? s.sharedContactSending() : s.sharedContactMessage());
    button_->setOnPressed(busy_ ? std::function<void()>() : [self] {
      if (self) foundation::spawn(self->initiate(false), kSharedContactArea);
    });
  } else if (step_ == Step::consent) {
    button_->setLabel(busy_ ? s.sharedContactSending() : s.sharedContactSendRequest());
    const bool canSend = accepted_ && !busy_ && consentView_;
    button_->setOnPressed(!canSend ? std::function<void()>() : [self] {
      if (self) foundation::spawn(self->initiate(true), kSharedContactArea);
    });
  }
}

QCoro::Task<> SharedContactScreen::initiate(bool withConsent) {
  if (busy_) co_return;
  auto alive = lifetime_.token();
  std::optional<QString> draft;
  std::optional<QString> version;
  std::optional<QString> hash;
  if (withConsent) {
    const SharedContactConsent port = container_.read(sharedContactConsentProvider);
    if (!port.available()) co_return;
    const CrossChurchConsent consent = buildCrossChurchConsent(port.text(this, consentWorkspace_));
    version = consent.version;
    hash = consent.textHash;
    const QString trimmed = message_.text().trimmed();
    if (!trimmed.isEmpty()) draft = trimmed;
  }
  busy_ = true;
  error_.reset();
  update();
  auto repository = container_.read(contactIntroRepositoryProvider);
  std::optional<ContactIntroResult> result;
  std::optional<ContactIntroException> refused;
  try {
    result = co_await repository->initiate(content_.userId, draft, version, hash);
  } catch (const ContactIntroException& e) {
    refused = e;
  }
  if (!alive) co_return;
  busy_ = false;
  if (refused) {
    if (refused->reason() == ContactIntroErrorReason::staleVersion) accepted_ = false;
    error_ = sharedContactErrorText(*refused, this);
    update();
    co_return;
  }
  if (const auto* connected = std::get_if<ContactIntroConnected>(&*result)) {
    update();
    const ContactIntroChatOpener open = container_.read(contactIntroChatOpenerProvider);
    if (open) co_await open(this, connected->chatId, true);
    co_return;
  }
  if (const auto* consent = std::get_if<ContactIntroConsentRequired>(&*result)) {
    consentWorkspace_ = consent->connectWorkspaceName;
    step_ = Step::consent;
  } else {
    step_ = Step::pending;
  }
  error_.reset();
  rebuild();
}

}  // namespace halvoren
