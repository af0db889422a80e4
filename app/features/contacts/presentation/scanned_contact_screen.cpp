#include "app/features/contacts/presentation/scanned_contact_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/utils/external_links.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/application/scan_flow_providers.h"
#include "app/features/contacts/application/scan_token_providers.h"
#include "app/features/contacts/presentation/contacts_glyphs.h"
#include "app/features/contacts/presentation/scan_error_text.h"
#include "app/features/contacts/presentation/scan_glyph_view.h"
#include "app/features/membership/domain/cross_church_consent.h"
#include "app/l10n/contacts_scan_strings.h"
#include "app/l10n/cross_church_consent_strings.h"
#include "app/l10n/texts_locale.h"
#include "app/splash/auth_layout/scroll_page_auth_switch.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kScannedContactArea = u"[ScannedContact]"_s;
constexpr int kScannedContactColumnWidth = 460;
// The form card of the sign-in layout on wide windows.
constexpr int kScannedContactWideWidth = 460;

KitLabel* scanCentredText(const QString& text, TextStyle style, QWidget* parent, bool secondary = false) {
  auto* label = new KitLabel(
      text, style,
      [secondary](const QWidget* w) { return secondary ? colors(w).textSecondary : colors(w).textPrimary; },
      parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

PrimaryButton* scanPrimaryButton(const QString& label, const QString& key, std::function<void()> onPressed,
                                 QWidget* parent) {
  auto* button = new PrimaryButton(label, parent);
  button->setObjectName(key);
  button->setOnPressed(std::move(onPressed));
  return button;
}

}  // namespace

ScannedContactScreen::ScannedContactScreen(foundation::ProviderContainer& container, QString token,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), token_(std::move(token)) {
  setObjectName(u"scanned-contact-screen"_s);
  message_ = new TextEditingController(QString(), this);
  QPointer<ScannedContactScreen> self(this);
  const auto back = [self] {
    if (self)
      foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kScannedContactArea);
  };
  body_ = new RebuiltScrollPage(
      {.maxWidth = kScannedContactColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12}, this);
  // Wide windows show the body in the sign-in layout's card, which scrolls it; narrow ones under the top bar.
  addScrollPageAuthSwitch(
      this, body_,
      {.onBack = back,
       .formMaxWidth = kScannedContactWideWidth,
       .title = [](QWidget* parent) { return ContactsScanStrings::of(parent).scanContactTitle(); },
       .rebuild =
           [self] {
             if (self) self->render();
           }});

  const bool signedOut = scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
  scope_.watch(authStateControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  if (!signedOut) foundation::spawn(resolve(), kScannedContactArea);
  render();
}

ScannedContactScreen::~ScannedContactScreen() { lifetime_.end(); }

QString ScannedContactScreen::displayName() const {
  const QString name = resolution_ ? resolution_->displayName() : QString();
  return name.isEmpty() ? ContactsScanStrings::of(this).scanContactFallbackName() : name;
}

std::optional<ScanJoinPreviewKey> ScannedContactScreen::previewKey() const {
  if (!resolution_ || !resolution_->connectWorkspaceId) return std::nullopt;
  return ScanJoinPreviewKey{resolution_->userId, *resolution_->connectWorkspaceId};
}

std::optional<QString> ScannedContactScreen::connectConsentText() const {
  if (!resolution_ || resolution_->sharedWorkspace || !resolution_->guestOfCallerWorkspace ||
      !resolution_->connectWorkspaceId) {
    return std::nullopt;
  }
  const CrossChurchConsentStrings s = CrossChurchConsentStrings::of(this);
  const QString name = resolution_->connectWorkspaceName.value_or(QString()).trimmed();
  return s.crossChurchConsentText(name.isEmpty() ? s.crossChurchConsentChurchFallback() : name);
}

QCoro::Task<> ScannedContactScreen::resolve() {
  if (resolveStarted_) co_return;
  resolveStarted_ = true;
  auto alive = lifetime_.token();
  auto repository = scope_.read(scanTokenRepositoryProvider);
  try {
    ScanResolution resolution = co_await repository->resolve(token_);
    if (!alive) co_return;
    resolution_ = std::move(resolution);
    step_ = Step::card;
  } catch (const ScanTokenException& e) {
    if (!alive) co_return;
    resolveFailure_ = e;
  }
  render();
}

void ScannedContactScreen::render() {
  // The documents form reads from the top; every other view sits in the middle.
  const bool form = !resolveFailure_ && step_ == Step::consent;
  const ScrollPage page = body_->begin(!form);
  QVBoxLayout* column = page.layout;
  if (resolveFailure_) {
    buildResolveError(column);
  } else if (scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated) {
    buildSignIn(column);
  } else if (step_ == Step::resolving || !resolution_) {
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"scan-contact-loading"_s);
    spinner->setFixedSize(28, 28);
    column->addSpacing(28);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(28);
  } else if (step_ == Step::consent) {
    buildConsent(column);
  } else if (step_ == Step::joined) {
    buildJoined(column);
  } else {
    buildCard(column);
  }
  body_->end();
}

