#include "app/features/groups/presentation/join/group_join_request_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/leader_compose/leader_compose_recipient_card.h"
#include "app/core/ui/leader_compose/leader_compose_scaffold.h"
#include "app/core/ui/leader_compose/leader_compose_section_label.h"
#include "app/core/ui/leader_compose/leader_message_rule.h"
#include "app/core/utils/external_links.h"
#include "app/features/groups/application/guests/group_join_draft.h"
#include "app/features/groups/application/guests/group_join_session_coordinator.h"
#include "app/features/groups/application/guests/group_join_submit_controller.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/l10n/groups_chats_strings.h"
#include "app/l10n/groups_join_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kJoinArea = u"[GroupJoinRequest]"_s;
constexpr TextStyle kResultTitleStyle{22, QFont::Bold};

QColor accentOf(const QWidget* w) { return colors(w).accent; }
QColor secondaryOf(const QWidget* w) { return colors(w).textSecondary; }
QColor primaryOf(const QWidget* w) { return colors(w).textPrimary; }

// A part of the form shown only sometimes, with its gap above it: hidden, it takes no room.
QWidget* gappedBlock(int gapAbove, QWidget* parent, QVBoxLayout** layout) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, gapAbove, 0, 0);
  column->setSpacing(0);
  *layout = column;
  return block;
}

void clearLayout(QWidget* host) {
  QLayout* layout = host->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

// The page of the result view: no top bar, the kit's background.
class ResultPage : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colors(this).background);
  }
};

}  // namespace

