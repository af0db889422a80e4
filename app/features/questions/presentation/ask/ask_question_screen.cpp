#include "app/features/questions/presentation/ask/ask_question_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/errors/failure_text.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/leader_compose/leader_compose_scaffold.h"
#include "app/core/ui/leader_compose/leader_compose_section_label.h"
#include "app/core/utils/external_links.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/features/questions/application/ask_question_draft.h"
#include "app/features/questions/application/my_questions_controller.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/domain/ask_question_exception.h"
#include "app/features/questions/presentation/ask/ask_question_rules.h"
#include "app/l10n/errors_strings.h"
#include "app/l10n/questions_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAskArea = u"[AskQuestion]"_s;
constexpr char32_t kTopicGlyph = 0xE3E8;  // question
constexpr char32_t kCheckGlyph = 0xE182;

QColor primaryOf(const QWidget* w) { return colors(w).textPrimary; }
QColor secondaryOf(const QWidget* w) { return colors(w).textSecondary; }

void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater(), w->hide();
    delete item;
  }
}

class SuccessPage : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colors(this).background);
  }
};

// The check mark at the end of the chosen topic's row.
class TopicCheck : public QWidget {
 public:
  explicit TopicCheck(QWidget* parent) : QWidget(parent) { setFixedSize(22, 22); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), kCheckGlyph, 20, colors(this).accent, IconStyle::bold);
  }
};

}  // namespace

AskQuestionScreen::AskQuestionScreen(foundation::ProviderContainer& container, QString slug,
                                     std::optional<qint64> topicId, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)), topicId_(topicId) {
  setObjectName(u"ask-question-screen"_s);
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<AskQuestionScreen> self(this);

  // A draft kept across sign-in for this church starts the text; it is forgotten right after.
  auto draft = container.read(askQuestionDraftProvider.notifier());
  if (draft->state() && draft->state()->slug == slug_) {
    message_.setText(draft->state()->message);
    QTimer::singleShot(0, this, [self] {
      if (self) self->scope_.read(askQuestionDraftProvider.notifier())->takeFor(self->slug_);
    });
  }

  const QList<QWidget*> parts = buildParts();
  page_ = new LeaderComposeScaffold(
      s.questionsAskTitle(),
      [self] {
        if (self) self->back();
      },
      parts, u"ask-question-body"_s, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);

  watchSources();
  renderTopics();
  renderConsents();
  render();
}

// The page's parts, top to bottom: topics, intro, the message, consents, the error, sign in and submit.
QList<QWidget*> AskQuestionScreen::buildParts() {
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<AskQuestionScreen> self(this);
  QList<QWidget*> parts;
  topicBox_ = new QWidget(this);
  topicLayout_ = new QVBoxLayout(topicBox_);
  topicLayout_->setContentsMargins(0, 0, 0, 0);
  topicLayout_->setSpacing(8);
  auto* intro = new KitLabel(s.questionsAskIntro(), TextStyles::callout, secondaryOf, this);
  intro->setMaxLines(0);
  field_ = new HalvorenTextField(s.questionsAskMessageLabel(), &message_);
  field_->setObjectName(u"ask-question-message-field"_s);
  field_->setHint(s.questionsAskMessageHint());
  field_->setHelperText(s.questionsAskMessageNote());
  field_->setKeyboardType(KeyboardKind::multiline);
  field_->setMinLines(5);
  field_->setMaxLines(8);
  field_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  field_->setMaxLength(kAskQuestionMaxLength);
  field_->setShowCounter(true);
  consentBox_ = new QWidget(this);
  consentLayout_ = new QVBoxLayout(consentBox_);
  consentLayout_->setContentsMargins(0, 0, 0, 0);
  consentLayout_->setSpacing(8);
  errorBox_ = new QWidget(this);
  errorLayout_ = new QVBoxLayout(errorBox_);
  errorLayout_->setContentsMargins(0, 0, 0, 0);
  signIn_ = new PrimaryButton(s.questionsAskSignIn());
  signIn_->setObjectName(u"ask-question-sign-in"_s);
  signIn_->setOnPressed([self] {
    if (self) self->signIn();
  });
  submit_ = new PrimaryButton(s.questionsAskSubmit());
  submit_->setObjectName(u"ask-question-submit"_s);
  parts << topicBox_ << intro << field_ << consentBox_ << errorBox_ << signIn_ << submit_;
  return parts;
}