void ScannedContactScreen::addErrorBanner(QVBoxLayout* column) {
  if (!errorText_) return;
  auto* banner = new ErrorBannerBox(column->parentWidget());
  banner->setObjectName(u"scan-contact-error-banner"_s);
  banner->setText(*errorText_);
  column->addWidget(banner);
}

void ScannedContactScreen::buildCard(QVBoxLayout* column) {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  const ScanResolution& r = *resolution_;
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);

  auto* avatar = new HalvorenAvatar(displayName(), r.userId, 96, parent);
  avatar->setAvatarUrl(r.avatarUrl);
  avatar->setThumbSize(240);
  column->addWidget(avatar, 0, Qt::AlignHCenter);
  KitLabel* name = scanCentredText(displayName(), TextStyles::title, parent);
  name->setObjectName(u"scan-contact-name"_s);
  column->addWidget(name);
  if (!r.username.value_or(QString()).isEmpty()) {
    KitLabel* handle = scanCentredText(u"@"_s + *r.username, TextStyles::callout, parent, true);
    handle->setObjectName(u"scan-contact-username"_s);
    column->addWidget(handle);
  }
  if (r.guestOfCallerWorkspace && r.connectWorkspaceId) {
    const QString workspace = r.connectWorkspaceName.value_or(QString());
    KitLabel* guest = scanCentredText(
        workspace.isEmpty() ? s.scanContactGuestLine() : s.scanContactGuestLineNamed(workspace),
        TextStyles::footnote, parent, true);
    guest->setObjectName(u"scan-contact-guest-line"_s);
    column->addWidget(guest);
  }
  if (const std::optional<QString> consent = connectConsentText()) {
    // Connecting records this consent: the line stands next to the button that gives it.
    KitLabel* line = scanCentredText(*consent, TextStyles::footnote, parent, true);
    line->setObjectName(u"scan-contact-connect-consent"_s);
    column->addWidget(line);
  }
  addErrorBanner(column);
  const bool offersJoin = !r.sharedWorkspace && !r.guestOfCallerWorkspace && r.connectWorkspaceId;
  if (offersJoin) {
    const QString workspace = r.connectWorkspaceName.value_or(QString());
    KitLabel* hint =
        scanCentredText(workspace.isEmpty() ? s.scanContactJoinHint() : s.scanContactJoinHintNamed(workspace),
                        TextStyles::callout, parent, true);
    hint->setObjectName(u"scan-join-cta-hint"_s);
    column->addWidget(hint);
  }
  const QString label = busy_        ? s.scanContactConnecting()
                        : offersJoin ? s.scanContactJoin()
                                     : s.scanContactMessage();
  const bool enabled = (r.sharedWorkspace || r.connectWorkspaceId) && !busy_;
  auto* primary = scanPrimaryButton(label, u"scan-contact-primary"_s,
                                    enabled ? std::function<void()>([self] {
                                      if (self) self->onPrimary();
                                    })
                                            : std::function<void()>(),
                                    parent);
  primary->setLoading(busy_);
  column->addWidget(primary);
  if (!r.sharedWorkspace && !r.connectWorkspaceId) {
    KitLabel* note = scanCentredText(s.scanContactNoChurch(), TextStyles::footnote, parent, true);
    note->setObjectName(u"scan-contact-no-church"_s);
    column->addWidget(note);
  }
}

