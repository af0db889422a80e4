#include "app/features/questions/my_questions/my_questions_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/questions/question_status_chip.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/questions/my_questions/question_ink.h"
#include "app/features/questions/my_questions/question_media.h"
#include "app/l10n/ideas_strings.h"
#include "app/l10n/questions_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kListArea = u"[MyQuestions]"_s;
constexpr char32_t kPlusGlyph = 0xE3D4;
constexpr char32_t kChatsGlyph = 0xE17E;
constexpr int kLoadMoreDistance = 200;
constexpr int kShortList = 3;

QCoro::Task<> refreshMyQuestions(foundation::ProviderContainer* container, QString slug) {
  co_await container->read(myQuestionsControllerProvider(slug).notifier())->refresh();
}

QWidget* centred(QWidget* parent, const QList<QWidget*>& parts) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  layout->addStretch(1);
  for (QWidget* w : parts) layout->addWidget(w, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

}  // namespace

MyQuestionsScreen::MyQuestionsScreen(foundation::ProviderContainer& container, QString slug,
                                     std::optional<qint64> topicId, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)), topicId_(topicId) {
  setObjectName(u"my-questions-screen"_s);
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<MyQuestionsScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.questionsMineTitle());
  bar->topBar()->setOnBack([self] {
    if (self)
      foundation::spawn(
          BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::churchVitrinePath(self->slug_)),
          kListArea);
  });
  auto* askButton = new AuthTopBarIconButton(kPlusGlyph, s.questionsAskAction());
  askButton->setObjectName(u"my-questions-toolbar-ask"_s);
  askButton->setOnTap([self] {
    if (self) self->ask();
  });
  bar->topBar()->setEndIconButton(askButton);
  column->addWidget(bar);

  stack_ = new QStackedWidget(this);
  auto* spinner = new Spinner;
  spinner->setFixedSize(28, 28);
  spinner->setStyle(colors(this).accent, 2.5);
  loading_ = centred(stack_, {spinner});
  auto* errorText = new KitLabel(s.questionsMineLoadError(), TextStyles::callout, questionSecondaryInk);
  errorText->setObjectName(u"my-questions-load-error"_s);
  errorText->setAlignment(Qt::AlignHCenter);
  errorText->setMaxLines(4);
  auto* retry = new SecondaryButton(s.questionsRetry());
  retry->setObjectName(u"my-questions-retry"_s);
  retry->setOnPressed([self] {
    if (self) self->scope_.container().invalidate(myQuestionsControllerProvider(self->slug_));
  });
  error_ = centred(stack_, {errorText, retry});
  ScrollPage page = makeScrollPage(stack_, {.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 12});
  area_ = page.area;
  column_ = page.layout;
  // The list (and the empty view in its place) can be pulled down, or refreshed with F5.
  listPull_ = new PullToRefresh(stack_);
  listPull_->setBody(area_);
  listPull_->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  listPull_->setOnRefresh(
      [pullContainer, churchSlug = slug_] { return refreshMyQuestions(pullContainer, churchSlug); });
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(listPull_);
  column->addWidget(stack_, 1);
  connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeLoadMore(); });

  scope_.watch(myQuestionsControllerProvider(slug_),
               [self](const foundation::AsyncValue<MyQuestionsState>& v) {
                 if (self) self->render(v);
               });
}

void MyQuestionsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void MyQuestionsScreen::ask() {
  if (auto router = scope_.read(appRouterProvider))
    foundation::spawn(router->push(AppRoutes::churchQuestionAskPath(slug_, topicId_)), kListArea);
}

void MyQuestionsScreen::maybeLoadMore() {
  const QScrollBar* bar = area_->verticalScrollBar();
  if (bar->maximum() - bar->value() >= kLoadMoreDistance) return;
  const foundation::AsyncValue<MyQuestionsState> v = scope_.read(myQuestionsControllerProvider(slug_));
  if (!v.valueOrNull() || !v.valueOrNull()->hasMore) return;
  foundation::spawn(scope_.read(myQuestionsControllerProvider(slug_).notifier())->loadMore(), kListArea);
}