// The church's topics, the membership and the documents it asks consent to, the sending, and the sign-in.
void AskQuestionScreen::watchSources() {
  QPointer<AskQuestionScreen> self(this);
  connect(&message_, &TextEditingController::changed, this, [this] { render(); });
  scope_.watch(churchVitrineProvider(slug_), [self](const foundation::AsyncValue<ChurchShowcase>& v) {
    if (!self) return;
    const ChurchShowcase* showcase = v.valueOrNull();
    self->topics_ = showcase && !v.hasError() ? showcase->questionTopics : QList<ShowcaseQuestionTopic>{};
    self->renderTopics();
    self->render();
  });
  scope_.watch(isWorkspaceMemberProvider(slug_), [self](const foundation::AsyncValue<bool>&) {
    if (!self) return;
    self->renderConsents();
    self->render();
  });
  scope_.watch(joinDocumentsProvider(slug_), [self](const foundation::AsyncValue<QList<JoinDocument>>& v) {
    if (!self) return;
    self->documents_ =
        v.isLoading() || v.hasError() || !v.valueOrNull() ? std::nullopt : std::optional(*v.valueOrNull());
    self->documentsFailed_ = !v.isLoading() && v.hasError();
    self->renderConsents();
    self->render();
  });
  scope_.watch(askQuestionSubmitControllerProvider, [self](const AskQuestionSendState& state) {
    if (!self) return;
    self->sending_ = state.isLoading();
    self->render();
  });
  scope_.watch(authStateControllerProvider, [self](const AuthState&) {
    if (self) self->render();
  });
}

AskQuestionScreen::~AskQuestionScreen() {
  lifetime_.end();
  // The field reads the message controller until it is gone; the controller is a member and would go first.
  delete page_;
}

bool AskQuestionScreen::isMember() const {
  const foundation::AsyncValue<bool> v = scope_.read(isWorkspaceMemberProvider(slug_));
  const bool* member = v.valueOrNull();
  return member && !v.hasError() && *member;
}

bool AskQuestionScreen::signedOut() const {
  return scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
}

bool AskQuestionScreen::pickerShown() const { return askTopicPickerShown(topicId_, topics_); }

std::optional<qint64> AskQuestionScreen::effectiveTopic() const {
  return askEffectiveTopic(topicId_, topics_, selectedTopic_);
}

bool AskQuestionScreen::canSubmit() const {
  return askCanSubmit({.sending = sending_,
                       .consentsComplete = askConsentsComplete(isMember(), documents_, accepted_),
                       .pickerShown = pickerShown(),
                       .topic = effectiveTopic(),
                       .message = message_.text()});
}

void AskQuestionScreen::render() {
  if (submitted_) return;
  const QuestionsStrings s = QuestionsStrings::of(this);
  field_->setEnabled(!sending_);
  field_->setErrorText(askMessageTooLong(message_.text()) ? std::optional(s.questionsAskMessageTooLong())
                                                          : std::nullopt);
  signIn_->setVisible(showSignIn_);
  submit_->setLabel(sending_ ? s.questionsAskSending() : s.questionsAskSubmit());
  QPointer<AskQuestionScreen> self(this);
  submit_->setOnPressed(canSubmit() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kAskArea);
  })
                                    : std::function<void()>());
}