void ScannedContactScreen::onPrimary() {
  if (!resolution_ || busy_) return;
  const ScanResolution r = *resolution_;
  if (r.sharedWorkspace) {
    foundation::spawn(openSharedChat(r.userId), kScannedContactArea);
  } else if (r.guestOfCallerWorkspace && r.connectWorkspaceId) {
    foundation::spawn(connectToMyGuest(r), kScannedContactArea);
  } else if (r.connectWorkspaceId) {
    step_ = Step::consent;
    errorText_.reset();
    render();
  }
}

void ScannedContactScreen::buildConsent(QVBoxLayout* column) {
  const std::optional<ScanJoinPreviewKey> key = previewKey();
  if (!key) return buildCard(column);
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);
  if (watchedPreview_ != key) {
    watchedPreview_ = key;
    // The first call comes back at once, inside this build: later ones rebuild on a later turn.
    scope_.watch(scanJoinPreviewProvider(*key), [self](const auto&) {
      if (self)
        QMetaObject::invokeMethod(
            self,
            [self] {
              if (self) self->render();
            },
            Qt::QueuedConnection);
    });
  }
  const foundation::AsyncValue<ScanJoinPreview> value = scope_.read(scanJoinPreviewProvider(*key));
  if (!value.valueOrNull()) {
    if (value.hasError() && !value.isLoading()) {
      column->addWidget(scanCentredText(s.scanContactPreviewFailed(), TextStyles::body, parent));
      column->addWidget(scanPrimaryButton(
          s.scanContactRetry(), u"scan-join-preview-retry"_s,
          [self, key] {
            if (self) self->scope_.container().invalidate(scanJoinPreviewProvider(*key));
          },
          parent));
      return;
    }
    auto* spinner = new Spinner(parent);
    spinner->setObjectName(u"scan-contact-loading"_s);
    spinner->setFixedSize(28, 28);
    column->addSpacing(28);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(28);
    return;
  }
  const ScanJoinPreview preview = *value.valueOrNull();
  const ScanResolution resolution = *resolution_;
  const QString workspace =
      preview.workspaceName.value_or(resolution.connectWorkspaceName.value_or(QString()));
  column->addWidget(scanCentredText(
      workspace.isEmpty() ? s.scanContactConsentLead() : s.scanContactConsentLeadNamed(workspace),
      TextStyles::callout, parent));
  if (!preview.documents.isEmpty()) addConsentDocuments(column, preview);
  addJoinForm(column, resolution, preview);
}

// The documents the join asks consent to: each ticks (unless signed already or busy) and opens by its title.
void ScannedContactScreen::addConsentDocuments(QVBoxLayout* column, const ScanJoinPreview& preview) {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);
  QList<DocumentConsentItem> items;
  for (const ScanJoinDoc& d : preview.documents) {
    DocumentConsentItem item;
    item.title = d.title;
    item.consented = d.alreadySigned || ticked_.contains(d.kind);
    item.key = u"scan-join-consent-"_s + d.kind;
    if (d.alreadySigned) item.note = s.scanContactAlreadySigned();
    const QString kind = d.kind;
    if (busy_ || d.alreadySigned) {
      item.onChanged = [](bool) {};
    } else {
      item.onChanged = [self, kind](bool on) {
        if (self) self->toggle(kind, on);
      };
    }
    if (!d.renderPath.value_or(QString()).isEmpty()) {
      const QString renderPath = *d.renderPath;
      item.onTitleTap = [self, renderPath] {
        if (!self) return;
        const QString language = textsLocaleName(self);
        self->scope_.read(deepLinkExternalLinksProvider)
            ->openJoinDocument(legalLangCode(language), renderPath);
      };
    }
    items.append(std::move(item));
  }
  column->addWidget(new DocumentsCard(items, parent));
}

// The message to the church, the error banner and Join.
void ScannedContactScreen::addJoinForm(QVBoxLayout* column, const ScanResolution& resolution,
                                       const ScanJoinPreview& preview) {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);
  auto* field = new HalvorenTextField(s.scanContactMessageLabel(), message_, parent);
  field->setObjectName(u"scan-contact-message-field"_s);
  field->setHint(s.scanContactMessageHint());
  field->setKeyboardType(KeyboardKind::multiline);
  field->setTextCapitalization(TextCapitalization::sentences);
  field->setMinLines(2);
  field->setMaxLines(4);
  field->setMaxLength(2000);
  field->setShowCounter(false);
  field->setEnabled(!busy_);
  column->addWidget(field);
  addErrorBanner(column);
  auto* submit =
      scanPrimaryButton(busy_ ? s.scanContactJoining() : s.scanContactJoin(), u"scan-join-submit"_s,
                        canSubmit(preview) && !busy_ ? std::function<void()>([self, resolution, preview] {
                          if (self) foundation::spawn(self->join(resolution, preview), kScannedContactArea);
                        })
                                                     : std::function<void()>(),
                        parent);
  submit->setLoading(busy_);
  column->addWidget(submit);
}