GroupJoinRequestScreen::GroupJoinRequestScreen(foundation::ProviderContainer& container, QString slug,
                                               qint64 groupId, std::optional<api::GroupPublicCard> card,
                                               QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      slug_(std::move(slug)),
      groupId_(groupId),
      card_(std::move(card)) {
  setObjectName(u"group-join-request-screen"_s);
  // A draft kept across sign-in for this very group brings back its message (and its card when the route
  // brought none); taking it clears it. A draft of another group stays where it is.
  const std::optional<GroupJoinDraftData>& draft = container.read(groupJoinDraftProvider);
  if (draft && draft->slug == slug_ && draft->groupId == groupId_) {
    const std::optional<GroupJoinDraftData> taken =
        container.read(groupJoinDraftProvider.notifier())->takeFor(slug_, groupId_);
    if (taken) {
      if (!card_) card_ = taken->card;
      message_.setText(taken->message);
    }
  }

  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  root_->setSpacing(0);

  QPointer<GroupJoinRequestScreen> self(this);
  scope_.watch(groupJoinSubmitControllerProvider, [self](const GroupJoinSubmitState& state) {
    if (!self) return;
    const bool sending = state.isLoading();
    if (sending == self->sending_) return;
    self->sending_ = sending;
    self->render();
  });
  scope_.watch(authStateControllerProvider, [self](const AuthState&) {
    if (self) self->watchDocuments();
  });
  // Every keystroke re-decides Send, so that it follows the typing at once.
  connect(&message_, &TextEditingController::changed, this, [this] { render(); });
  build();
}

GroupJoinRequestScreen::~GroupJoinRequestScreen() {
  lifetime_.end();
  documentsWatch_ = foundation::Subscription();
  // The fields (of this page and of one replaced by the result) read the message controller until they are
  // gone; the controller is a member and would go first.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  page_ = nullptr;
}

bool GroupJoinRequestScreen::signedOut() const {
  return scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
}

void GroupJoinRequestScreen::watchDocuments() {
  const bool out = signedOut();
  if (documentsForSignedOut_ == out) return;
  documentsForSignedOut_ = out;
  QPointer<GroupJoinRequestScreen> self(this);
  auto onValue = [self](const std::optional<Documents>&, const Documents& next) {
    if (!self) return;
    self->documents_ = next;
    self->renderDocuments();
    self->render();
  };
  // Signed out: the church's public documents; otherwise the signed-in preview, which knows what this user
  // has already signed.
  documentsWatch_ = out ? scope_.container().listen(joinDocumentsProvider(slug_), onValue, true)
                        : scope_.container().listen(joinDocumentsPreviewProvider(slug_), onValue, true);
}

void GroupJoinRequestScreen::invalidateDocuments() {
  if (signedOut())
    scope_.container().invalidate(joinDocumentsProvider(slug_));
  else
    scope_.container().invalidate(joinDocumentsPreviewProvider(slug_));
}

bool GroupJoinRequestScreen::canSubmit() const {
  const QList<JoinDocument>* documents = documents_.valueOrNull();
  if (sending_ || !documents) return false;
  if (!allRequiredJoinDocumentsAccepted(*documents, accepted_)) return false;
  return leaderMessageCanSend(message_.text());
}

void GroupJoinRequestScreen::toggle(const QString& kind, bool checked) {
  error_.reset();
  if (checked)
    accepted_.insert(kind);
  else
    accepted_.remove(kind);
  renderDocuments();
  render();
}

void GroupJoinRequestScreen::fail(const QString& text) {
  error_ = text;
  render();
  showAppToast(this, text, {.kind = FeedbackKind::error});
}

void GroupJoinRequestScreen::showPanel(GroupJoinPanel panel, std::optional<qint64> chatId) {
  const auto coordinator = scope_.read(groupJoinSessionCoordinatorProvider);
  sessionReady_.emplace(coordinator->ensureMembershipSession());
  panel_ = panel;
  chatId_ = chatId;
  build();
}

void GroupJoinRequestScreen::openDocument(const QString& renderPath) {
  const QString language = textsLocaleName(this);
  if (auto links = scope_.read(deepLinkExternalLinksProvider))
    links->openJoinDocument(legalLangCode(language), renderPath);
}

QCoro::Task<> GroupJoinRequestScreen::submit() {
  if (!canSubmit()) co_return;
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  if (signedOut()) {
    error_ = s.groupJoinErrorSignIn();
    needsSignIn_ = true;
    render();
    co_return;
  }
  const QList<ConsentChoice> consents = acceptedConsentChoices(*documents_.valueOrNull(), accepted_);
  error_.reset();
  needsSignIn_ = false;
  render();
  auto alive = lifetime_.token();
  auto controller = scope_.read(groupJoinSubmitControllerProvider.notifier());
  // Named before the await: g++ 12 may destroy a temporary of a co_await expression twice.
  QString message = message_.text().trimmed();
  QString slug = slug_;
  std::exception_ptr failure;
  std::optional<api::GroupJoinRequestResponse> reply;
  try {
    reply = co_await controller->submit(consents, groupId_, std::move(message), std::move(slug));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    showPanel(GroupJoinPanel::success, reply->chatId);
    co_return;
  }
  const GroupJoinFailureEffect effect = groupJoinFailureEffect(s, failure);
  if (effect.showAlreadySent) {
    showPanel(GroupJoinPanel::alreadySent, std::nullopt);
    co_return;
  }
  if (effect.reloadDocuments) {
    invalidateDocuments();
    accepted_.clear();
    renderDocuments();
  }
  if (effect.needsSignIn) needsSignIn_ = true;
  if (effect.text) fail(*effect.text);
}

void GroupJoinRequestScreen::signInToSend() {
  if (!card_) return;
  foundation::ProviderContainer& container = scope_.container();
  container.read(groupJoinDraftProvider.notifier())
      ->setState(
          GroupJoinDraftData{.slug = slug_, .groupId = groupId_, .card = *card_, .message = message_.text()});
  container.read(pendingAuthReturnProvider.notifier())
      ->setState(AppRoutes::groupJoinRequestPath(slug_, groupId_));
  if (auto router = container.read(appRouterProvider)) router->go(u"/auth/phone"_s);
}

QCoro::Task<> GroupJoinRequestScreen::openChats() {
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &scope_.container();
  bool ready = false;
  if (sessionReady_) {
    foundation::SharedFuture<bool> pending = *sessionReady_;
    try {
      ready = co_await pending;
    } catch (...) {
      ready = false;
    }
  }
  if (!alive) co_return;
  if (ready && chatId_) {
    const GroupChatOpener open = container->read(groupChatOpenerProvider);
    GroupChatOpenRequest request{.chatId = *chatId_, .replace = true};
    if (open) co_await open(this, std::move(request));
    co_return;
  }
  if (auto router = container->read(appRouterProvider)) router->go(u"/home"_s);
}

void GroupJoinRequestScreen::build() {
  if (page_) {
    page_->hide();
    page_->deleteLater();
  }
  page_ = nullptr;
  field_ = nullptr;
  documentsBlock_ = documentsHost_ = errorBlock_ = signInBlock_ = nullptr;
  submit_ = nullptr;
  if (panel_)
    page_ = buildResult();
  else if (!card_)
    page_ = buildUnavailable();
  else
    page_ = buildForm();
  root_->addWidget(page_);
  if (!panel_ && card_) {
    documentsForSignedOut_.reset();
    watchDocuments();
  }
  render();
}

QWidget* GroupJoinRequestScreen::buildForm() {
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  QPointer<GroupJoinRequestScreen> self(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new LeaderComposeRecipientCard(
      card_->name, groupRecipientLeadersLine(GroupsChatsStrings::of(this), *card_),
      u"group-join-recipient-name"_s, content));
  column->addSpacing(20);

  field_ = new HalvorenTextField(s.groupJoinMessageLabel(), &message_, content);
  field_->setObjectName(u"group-join-message-field"_s);
  field_->setHint(s.groupJoinMessageHint());
  field_->setKeyboardType(KeyboardKind::multiline);
  field_->setMinLines(4);
  field_->setMaxLines(8);
  field_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  field_->setMaxLength(kLeaderMessageMaxLength);
  field_->setShowCounter(true);
  column->addWidget(field_);
  column->addSpacing(6);
  column->addWidget(new LeaderComposeSectionLabel(s.groupJoinMessageNote(), content));

  QVBoxLayout* documentsColumn = nullptr;
  documentsBlock_ = gappedBlock(16, content, &documentsColumn);
  documentsColumn->addWidget(new LeaderComposeSectionLabel(s.groupJoinDocumentsCaption(), documentsBlock_));
  documentsColumn->addSpacing(8);
  documentsHost_ = new QWidget(documentsBlock_);
  auto* hostLayout = new QVBoxLayout(documentsHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  hostLayout->setSpacing(0);
  documentsColumn->addWidget(documentsHost_);
  column->addWidget(documentsBlock_);

  QVBoxLayout* errorColumn = nullptr;
  errorBlock_ = gappedBlock(16, content, &errorColumn);
  column->addWidget(errorBlock_);

  QVBoxLayout* signInColumn = nullptr;
  signInBlock_ = gappedBlock(16, content, &signInColumn);
  auto* signIn = new SecondaryButton(s.groupJoinSignIn(), signInBlock_);
  signIn->setObjectName(u"group-join-sign-in"_s);
  signIn->setOnPressed([self] {
    if (self) self->signInToSend();
  });
  signInColumn->addWidget(signIn);
  column->addWidget(signInBlock_);

  column->addSpacing(24);
  submit_ = new PrimaryButton(s.groupJoinSubmit(), content);
  submit_->setObjectName(u"group-join-submit"_s);
  column->addWidget(submit_);

  return new LeaderComposeScaffold(
      s.groupJoinTitle(),
      [self] {
        if (self)
          foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self,
                                                    AppRoutes::guestGroupsPath(self->slug_)),
                            kJoinArea);
      },
      {content}, u"group-join-body"_s, this);
}