void AskQuestionScreen::renderTopics() {
  clearLayout(topicLayout_);
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<AskQuestionScreen> self(this);
  if (!pickerShown()) {
    const std::optional<qint64> topic = effectiveTopic();
    for (const ShowcaseQuestionTopic& t : topics_) {
      if (!topic || t.id != *topic) continue;
      auto* heading = new KitLabel(t.title, TextStyles::headline, primaryOf, topicBox_);
      heading->setObjectName(u"ask-question-topic-title"_s);
      heading->setMaxLines(2);
      topicLayout_->addWidget(heading);
    }
    topicBox_->setVisible(topicLayout_->count() > 0);
    return;
  }
  topicLayout_->addWidget(new LeaderComposeSectionLabel(s.questionsAskTopicCaption(), topicBox_));
  QList<QWidget*> rows;
  const std::optional<qint64> chosen = effectiveTopic();
  for (const ShowcaseQuestionTopic& t : topics_) {
    auto* row = new HalvorenFormRow(t.title);
    row->setObjectName(u"ask-question-topic-%1"_s.arg(t.id));
    row->setLeading(new SettingsIconTile(kTopicGlyph, colors(this).accent, std::nullopt, 48));
    if (t.subtitle) {
      auto* title = new QWidget;
      auto* column = new QVBoxLayout(title);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(2);
      auto* name = new KitLabel(t.title, TextStyles::body, primaryOf, title);
      name->setMaxLines(2);
      auto* sub = new KitLabel(*t.subtitle, TextStyles::footnote, secondaryOf, title);
      sub->setMaxLines(2);
      column->addWidget(name);
      column->addWidget(sub);
      row->setTitleWidget(title);
    }
    if (chosen && *chosen == t.id) row->setValueWidget(new TopicCheck(row));
    const qint64 id = t.id;
    row->setOnTap([self, id] {
      if (!self || self->sending_) return;
      self->selectedTopic_ = id;
      self->error_.reset();
      self->renderError();
      self->renderTopics();
      self->render();
    });
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, topicBox_);
  card->setObjectName(u"ask-question-topic-picker"_s);
  topicLayout_->addWidget(card);
  topicBox_->setVisible(true);
}

void AskQuestionScreen::renderConsents() {
  clearLayout(consentLayout_);
  if (isMember()) {
    consentBox_->setVisible(false);
    return;
  }
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<AskQuestionScreen> self(this);
  consentBox_->setVisible(true);
  consentLayout_->addWidget(new LeaderComposeSectionLabel(s.questionsAskConsentCaption(), consentBox_));
  if (documentsFailed_) {
    auto* line = new FeedbackInline(FeedbackKind::error, s.questionsAskConsentLoadError(), consentBox_);
    line->setObjectName(u"ask-question-consent-load-error"_s);
    consentLayout_->addWidget(line);
    auto* retry = new SecondaryButton(s.questionsRetry(), consentBox_);
    retry->setObjectName(u"ask-question-consent-retry"_s);
    retry->setOnPressed([self] {
      if (self) self->scope_.container().invalidate(joinDocumentsProvider(self->slug_));
    });
    consentLayout_->addWidget(retry);
    return;
  }
  if (!documents_) {
    consentLayout_->addWidget(new Spinner(consentBox_), 0, Qt::AlignHCenter);
    return;
  }
  if (documents_->isEmpty()) {
    consentBox_->setVisible(false);
    return;
  }
  QList<DocumentConsentItem> items;
  for (const JoinDocument& d : *documents_) {
    const QString kind = d.kind;
    const QString renderPath = d.renderPath;
    items.append(DocumentConsentItem{.title = d.title,
                                     .consented = accepted_.contains(kind),
                                     .onChanged =
                                         [self, kind](bool on) {
                                           if (!self || self->sending_) return;
                                           if (on)
                                             self->accepted_.insert(kind);
                                           else
                                             self->accepted_.remove(kind);
                                           self->error_.reset();
                                           self->renderError();
                                           self->renderConsents();
                                           self->render();
                                         },
                                     .onTitleTap =
                                         [self, renderPath] {
                                           if (self) self->openDocument(renderPath);
                                         },
                                     .key = u"ask-question-consent-checkbox-"_s + kind});
  }
  consentLayout_->addWidget(new DocumentsCard(items, consentBox_));
}

void AskQuestionScreen::renderError() {
  clearLayout(errorLayout_);
  errorBox_->setVisible(error_.has_value());
  if (!error_) return;
  auto* banner = new FeedbackInline(FeedbackKind::error, *error_, errorBox_);
  banner->setObjectName(u"ask-question-error-banner"_s);
  errorLayout_->addWidget(banner);
}

void AskQuestionScreen::openDocument(const QString& renderPath) {
  const QString language = textsLocaleName(this);
  if (auto links = scope_.read(deepLinkExternalLinksProvider))
    links->openJoinDocument(legalLangCode(language), renderPath);
}

void AskQuestionScreen::back() {
  if (sending_) return;
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::churchQuestionsPath(slug_)),
                    kAskArea);
}