void ScannedContactScreen::toggle(const QString& kind, bool value) {
  if (busy_) return;
  if (value) {
    ticked_.insert(kind);
  } else {
    ticked_.remove(kind);
  }
  render();
}

bool ScannedContactScreen::canSubmit(const ScanJoinPreview& preview) const {
  for (const ScanJoinDoc& d : preview.pendingDocuments()) {
    if (!ticked_.contains(d.kind)) return false;
  }
  return true;
}

QList<ScanJoinDoc> ScannedContactScreen::consentsToSubmit(const ScanJoinPreview& preview) const {
  QList<ScanJoinDoc> out;
  for (const ScanJoinDoc& d : preview.documents) {
    // An optional document signed before is not signed again unless ticked now.
    if (d.required || ticked_.contains(d.kind)) out.append(d);
  }
  return out;
}

QCoro::Task<> ScannedContactScreen::join(ScanResolution resolution, ScanJoinPreview preview) {
  if (!resolution.connectWorkspaceId || busy_) co_return;
  const qint64 workspaceId = *resolution.connectWorkspaceId;
  const QString text = message_->text().trimmed();
  const std::optional<QString> message = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
  const QList<ScanJoinDoc> consents = consentsToSubmit(preview);
  auto alive = lifetime_.token();
  busy_ = true;
  errorText_.reset();
  render();
  auto repository = scope_.read(scanTokenRepositoryProvider);
  foundation::ProviderContainer* container = &scope_.container();
  std::optional<ScanTokenException> refusal;
  std::exception_ptr other;
  try {
    const ScanJoinResult result =
        co_await repository->join(resolution.userId, workspaceId, message, consents);
    if (!alive) co_return;
    joinedChatId_ = result.chatId;
    step_ = Step::joined;
  } catch (const ScanTokenException& e) {
    refusal = e;
  } catch (...) {
    other = std::current_exception();
  }
  if (!alive) co_return;
  if (refusal) {
    if (refusal->reason() == ScanTokenErrorReason::notScanned) {
      resolveFailure_ = refusal;
    } else {
      if (refusal->reason() == ScanTokenErrorReason::staleVersion ||
          refusal->reason() == ScanTokenErrorReason::setIncomplete) {
        ticked_.clear();
        container->invalidate(scanJoinPreviewProvider(ScanJoinPreviewKey{resolution.userId, workspaceId}));
      }
      errorText_ = scanTokenErrorText(*refusal, this);
    }
  }
  busy_ = false;
  render();
  if (other) std::rethrow_exception(other);
}

QCoro::Task<> ScannedContactScreen::connectToMyGuest(ScanResolution resolution) {
  const std::optional<QString> consentText = connectConsentText();
  if (!resolution.connectWorkspaceId || !consentText || busy_) co_return;
  const CrossChurchConsent consent = buildCrossChurchConsent(*consentText);
  auto alive = lifetime_.token();
  busy_ = true;
  errorText_.reset();
  render();
  auto repository = scope_.read(scanTokenRepositoryProvider);
  foundation::ProviderContainer* container = &scope_.container();
  std::optional<qint64> chatId;
  std::optional<ScanTokenException> refusal;
  try {
    const ScanConnectResult connected =
        co_await repository->connect(resolution.userId, *resolution.connectWorkspaceId, consent);
    chatId = connected.chatId;
  } catch (const ScanTokenException& e) {
    refusal = e;
  }
  if (!alive) co_return;
  busy_ = false;
  if (chatId) {
    // The new contact shows up with the next pass; its failure is of no concern here.
    try {
      auto contacts = container->read(contactsRepositoryProvider);
      foundation::spawn(contacts->sync(), kScannedContactArea);
    } catch (const std::exception& e) {
      foundation::debugPrint(kScannedContactArea + u" contacts sync not started: "_s +
                             QString::fromUtf8(e.what()));
    }
    render();
    co_await openChat(*chatId);
    co_return;
  }
  if (refusal->reason() == ScanTokenErrorReason::notScanned) {
    resolveFailure_ = refusal;
  } else {
    errorText_ = scanTokenErrorText(*refusal, this);
  }
  render();
}