QWidget* GroupJoinRequestScreen::buildUnavailable() {
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  QPointer<GroupJoinRequestScreen> self(this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 48, 0, 0);
  column->setSpacing(0);
  auto* text = new KitLabel(s.groupJoinUnavailable(), TextStyles::body, primaryOf, content);
  text->setObjectName(u"group-join-unavailable"_s);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(3);
  column->addWidget(text);
  column->addSpacing(16);
  auto* back = new SecondaryButton(s.groupJoinUnavailableBack(), content);
  back->setObjectName(u"group-join-unavailable-back"_s);
  back->setOnPressed([self] {
    if (!self) return;
    if (auto router = self->scope_.read(appRouterProvider))
      router->go(AppRoutes::guestGroupsPath(self->slug_));
  });
  column->addWidget(back);
  return new LeaderComposeScaffold(
      s.groupJoinTitle(),
      [self] {
        if (self)
          foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self,
                                                    AppRoutes::guestGroupsPath(self->slug_)),
                            kJoinArea);
      },
      {content}, u"group-join-unavailable-body"_s, this);
}

QWidget* GroupJoinRequestScreen::buildResult() {
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  QPointer<GroupJoinRequestScreen> self(this);
  const bool success = panel_ == GroupJoinPanel::success;
  auto* page = new ResultPage(this);
  page->setObjectName(u"group-join-result"_s);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addStretch(1);
  auto* column = new QWidget(page);
  column->setMaximumWidth(LeaderComposeScaffold::kColumnWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SuccessCheckBadge(96, column), 0, Qt::AlignHCenter);
  layout->addSpacing(20);
  auto* title = new KitLabel(success ? s.groupJoinResultSuccessTitle() : s.groupJoinResultAlreadySentTitle(),
                             kResultTitleStyle, primaryOf, column);
  title->setObjectName(u"group-join-result-title"_s);
  title->setAlignment(Qt::AlignHCenter);
  title->setMaxLines(3);
  layout->addWidget(title);
  layout->addSpacing(8);
  auto* text = new KitLabel(success ? s.groupJoinResultSuccessText() : s.groupJoinResultAlreadySentText(),
                            TextStyles::callout, secondaryOf, column);
  text->setObjectName(u"group-join-result-text"_s);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(8);
  layout->addWidget(text);
  layout->addSpacing(24);
  auto* toChats = new PrimaryButton(s.groupJoinResultToChats(), column);
  toChats->setObjectName(u"group-join-result-to-chats"_s);
  toChats->setOnPressed([self] {
    if (self) foundation::spawn(self->openChats(), kJoinArea);
  });
  layout->addWidget(toChats);
  // As wide as the window allows, up to the compose column's width.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(column, 100);
  row->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(1);
  return page;
}