void MyQuestionsScreen::render(const foundation::AsyncValue<MyQuestionsState>& value) {
  const MyQuestionsState* state = value.valueOrNull();
  if (!state) {
    stack_->setCurrentWidget(value.hasError() ? error_ : loading_);
    return;
  }
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->hide(), w->deleteLater();
    delete item;
  }
  if (state->items.isEmpty())
    renderEmpty();
  else
    renderList(*state);
  stack_->setCurrentWidget(listPull_);
  if (!state->items.isEmpty())
    QMetaObject::invokeMethod(
        this, [this] { maybeLoadMore(); }, Qt::QueuedConnection);
}

void MyQuestionsScreen::renderEmpty() {
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<MyQuestionsScreen> self(this);
  const bool signedOut = scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
  column_->addSpacing(48);
  column_->addWidget(new SettingsIconTile(kChatsGlyph, colors(this).surfaceAlt, colors(this).accent, 64), 0,
                     Qt::AlignHCenter);
  auto* title = new KitLabel(s.questionsMineEmptyTitle(), TextStyles::title, questionPrimaryInk);
  title->setObjectName(u"my-questions-empty-title"_s);
  title->setAlignment(Qt::AlignHCenter);
  title->setMaxLines(2);
  column_->addWidget(title);
  auto* text = new KitLabel(signedOut ? s.questionsMineEmptySignedOut() : s.questionsMineEmptyText(),
                            TextStyles::callout, questionSecondaryInk);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(6);
  column_->addWidget(text);
  auto* cta = new PrimaryButton(s.questionsAskAction());
  cta->setObjectName(u"my-questions-empty-ask-cta"_s);
  cta->setOnPressed([self] {
    if (self) self->ask();
  });
  column_->addWidget(cta);
  column_->addStretch(1);
}

void MyQuestionsScreen::renderList(const MyQuestionsState& state) {
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<MyQuestionsScreen> self(this);
  QList<QWidget*> rows;
  for (const MyQuestion& q : state.items) rows.append(questionRow(q));
  auto* card = new HalvorenFormCard(rows);
  card->setDividerIndent(58, 0);
  column_->addWidget(card);
  if (state.loadingMore) {
    auto* spinner = new Spinner;
    spinner->setFixedSize(24, 24);
    spinner->setStyle(colors(this).accent, 2);
    column_->addWidget(spinner, 0, Qt::AlignHCenter);
  }
  if (state.items.size() < kShortList) {
    auto* cta = new PrimaryButton(s.questionsAskAction());
    cta->setObjectName(u"my-questions-ask-cta"_s);
    cta->setOnPressed([self] {
      if (self) self->ask();
    });
    column_->addWidget(cta);
  }
  column_->addStretch(1);
}

QWidget* MyQuestionsScreen::questionRow(const MyQuestion& question) {
  const QuestionsStrings s = QuestionsStrings::of(this);
  const IdeasStrings counts = IdeasStrings::of(this);
  auto* row = new HalvorenFormRow();
  row->setObjectName(u"my-question-card-%1"_s.arg(question.id));
  row->setChevron(true);
  row->setLeading(new QuestionStatusPlate(question.status, row));
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 10, 0, 10);
  layout->setSpacing(3);
  auto* text = new KitLabel(question.questionText, TextStyles::body, questionPrimaryInk, body);
  text->setMaxLines(2);
  layout->addWidget(text);
  const bool answered = !question.answers.isEmpty();
  QString line;
  if (question.topicTitle) line = *question.topicTitle + u" · "_s;
  line +=
      answered ? counts.myQuestionsAnswersCount(int(question.answers.size())) : s.questionsAwaitingAnswer();
  line += u" · "_s + questionTimestampLabel(this, question.createdAt);
  auto* meta = new KitLabel(line, TextStyles::footnote,
                            answered ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).success; })
                                     : KitLabel::ColorOf(questionSecondaryInk),
                            body);
  meta->setMaxLines(1);
  layout->addWidget(meta);
  row->setTitleWidget(body);
  QPointer<MyQuestionsScreen> self(this);
  const qint64 id = question.id;
  row->setOnTap([self, id] {
    if (!self) return;
    if (auto router = self->scope_.read(appRouterProvider))
      foundation::spawn(router->push(AppRoutes::churchQuestionDetailPath(self->slug_, id)), kListArea);
  });
  return row;
}

}  // namespace halvoren