QCoro::Task<> ScannedContactScreen::openSharedChat(qint64 userId) {
  const ScanPersonalChatOpener find = scope_.read(scanPersonalChatOpenerProvider);
  if (!find || busy_) co_return;
  auto alive = lifetime_.token();
  busy_ = true;
  errorText_.reset();
  render();
  std::optional<qint64> chatId;
  std::exception_ptr other;
  try {
    chatId = co_await find(userId);
  } catch (...) {
    other = std::current_exception();
  }
  if (!alive) co_return;
  busy_ = false;
  if (other) {
    render();
    std::rethrow_exception(other);
  }
  if (!chatId) {
    errorText_ = ContactsScanStrings::of(this).scanContactRequestFailed();
    render();
    co_return;
  }
  render();
  co_await openChat(*chatId);
}

QCoro::Task<> ScannedContactScreen::openChat(qint64 chatId) {
  foundation::ProviderContainer* container = &scope_.container();
  auto router = container->read(appRouterProvider);
  if (router->canPop()) {
    router->pop(std::any(chatId));
    co_return;
  }
  const ScanChatOpener open = container->read(scanChatOpenerProvider);
  if (open) co_await open(container, this, chatId, ScanChatOpenMode::go);
}

void ScannedContactScreen::buildJoined(QVBoxLayout* column) {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);
  column->addWidget(new SuccessCheckBadge(96, parent), 0, Qt::AlignHCenter);
  const QString workspace = resolution_->connectWorkspaceName.value_or(QString());
  column->addWidget(scanCentredText(
      workspace.isEmpty() ? s.scanContactJoinedTitle() : s.scanContactJoinedTitleNamed(workspace),
      TextStyles::title, parent));
  column->addWidget(
      scanCentredText(s.scanContactJoinedText(displayName()), TextStyles::callout, parent, true));
  const std::optional<qint64> chatId = joinedChatId_;
  column->addWidget(scanPrimaryButton(s.scanContactOpenChat(), u"scan-join-open-chat"_s,
                                      chatId ? std::function<void()>([self, chatId] {
                                        if (self)
                                          foundation::spawn(self->openChat(*chatId), kScannedContactArea);
                                      })
                                             : std::function<void()>(),
                                      parent));
  auto* later = new KitTextButton(parent);
  later->setObjectName(u"scan-join-later"_s);
  later->setText(s.scanContactLater());
  later->setOnTap([self] {
    if (self) self->scope_.read(appRouterProvider)->go(u"/home"_s);
  });
  column->addWidget(later, 0, Qt::AlignHCenter);
}

void ScannedContactScreen::buildSignIn(QVBoxLayout* column) {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);
  column->addWidget(new ScanGlyphView(ContactsGlyphs::qrCode, 62, parent), 0, Qt::AlignHCenter);
  column->addWidget(scanCentredText(s.scanContactSignInText(), TextStyles::callout, parent));
  column->addWidget(scanPrimaryButton(
      s.scanContactSignIn(), u"scan-join-sign-in"_s,
      [self] {
        if (self) self->signIn();
      },
      parent));
}

void ScannedContactScreen::signIn() {
  scope_.read(pendingAuthReturnProvider.notifier())->setState(AppRoutes::contactScanJoinPath(token_));
  scope_.read(appRouterProvider)->go(u"/auth/phone"_s);
}

void ScannedContactScreen::buildResolveError(QVBoxLayout* column) {
  const ContactsScanStrings s = ContactsScanStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<ScannedContactScreen> self(this);
  column->addWidget(new ScanGlyphView(ContactsGlyphs::qrCode, 62, parent), 0, Qt::AlignHCenter);
  KitLabel* text = scanCentredText(scanTokenErrorText(*resolveFailure_, this), TextStyles::body, parent);
  text->setObjectName(u"scan-contact-resolve-error"_s);
  column->addWidget(text);
  column->addWidget(scanPrimaryButton(
      s.scanContactScanAgain(), u"scan-contact-scan-again"_s,
      [self] {
        if (self)
          foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kScannedContactArea);
      },
      parent));
}

void ScannedContactScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
