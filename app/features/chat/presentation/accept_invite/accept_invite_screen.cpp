#include "app/features/chat/presentation/accept_invite/accept_invite_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/application/manage/accept_invite_controller.h"
#include "app/features/chat/application/manage/invite_preview_provider.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/accept_invite/invite_consent_text.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_accept_invite_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kInviteArea = u"[AcceptInvite]"_s;
constexpr int kInviteColumnWidth = 520;
constexpr int kInviteDocumentMaxHeight = 220;

// The consent document's box: a full-width hairline border.
class InviteDocumentBox : public QWidget {
 public:
  explicit InviteDocumentBox(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kitColors(this).separatorOpaque, 1));
    p.setBrush(kitColors(this).bgGroupedSecondary);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

KitLabel* inviteText(const QString& text, TextStyle style, QWidget* parent) {
  auto* label = new KitLabel(
      text, style, [](const QWidget* w) { return kitColors(w).labelPrimary; }, parent);
  label->setMaxLines(0);
  return label;
}

}  // namespace

AcceptInviteScreen::AcceptInviteScreen(foundation::ProviderContainer& container, QString token,
                                       QWidget* parent)
    : QWidget(parent), scope_(container, this), token_(std::move(token)) {
  setObjectName(u"accept-invite-screen"_s);
  QPointer<AcceptInviteScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(ChatAcceptInviteStrings::of(this).inviteTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(self->back(), kInviteArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = kInviteColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);

  const auto renderOnChange = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(invitePreviewProvider(token_), renderOnChange);
  scope_.watch(authStateControllerProvider, renderOnChange);
  scope_.watch(acceptInviteControllerProvider, renderOnChange);
  render();
}

AcceptInviteScreen::~AcceptInviteScreen() { lifetime_.end(); }

bool AcceptInviteScreen::accepting() const { return scope_.read(acceptInviteControllerProvider).isLoading(); }

void AcceptInviteScreen::render() {
  const ChatAcceptInviteStrings s = ChatAcceptInviteStrings::of(this);
  const foundation::AsyncValue<ChatInvitePreview> preview = scope_.read(invitePreviewProvider(token_));
  preview_ = preview.valueOrNull() ? std::optional<ChatInvitePreview>(*preview.valueOrNull()) : std::nullopt;
  if (preview.isLoading() && !preview_) return rebuild(View::loading, {});
  if (!preview_) {
    bool notFound = false;
    if (preview.hasError()) {
      try {
        std::rethrow_exception(preview.error());
      } catch (const ChatException& e) {
        notFound = e.reason() == ChatErrorReason::inviteNotFound;
      } catch (...) {
      }
    }
    return notFound ? rebuild(View::terminal, s.inviteInvalid()) : rebuild(View::retry, s.inviteLoadFailed());
  }
  switch (preview_->status) {
    case ChatInviteStatusView::expired:
      return rebuild(View::terminal, s.inviteExpired());
    case ChatInviteStatusView::exhausted:
      return rebuild(View::terminal, s.inviteExhausted());
    case ChatInviteStatusView::revoked:
      return rebuild(View::terminal, s.inviteRevoked());
    case ChatInviteStatusView::active:
      break;
  }
  if (scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated) {
    return rebuild(View::signIn, {});
  }
  if (inviteNeedsConsent(*preview_) && !preview_->hasConsentDocument()) {
    return rebuild(View::retry, s.inviteLoadFailed());
  }
  rebuild(View::form, {});
  updateForm();
}

void AcceptInviteScreen::rebuild(View view, const QString& text) {
  if (shownView_ == view && shownText_ == text && shownPreview_ == preview_) return;
  shownView_ = view;
  shownText_ = text;
  shownPreview_ = preview_;
  ordinaryBox_ = nullptr;
  specialBox_ = nullptr;
  banner_ = nullptr;
  acceptButton_ = nullptr;
  const ChatAcceptInviteStrings s = ChatAcceptInviteStrings::of(this);
  QPointer<AcceptInviteScreen> self(this);

  const bool centred = view == View::loading || view == View::terminal || view == View::retry;
  const ScrollPage page = body_->begin(centred);
  QWidget* columnBox = page.column;
  QVBoxLayout* column = page.layout;
  switch (view) {
    case View::loading: {
      auto* spinner = new Spinner(columnBox);
      spinner->setObjectName(u"invite-loading"_s);
      spinner->setFixedSize(28, 28);
      column->addWidget(spinner, 0, Qt::AlignHCenter);
      break;
    }
    case View::terminal: {
      KitLabel* label = inviteText(text, TextStyles::body, columnBox);
      label->setObjectName(u"invite-terminal"_s);
      label->setAlignment(Qt::AlignHCenter);
      column->addWidget(label);
      break;
    }
    case View::retry: {
      KitLabel* label = inviteText(text, TextStyles::body, columnBox);
      label->setAlignment(Qt::AlignHCenter);
      column->addWidget(label);
      auto* retry = new PrimaryButton(s.inviteRetry(), columnBox);
      retry->setObjectName(u"invite-retry"_s);
      retry->setOnPressed([self] {
        if (self) self->scope_.container().invalidate(invitePreviewProvider(self->token_));
      });
      column->addWidget(retry);
      break;
    }
    case View::signIn: {
      buildHeading(column, *preview_);
      KitLabel* note = inviteText(s.inviteSignInText(), TextStyles::callout, columnBox);
      note->setAlignment(Qt::AlignHCenter);
      column->addWidget(note);
      column->addSpacing(8);
      auto* signIn = new PrimaryButton(s.inviteSignIn(), columnBox);
      signIn->setObjectName(u"invite-sign-in"_s);
      signIn->setOnPressed([self] {
        if (self) self->signIn();
      });
      column->addWidget(signIn);
      break;
    }
    case View::form:
      buildHeading(column, *preview_);
      buildForm(column, *preview_);
      break;
  }
  body_->end();
}

void AcceptInviteScreen::buildHeading(QVBoxLayout* column, const ChatInvitePreview& preview) {
  const ChatAcceptInviteStrings s = ChatAcceptInviteStrings::of(this);
  QWidget* parent = column->parentWidget();
  const QString title = preview.chatName && !preview.chatName->isEmpty() ? s.inviteHeading(*preview.chatName)
                                                                         : s.inviteHeadingNoName();
  KitLabel* heading = inviteText(title, TextStyles::title, parent);
  heading->setObjectName(u"invite-heading"_s);
  heading->setAlignment(Qt::AlignHCenter);
  column->addWidget(heading);
  if (preview.inviterWorkspaceName) {
    auto* host = new KitLabel(
        s.inviteHostedBy(*preview.inviterWorkspaceName), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
    host->setAlignment(Qt::AlignHCenter);
    host->setMaxLines(2);
    column->addWidget(host);
  }
  column->addSpacing(8);
}

void AcceptInviteScreen::buildForm(QVBoxLayout* column, const ChatInvitePreview& preview) {
  const ChatAcceptInviteStrings s = ChatAcceptInviteStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<AcceptInviteScreen> self(this);
  const bool needs = inviteNeedsConsent(preview);
  if (needs) {
    const QString host = preview.inviterWorkspaceName.value_or(s.inviteHostFallback());
    auto* document = new InviteDocumentBox(parent);
    document->setObjectName(u"invite-consent-document"_s);
    auto* documentLayout = new QVBoxLayout(document);
    documentLayout->setContentsMargins(1, 1, 1, 1);
    QScrollArea* scroll = makeTransparentScrollArea(document);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* textBox = new QWidget;
    auto* textLayout = new QVBoxLayout(textBox);
    textLayout->setContentsMargins(12, 10, 12, 10);
    // The label lays out paragraphs by line separators, not by line feeds.
    QString plain = inviteConsentPlainText(preview.consentText);
    plain.replace(u'\n', QChar::LineSeparator);
    KitLabel* text = inviteText(plain, TextStyles::footnoteMedium, textBox);
    text->setObjectName(u"invite-consent-text"_s);
    textLayout->addWidget(text);
    textLayout->addStretch(1);
    setScrollPageWidget(scroll, textBox);
    documentLayout->addWidget(scroll);
    document->setFixedHeight(kInviteDocumentMaxHeight);
    column->addWidget(document);

    const auto consentLine = [&](const QString& key, const QString& line, bool* flag) {
      auto* box = new DocumentConsent(
          *flag,
          [self, flag](bool on) {
            if (!self) return;
            if (self->accepting()) {
              self->updateForm();
              return;
            }
            *flag = on;
            self->updateForm();
          },
          {ConsentTextSpan{.text = line}}, parent);
      box->setObjectName(key);
      column->addWidget(box);
      return box;
    };
    ordinaryBox_ = consentLine(u"invite-consent-ordinary"_s, s.inviteConsentOrdinary(host), &ordinary_);
    specialBox_ = consentLine(u"invite-consent-special"_s, s.inviteConsentSpecial(host), &special_);
    auto* version = new KitLabel(
        s.inviteConsentVersion(preview.consentVersion.value_or(QString())), TextStyles::caption,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
    column->addWidget(version);
  }
  banner_ = new ErrorBannerBox(parent);
  banner_->setObjectName(u"invite-error-banner"_s);
  column->addWidget(banner_);
  acceptButton_ = new PrimaryButton(needs ? s.inviteAgreeAndJoin() : s.inviteJoin(), parent);
  acceptButton_->setObjectName(u"invite-accept-button"_s);
  column->addWidget(acceptButton_);
}

void AcceptInviteScreen::updateForm() {
  if (!acceptButton_ || !preview_) return;
  const bool needs = inviteNeedsConsent(*preview_);
  if (ordinaryBox_) ordinaryBox_->setConsented(ordinary_);
  if (specialBox_) specialBox_->setConsented(special_);
  banner_->setVisible(acceptError_.has_value());
  if (acceptError_) banner_->setText(inviteAcceptErrorText(*acceptError_, ChatAcceptInviteStrings::of(this)));
  const bool busy = accepting();
  acceptButton_->setLoading(busy);
  const bool enabled = !needs || (ordinary_ && special_);
  QPointer<AcceptInviteScreen> self(this);
  acceptButton_->setOnPressed(enabled && !busy ? std::function<void()>([self] {
    if (self) foundation::spawn(self->accept(), kInviteArea);
  })
                                               : std::function<void()>());
}

void AcceptInviteScreen::setConsent(bool ordinary, bool special) {
  if (accepting()) return;
  ordinary_ = ordinary;
  special_ = special;
  updateForm();
}

QCoro::Task<> AcceptInviteScreen::accept() {
  if (!preview_ || accepting()) co_return;
  const ChatInvitePreview preview = *preview_;
  const bool needs = inviteNeedsConsent(preview);
  if (needs && !(ordinary_ && special_)) co_return;
  auto alive = lifetime_.token();
  acceptError_.reset();
  updateForm();
  foundation::ProviderContainer* container = &scope_.container();
  auto controller = scope_.read(acceptInviteControllerProvider.notifier());
  std::optional<InviteAcceptOutcome> joined;
  ChatErrorReason reason = ChatErrorReason::unknown;
  try {
    auto accepting = controller->accept(needs ? preview.consentHash : std::nullopt,
                                        needs ? preview.consentVersion : std::nullopt, token_);
    joined = co_await accepting;
  } catch (const ChatException& e) {
    reason = e.reason();
  } catch (...) {
    reason = ChatErrorReason::unknown;
  }
  if (!alive) co_return;
  if (joined) {
    const ChatConversation& chat = joined->conversation;
    ChatArgs args;
    args.chatId = chat.id;
    args.title = chat.name;
    args.avatarUrl = chat.avatarUrl;
    args.avatarSeedId = chat.id;
    args.isChannel = chat.type == api::ChatType::CHANNEL;
    co_await openChatThread(container, this, std::move(args), ChatOpenMode::go);
    co_return;
  }
  if (reason == ChatErrorReason::consentInvalid) {
    container->invalidate(invitePreviewProvider(token_));
    ordinary_ = false;
    special_ = false;
  }
  acceptError_ = reason;
  render();
  updateForm();
}

void AcceptInviteScreen::signIn() {
  scope_.read(pendingAuthReturnProvider.notifier())->setState(AppRoutes::inviteAcceptPath(token_));
  scope_.read(appRouterProvider)->go(u"/auth/phone"_s);
}

QCoro::Task<> AcceptInviteScreen::back() {
  const bool signedOut = scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
  co_await BackNavigation::popOrGo(scope_.container(), this, signedOut ? u"/market"_s : u"/home"_s);
}

void AcceptInviteScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