void GroupJoinRequestScreen::renderDocuments() {
  if (!documentsHost_) return;
  clearLayout(documentsHost_);
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  QPointer<GroupJoinRequestScreen> self(this);
  QLayout* host = documentsHost_->layout();
  const QList<JoinDocument>* documents = documents_.valueOrNull();
  // A list that is there and entirely signed asks nothing of the user: no block at all.
  const bool allSigned = documents && !documents->isEmpty() &&
                         std::all_of(documents->begin(), documents->end(),
                                     [](const JoinDocument& d) { return d.alreadySigned; });
  documentsBlock_->setVisible(!allSigned);
  if (!documents && documents_.hasError()) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto* line = new FeedbackInline(FeedbackKind::error, s.groupJoinDocumentsLoadError(), box);
    line->setObjectName(u"group-join-consent-load-error"_s);
    column->addWidget(line);
    column->addSpacing(12);
    auto* retry = new SecondaryButton(s.groupJoinDocumentsRetry(), box);
    retry->setObjectName(u"group-join-consent-retry"_s);
    retry->setOnPressed([self] {
      if (self) self->invalidateDocuments();
    });
    column->addWidget(retry);
    host->addWidget(new HalvorenFormCard({box}, documentsHost_));
    return;
  }
  if (!documents) {
    auto* box = new QWidget(documentsHost_);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 20, 0, 20);
    auto* spinner = new Spinner(box);
    spinner->setObjectName(u"group-join-consent-loading"_s);
    spinner->setFixedSize(24, 24);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    host->addWidget(box);
    return;
  }
  QList<QWidget*> rows;
  for (const JoinDocument& d : *documents) {
    QWidget* padded = buildDocumentRow(d);
    rows.append(padded);
  }
  auto* card = new HalvorenFormCard(rows, documentsHost_);
  card->setObjectName(u"group-join-consent-card"_s);
  if (sending_) {
    auto* dim = new QGraphicsOpacityEffect(card);
    dim->setOpacity(0.4);
    card->setGraphicsEffect(dim);
    card->setEnabled(false);
  }
  if (rows.isEmpty()) card->setMinimumHeight(24);
  host->addWidget(card);
}