void AskQuestionScreen::signIn() {
  foundation::ProviderContainer& container = scope_.container();
  container.read(askQuestionDraftProvider.notifier())
      ->setState(AskQuestionDraftData{.slug = slug_, .message = message_.text()});
  container.read(pendingAuthReturnProvider.notifier())
      ->setState(AppRoutes::churchQuestionAskPath(slug_, effectiveTopic()));
  if (auto router = container.read(appRouterProvider)) router->go(u"/auth/phone"_s);
}

QCoro::Task<> AskQuestionScreen::submit() {
  if (!canSubmit()) co_return;
  const QuestionsStrings s = QuestionsStrings::of(this);
  if (signedOut()) {
    error_ = s.questionsAskUnauthorized();
    showSignIn_ = true;
    renderError();
    render();
    co_return;
  }
  auto alive = lifetime_.token();
  const QList<ConsentChoice> consents =
      askConsentsToSend(isMember(), documents_.value_or(QList<JoinDocument>{}), accepted_);
  error_.reset();
  showSignIn_ = false;
  renderError();
  auto controller = scope_.read(askQuestionSubmitControllerProvider.notifier());
  std::exception_ptr failure;
  try {
    co_await controller->submit(consents, message_.text().trimmed(), slug_, effectiveTopic());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  foundation::ProviderContainer& container = scope_.container();
  if (!failure) {
    container.invalidate(myQuestionsControllerProvider(slug_));
    showSuccess();
    co_return;
  }
  AskRefusal refusal{.text = s.questionsAskSendFailed()};
  try {
    std::rethrow_exception(failure);
  } catch (const AskQuestionException& e) {
    refusal =
        askRefusalFor(e.reason(), e.message(), s,
                      failureText(e.cause(), std::nullopt, ErrorsStrings::of(this).errorsCheckConnection(),
                                  s.questionsAskSendFailed()));
  } catch (...) {
  }
  if (refusal.leaveForChurch) {
    if (auto router = container.read(appRouterProvider)) router->go(AppRoutes::churchVitrinePath(slug_));
    co_return;
  }
  if (refusal.reloadShowcase) container.invalidate(churchVitrineProvider(slug_));
  if (refusal.reloadDocuments) {
    accepted_.clear();
    container.invalidate(joinDocumentsProvider(slug_));
    container.invalidate(isWorkspaceMemberProvider(slug_));
  }
  error_ = refusal.text;
  showSignIn_ = refusal.showSignIn;
  renderError();
  renderConsents();
  render();
}

void AskQuestionScreen::showSuccess() {
  submitted_ = true;
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<AskQuestionScreen> self(this);
  page_->hide();
  auto* page = new SuccessPage(this);
  page->setObjectName(u"ask-question-success"_s);
  // Read as an alert: the keyboard entering it on "To my questions" is heard after its title and its words,
  // in one breath (a separate announcement and the focus would each cut the other short).
  setAccessibleDialog(page, QAccessible::AlertMessage);
  page->setAccessibleName(s.questionsAskSuccessTitle());
  page->setAccessibleDescription(s.questionsAskSuccessText());
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addStretch(1);
  auto* column = new QWidget(page);
  column->setMaximumWidth(LeaderComposeScaffold::kColumnWidth);
  auto* inner = new QVBoxLayout(column);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addWidget(new SuccessCheckBadge(96, column), 0, Qt::AlignHCenter);
  inner->addSpacing(20);
  auto* title = new KitLabel(s.questionsAskSuccessTitle(), TextStyles::title, primaryOf, column);
  title->setObjectName(u"ask-question-success-title"_s);
  title->setAlignment(Qt::AlignHCenter);
  title->setMaxLines(3);
  inner->addWidget(title);
  inner->addSpacing(8);
  auto* text = new KitLabel(s.questionsAskSuccessText(), TextStyles::callout, secondaryOf, column);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(8);
  inner->addWidget(text);
  inner->addSpacing(24);
  auto* toList = new PrimaryButton(s.questionsAskSuccessToList(), column);
  toList->setObjectName(u"ask-question-success-to-list"_s);
  toList->setOnPressed([self] {
    if (!self) return;
    if (auto router = self->scope_.read(appRouterProvider))
      router->go(AppRoutes::churchQuestionsPath(self->slug_));
  });
  inner->addWidget(toList);
  outer->addWidget(column, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  layout()->addWidget(page);
  page->show();
  // Off the form that hid, whose controls no longer take it.
  giveKeyboard(toList);
}

}  // namespace halvoren
