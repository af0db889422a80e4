#include "app/features/questions/presentation/my_questions/my_questions_screen.h"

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
#include "app/core/ui/form/form_card_rows.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_near_end.h"
#include "app/core/ui/list/list_retry_row.h"
#include "app/core/ui/list/list_row_overlay.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/questions/question_status_chip.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/questions/presentation/my_questions/question_ink.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/l10n/ideas_strings.h"
#include "app/l10n/questions_strings.h"
#include "app/l10n/received_text.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kListArea = u"[MyQuestions]"_s;
constexpr char32_t kPlusGlyph = 0xE3D4;
constexpr char32_t kChatsGlyph = 0xE17E;
constexpr int kLoadMoreDistance = 200;
constexpr int kShortList = 3;
constexpr double kMaxListWidth = 720;
constexpr double kListSide = 16;
const QString kLoadingMoreKey = u"my-questions-loading-more"_s;
const QString kAskKey = u"my-questions-ask-cta"_s;
const QString kRetryMoreKey = u"my-questions-retry-more"_s;

QString myQuestionRowKey(qint64 id) { return u"my-question-card-%1"_s.arg(id); }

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
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildBar(s));

  stack_ = new QStackedWidget(this);
  buildStates(s);
  ScrollPage page = makeScrollPage(stack_, {.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 12});
  area_ = page.area;
  column_ = page.layout;
  // The list and the empty view in its place can be pulled down, or refreshed with F5.
  emptyPull_ = pullable(area_);
  listPull_ = pullable(buildList(s));
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(emptyPull_);
  stack_->addWidget(listPull_);
  column->addWidget(stack_, 1);

  QPointer<MyQuestionsScreen> self(this);
  scope_.watch(myQuestionsControllerProvider(slug_),
               [self](const foundation::AsyncValue<MyQuestionsState>& v) {
                 if (self) self->render(v);
               });
}

// The top bar: back to the church's page, and "Ask" at its end.
QWidget* MyQuestionsScreen::buildBar(const QuestionsStrings& s) {
  QPointer<MyQuestionsScreen> self(this);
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
  return bar;
}

// The first load's spinner and the failure with its retry.
void MyQuestionsScreen::buildStates(const QuestionsStrings& s) {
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
  QPointer<MyQuestionsScreen> self(this);
  retry->setOnPressed([self] {
    if (self) self->scope_.container().invalidate(myQuestionsControllerProvider(self->slug_));
  });
  error_ = centred(stack_, {errorText, retry});
}

PullToRefresh* MyQuestionsScreen::pullable(QWidget* body) {
  auto* pull = new PullToRefresh(stack_);
  pull->setBody(body);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* container = &scope_.container();
  pull->setOnRefresh([container, churchSlug = slug_] { return refreshMyQuestions(container, churchSlug); });
  return pull;
}

// The painted list with the spinner of its next page and "Ask" under it, its keyboard focus and the trigger
// of its next page.
VirtualListView* MyQuestionsScreen::buildList(const QuestionsStrings& s) {
  list_ = new VirtualListView;
  list_->setObjectName(u"my-questions-list"_s);
  rows_ = new FormCardRows(this);
  rows_->setDividerIndent(58);
  list_->setModel(rows_);
  auto* more = new Spinner(list_->viewport());
  more->setFixedSize(24, 24);
  more->setStyle(colors(this).accent, 2);
  new ListRowOverlay(list_, more, kLoadingMoreKey);
  retryMore_ = new ListRetryRow(kRetryMoreKey, list_->viewport());
  new ListRowOverlay(list_, retryMore_, kRetryMoreKey, QMargins());
  auto* listAsk = new PrimaryButton(s.questionsAskAction(), list_->viewport());
  listAsk->setObjectName(kAskKey);
  QPointer<MyQuestionsScreen> self(this);
  listAsk->setOnPressed([self] {
    if (self) self->ask();
  });
  new ListRowOverlay(list_, listAsk, kAskKey, QMargins(0, 12, 0, 0));
  connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key) { open(key); });
  focus_ = new ListKeyFocus(list_, {.takesFocus = [this](int index) { return rows_->isCardRow(index); },
                                    .changed = [this](const QString& key) { rows_->setFocusKey(key); },
                                    .activate = [this](const QString& key) { open(key); }});
  // The list and its trigger end with the screen, so they never reach a screen that is gone.
  nearEnd_ = new ListNearEnd(
      list_,
      {.hasMore = [this] { return hasMorePages(); },
       .loadMore =
           [this] { return scope_.read(myQuestionsControllerProvider(slug_).notifier())->loadMore(); },
       .itemCount =
           [this] {
             const foundation::AsyncValue<MyQuestionsState> v =
                 scope_.read(myQuestionsControllerProvider(slug_));
             return v.valueOrNull() ? int(v.valueOrNull()->items.size()) : 0;
           },
       .failed =
           [this] {
             const foundation::AsyncValue<MyQuestionsState> v =
                 scope_.read(myQuestionsControllerProvider(slug_));
             return v.valueOrNull() && v.valueOrNull()->loadMoreFailed;
           }},
      kLoadMoreDistance);
  ListNearEnd* nearEnd = nearEnd_;
  retryMore_->setOnRetry([nearEnd] { nearEnd->retry(); });
  return list_;
}

void MyQuestionsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void MyQuestionsScreen::ask() {
  if (auto router = scope_.read(appRouterProvider))
    foundation::spawn(router->push(AppRoutes::churchQuestionAskPath(slug_, topicId_)), kListArea);
}

bool MyQuestionsScreen::hasMorePages() const {
  if (stack_->currentWidget() != listPull_) return false;
  const foundation::AsyncValue<MyQuestionsState> v = scope_.read(myQuestionsControllerProvider(slug_));
  return v.valueOrNull() && v.valueOrNull()->hasMore && !v.valueOrNull()->loadingMore;
}

void MyQuestionsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The rows keep to 720 px in the middle of a wide window, as the empty view's column does.
  const double side = std::max(kListSide, (width() - kMaxListWidth) / 2);
  list_->setPadding(QMarginsF(side, 8, side, 24));
}

void MyQuestionsScreen::render(const foundation::AsyncValue<MyQuestionsState>& value) {
  const MyQuestionsState* state = value.valueOrNull();
  if (!state) {
    shown_.reset();
    stack_->setCurrentWidget(value.hasError() ? error_ : loading_);
    return;
  }
  if (state->items.isEmpty()) {
    shown_.reset();
    while (QLayoutItem* item = column_->takeAt(0)) {
      if (QWidget* w = item->widget()) w->hide(), w->deleteLater();
      delete item;
    }
    renderEmpty();
    stack_->setCurrentWidget(emptyPull_);
    return;
  }
  renderList(*state);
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

QString myQuestionRowDetail(const MyQuestion& question, const QWidget* context) {
  const QuestionsStrings s = QuestionsStrings::of(context);
  QString line;
  if (question.topicTitle) line = receivedRun(*question.topicTitle) + u" · "_s;
  line += question.answers.isEmpty()
              ? s.questionsAwaitingAnswer()
              : IdeasStrings::of(context).myQuestionsAnswersCount(int(question.answers.size()));
  return line + u" · "_s + questionTimestampLabel(context, question.createdAt);
}

void MyQuestionsScreen::renderList(const MyQuestionsState& state) {
  const bool fresh = !shown_;
  shown_ = state;
  const QuestionsStrings s = QuestionsStrings::of(this);
  QList<FormCardRows::Row> rows;
  rows.reserve(state.items.size());
  for (const MyQuestion& question : state.items) {
    const bool answered = !question.answers.isEmpty();
    const QuestionStatusPlateLook plate = questionStatusPlateLook(question.status, this);
    rows.append({.key = myQuestionRowKey(question.id),
                 .title = question.questionText,
                 .titleInk = questionPrimaryInk(this),
                 .detail = myQuestionRowDetail(question, this),
                 .detailLines = 1,
                 .detailInk = answered ? colors(this).success : questionSecondaryInk(this),
                 .lineGap = 3,
                 .tile = FormCardRows::Tile{plate.icon, plate.fill, plate.ink, 30},
                 .chip = QString()});
  }
  QList<FormCardRows::Footer> footers;
  // The spinner's 24 px and the ask button, each 12 px under what comes before it.
  if (state.loadingMore) footers.append({.key = kLoadingMoreKey, .height = 12 + 24});
  if (state.loadMoreFailed && !state.loadingMore) {
    retryMore_->setTexts(s.questionsLoadMoreFailed(), s.questionsRetry());
    footers.append({.key = kRetryMoreKey, .height = double(retryMore_->rowHeight())});
  }
  if (state.items.size() < kShortList) {
    const QWidget* ask = list_->viewport()->findChild<QWidget*>(kAskKey);
    footers.append({.key = kAskKey, .height = 12.0 + (ask ? ask->sizeHint().height() : 50)});
  }
  rows_->setRows(std::move(rows), std::move(footers));
  focus_->dropIfGone();
  stack_->setCurrentWidget(listPull_);
  if (fresh) list_->jumpToOffset(0);
  nearEnd_->check();
}

void MyQuestionsScreen::open(const QString& key) {
  if (!shown_) return;
  for (const MyQuestion& question : shown_->items) {
    if (myQuestionRowKey(question.id) != key) continue;
    focus_->setKey(key);
    if (auto router = scope_.read(appRouterProvider))
      foundation::spawn(router->push(AppRoutes::churchQuestionDetailPath(slug_, question.id)), kListArea);
    return;
  }
}

}  // namespace halvoren