// One document's consent: its title and version (either opens it), "signed already" when it is, and the box.
QWidget* GroupJoinRequestScreen::buildDocumentRow(const JoinDocument& d) {
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  QPointer<GroupJoinRequestScreen> self(this);
  const QString kind = d.kind;
  const QString renderPath = d.renderPath;
  auto open = [self, renderPath] {
    if (self) self->openDocument(renderPath);
  };
  QList<ConsentTextSpan> spans;
  spans.append({.text = d.title, .color = accentOf, .onTap = open});
  if (d.alreadySigned) {
    spans.append({.text = u" · "_s + s.groupJoinDocumentAlreadySigned(),
                  .style = TextStyles::caption,
                  .color = secondaryOf});
  }
  spans.append({.text = QString(QChar::LineSeparator)});
  spans.append({.text = s.groupJoinDocumentVersion(d.textVersion),
                .style = TextStyles::caption,
                .color = secondaryOf});
  spans.append({.text = u"   "_s, .style = TextStyles::caption});
  spans.append(
      {.text = s.groupJoinDocumentOpen(), .style = TextStyles::caption, .color = accentOf, .onTap = open});
  std::function<void(bool)> onChanged;
  if (!sending_) {
    // A signed document stays ticked whatever the box is told.
    if (d.alreadySigned)
      onChanged = [](bool) {};
    else
      onChanged = [self, kind](bool checked) {
        if (self) self->toggle(kind, checked);
      };
  }
  auto* row = new DocumentConsent(joinDocumentAccepted(d, accepted_), std::move(onChanged), std::move(spans));
  row->setObjectName(u"group-join-consent-checkbox-"_s + kind);
  auto* padded = new QWidget;
  auto* padding = new QVBoxLayout(padded);
  padding->setContentsMargins(12, 8, 16, 8);
  padding->addWidget(row);
  return padded;
}

void GroupJoinRequestScreen::render() {
  if (!submit_) return;
  const GroupsJoinStrings s = GroupsJoinStrings::of(this);
  field_->setEnabled(!sending_);
  // The rows follow the sending flag (dimmed, no input) and the ticks; rebuilt only when the flag flips.
  if (documentsHost_ && documentsHost_->property("sending").toBool() != sending_) {
    documentsHost_->setProperty("sending", sending_);
    renderDocuments();
  }
  QLayout* errorLayout = errorBlock_->layout();
  clearLayout(errorBlock_);
  if (error_) {
    auto* banner = new FeedbackInline(FeedbackKind::error, *error_, errorBlock_);
    banner->setObjectName(u"group-join-error-banner"_s);
    errorLayout->addWidget(banner);
  }
  errorBlock_->setVisible(error_.has_value());
  signInBlock_->setVisible(needsSignIn_);
  submit_->setLabel(sending_ ? s.groupJoinSending() : s.groupJoinSubmit());
  submit_->setLoading(sending_);
  QPointer<GroupJoinRequestScreen> self(this);
  submit_->setOnPressed(canSubmit() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kJoinArea);
  })
                                    : std::function<void()>());
}

}  // namespace halvoren
