#include "app/features/forms/presentation/hub/forms_hub_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/badges/my_submission_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_near_end.h"
#include "app/core/ui/list/list_retry_row.h"
#include "app/core/ui/list/list_row_overlay.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/hub/form_answer_text.h"
#include "app/features/forms/presentation/hub/form_submission_status_chip.h"
#include "app/features/forms/presentation/hub/forms_glyphs.h"
#include "app/l10n/church_page_strings.h"
#include "app/l10n/forms_hub_strings.h"
#include "app/l10n/forms_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kHubArea = u"[FormsHub]"_s;

KitLabel* hubRowText(const QString& text, TextStyle style, bool secondary, int lines, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(lines);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

constexpr int kSpinnerSize = 24;

}  // namespace

FormsHubScreen::FormsHubScreen(foundation::ProviderContainer& container, FormsHubArgs args, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      available_(foundation::AsyncValue<QList<AvailableForm>>::loading()),
      mine_(foundation::AsyncValue<MyFormSubmissionsState>::loading()) {
  setObjectName(u"forms-hub"_s);
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildBar();

  auto* pagesHost = new QWidget(this);
  pages_ = new QStackedLayout(pagesHost);
  centred_ = new RebuiltScrollPage({.maxWidth = 520, .margins = {16, 28, 16, 16}, .spacing = 8}, pagesHost);
  pages_->addWidget(centred_);
  list_ = new VirtualListView(pagesHost);
  list_->setObjectName(u"forms-list"_s);
  list_->setPadding(QMarginsF(16, 8, 16, 24));
  rows_ = new FormCardRows(this);
  list_->setModel(rows_);
  focus_ = new ListKeyFocus(list_, {.takesFocus = [this](int index) { return rows_->isCardRow(index); },
                                    .changed = [this](const QString& key) { rows_->setFocusKey(key); },
                                    .activate = [this](const QString& key) { activate(key); }});
  loadingMore_ = new Spinner(list_->viewport());
  loadingMore_->setObjectName(u"forms-mine-loading-more"_s);
  loadingMore_->resize(kSpinnerSize, kSpinnerSize);
  new ListRowOverlay(list_, loadingMore_, loadingMoreKey());
  retryMore_ = new ListRetryRow(retryMoreKey(), list_->viewport());
  new ListRowOverlay(list_, retryMore_, retryMoreKey(), QMargins());
  pages_->addWidget(list_);
  auto* pull = new PullToRefresh(this);
  pull->setBody(pagesHost);
  pull->setShortcutScope(this);
  // Called only while the control, and so the screen, is there.
  pull->setOnRefresh([this] { return refresh(); });
  column->addWidget(pull, 1);
  connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key) { activate(key); });
  // The list and its trigger end with the screen, so they never reach a screen that is gone.
  nearEnd_ = new ListNearEnd(
      list_,
      {.hasMore = [this] { return mineHasMore(); },
       .loadMore =
           [this] {
             return scope_.container().read(myFormSubmissionsControllerProvider.notifier())->loadMore();
           },
       .itemCount =
           [this] {
             const MyFormSubmissionsState* state = mine_.valueOrNull();
             return state ? int(state->items.size()) : 0;
           },
       .failed =
           [this] {
             const MyFormSubmissionsState* state = mine_.valueOrNull();
             return state && state->loadMoreFailed;
           }},
      kLoadMoreDistance);
  ListNearEnd* nearEnd = nearEnd_;
  retryMore_->setOnRetry([nearEnd] { nearEnd->retry(); });
  watchTab();
  render();
}

FormsHubScreen::~FormsHubScreen() { lifetime_.end(); }

void FormsHubScreen::buildBar() {
  const FormsHubStrings t = FormsHubStrings::of(parentWidget() ? parentWidget() : this);
  auto* bar = new HalvorenTopBar(t.formsHubTitle(), this);
  bar->setObjectName(u"forms-top-bar"_s);
  QPointer<FormsHubScreen> self(this);
  segments_ =
      new HalvorenSegmentedBar({{.label = t.formsHubTabAvailable(), .key = u"forms-segment-available"_s},
                                {.label = t.formsHubTabMine(), .key = u"forms-segment-mine"_s}},
                               tab_ == FormsHubTab::mine ? 1 : 0, [self](int index) {
                                 if (self)
                                   self->setTab(index == 1 ? FormsHubTab::mine : FormsHubTab::available);
                               });
  segments_->setObjectName(u"forms-segment-bar"_s);
  bar->setBottom(segments_);
  if (bar_) {
    delete layout()->replaceWidget(bar_, bar);
    // Made after the list, the bar and the Available / Mine switch it holds would come after the list.
    takeTabChainPlace(bar);
    bar_->hide();
    bar_->deleteLater();
  } else {
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);
  }
  bar_ = bar;
}

void FormsHubScreen::setSelection(std::function<void(const AvailableForm&)> onSelect,
                                  std::optional<qint64> selectedId) {
  args_.onSelect = std::move(onSelect);
  args_.selectedId = selectedId;
  scheduleRender();
}

void FormsHubScreen::setTab(FormsHubTab tab) {
  if (tab == tab_) return;
  tab_ = tab;
  segments_->setSelectedIndex(tab == FormsHubTab::mine ? 1 : 0);
  watchTab();
  render();
}

void FormsHubScreen::watchTab() {
  // Only the tab in view keeps its provider: the other one is dropped and loads afresh when chosen again.
  tabScope_.reset();
  shownForms_.reset();
  shownMine_.reset();
  tabScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  QPointer<FormsHubScreen> self(this);
  if (tab_ == FormsHubTab::available) {
    tabScope_->watch(availableFormsProvider,
                     [self](const foundation::AsyncValue<QList<AvailableForm>>& value) {
                       if (!self) return;
                       self->available_ = value;
                       self->scheduleRender();
                     });
  } else {
    tabScope_->watch(myFormSubmissionsControllerProvider,
                     [self](const foundation::AsyncValue<MyFormSubmissionsState>& value) {
                       if (!self) return;
                       self->mine_ = value;
                       self->scheduleRender();
                     });
  }
}

void FormsHubScreen::scheduleRender() {
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<FormsHubScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void FormsHubScreen::render() {
  if (tab_ == FormsHubTab::available)
    renderAvailable();
  else
    renderMine();
}

void FormsHubScreen::renderAvailable() {
  const FormsHubStrings t = FormsHubStrings::of(this);
  const QList<AvailableForm>* forms = available_.valueOrNull();
  if (available_.hasError() && !available_.isLoading())
    return showCentred(u"forms-list-error"_s, false, {}, t.formsHubLoadFailed(), true);
  if (!forms) return showCentred(u"forms-available-loading"_s, true);
  if (forms->isEmpty())
    return showCentred(u"forms-empty-title"_s, false, t.formsHubNoFormsTitle(), t.formsHubNoFormsText());
  showAvailable(*forms);
}

void FormsHubScreen::renderMine() {
  const FormsHubStrings t = FormsHubStrings::of(this);
  const MyFormSubmissionsState* state = mine_.valueOrNull();
  if (mine_.hasError() && !mine_.isLoading())
    return showCentred(u"forms-list-error"_s, false, {}, t.formsHubLoadFailed(), true);
  if (!state) return showCentred(u"forms-mine-loading"_s, true);
  if (state->items.isEmpty())
    return showCentred(u"forms-empty-title"_s, false, t.formsHubNoSubmissionsTitle(),
                       t.formsHubNoSubmissionsText());
  showMine(*state);
}

void FormsHubScreen::showCentred(const QString& key, bool spinner, const QString& title, const QString& text,
                                 bool retry) {
  shownForms_.reset();
  shownMine_.reset();
  const ScrollPage page = centred_->begin(/*centred=*/true);
  if (spinner) {
    auto* box = new Spinner(page.column);
    box->setObjectName(key);
    page.layout->addWidget(box, 0, Qt::AlignHCenter);
  } else if (!title.isEmpty()) {
    page.layout->addWidget(new CentredMessage(
        {.key = key,
         .title = title,
         .body = text,
         .icon = tab_ == FormsHubTab::mine ? FormsGlyphs::tray : FormsGlyphs::clipboardText,
         .bodyStyle = TextStyles::callout},
        page.column));
  } else if (retry) {
    QPointer<FormsHubScreen> self(this);
    page.layout->addWidget(
        new CentredMessage({.key = key,
                            .body = text,
                            .action = MessageAction{.key = key + u"-retry"_s,
                                                    .label = FormsHubStrings::of(this).formsHubRetry(),
                                                    .look = MessageAction::Look::text,
                                                    .onPressed =
                                                        [self] {
                                                          if (self) self->retry();
                                                        }},
                            .bodyStyle = TextStyles::callout},
                           page.column));
  }
  centred_->end();
  pages_->setCurrentWidget(centred_);
}

void FormsHubScreen::retry() {
  if (tab_ == FormsHubTab::available) {
    scope_.container().invalidate(availableFormsProvider);
    return;
  }
  foundation::spawn(scope_.container().read(myFormSubmissionsControllerProvider.notifier())->refresh(),
                    kHubArea);
}

void FormsHubScreen::showAvailable(const QList<AvailableForm>& forms) {
  const std::optional<qint64> selected = args_.onSelect ? args_.selectedId : std::nullopt;
  if (shownForms_ == forms && shownSelectedId_ == selected && pages_->currentWidget() == list_) return;
  const bool fresh = !shownForms_;
  shownForms_ = forms;
  shownSelectedId_ = selected;
  const ChurchPageStrings texts = ChurchPageStrings::of(this);
  QList<FormCardRows::Row> rows;
  rows.reserve(forms.size());
  for (const AvailableForm& form : forms) {
    rows.append({.key = formRowKey(form.id),
                 .title = form.title,
                 .detail = form.description.value_or(QString()),
                 .chip = form.mySubmission ? mySubmissionBadgeText(texts, form.kind) : QString(),
                 .selected = selected && *selected == form.id});
  }
  showRows(std::move(rows), Footer::none, fresh);
}

void FormsHubScreen::showMine(const MyFormSubmissionsState& state) {
  if (shownMine_ == state && pages_->currentWidget() == list_) return;
  const bool fresh = !shownMine_;
  shownMine_ = state;
  const FormsHubStrings t = FormsHubStrings::of(this);
  const SkeletonDateFormat dates(u"yMMMd"_s, textsLocaleName(this));
  QList<FormCardRows::Row> rows;
  rows.reserve(state.items.size());
  for (const MyFormSubmission& submission : state.items) {
    rows.append({.key = submissionRowKey(submission.id),
                 .title = submission.formTitle,
                 .detail = dates.format(submission.createdAt.toLocal().toQDateTime()),
                 .detailLines = 1,
                 .chip = formSubmissionStatusLabel(t, submission.status),
                 .chipTone = formSubmissionStatusTone(submission.status),
                 .chipAtEnd = true});
  }
  showRows(std::move(rows),
           state.isLoadingMore    ? Footer::loadingMore
           : state.loadMoreFailed ? Footer::retryMore
                                  : Footer::none,
           fresh);
}

void FormsHubScreen::showRows(QList<FormCardRows::Row> rows, Footer footer, bool fresh) {
  QList<FormCardRows::Footer> footers;
  // The spinner's 24 px with 12 above and below.
  if (footer == Footer::loadingMore) footers.append({.key = loadingMoreKey(), .height = 48});
  if (footer == Footer::retryMore) {
    const FormsHubStrings t = FormsHubStrings::of(this);
    retryMore_->setTexts(t.formsHubLoadMoreFailed(), t.formsHubRetry());
    footers.append({.key = retryMoreKey(), .height = double(retryMore_->rowHeight())});
  }
  rows_->setRows(std::move(rows), std::move(footers));
  focus_->dropIfGone();
  pages_->setCurrentWidget(list_);
  // Another tab's list, or the list after a centred state, starts at its top.
  if (fresh) list_->jumpToOffset(0);
  nearEnd_->check();
}

bool FormsHubScreen::mineHasMore() const {
  const MyFormSubmissionsState* state = mine_.valueOrNull();
  return tab_ == FormsHubTab::mine && pages_->currentWidget() == list_ && shownMine_ && state &&
         state->hasMore && !state->isLoadingMore;
}

void FormsHubScreen::activate(const QString& key) {
  if (key == loadingMoreKey() || key == retryMoreKey()) return;
  focus_->setKey(key);
  if (tab_ == FormsHubTab::available && shownForms_) {
    for (const AvailableForm& form : *shownForms_)
      if (formRowKey(form.id) == key) return open(form);
  }
  if (tab_ == FormsHubTab::mine && shownMine_) {
    for (const MyFormSubmission& submission : shownMine_->items)
      if (submissionRowKey(submission.id) == key) return foundation::spawn(showAnswers(submission), kHubArea);
  }
}

void FormsHubScreen::open(const AvailableForm& form) {
  if (args_.onSelect) {
    args_.onSelect(form);
    return;
  }
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router) foundation::spawn(router->push(AppRoutes::formFillPath(form.id)), kHubArea);
}

QCoro::Task<> FormsHubScreen::refresh() {
  auto alive = lifetime_.token();
  foundation::ProviderContainer& container = scope_.container();
  if (tab_ == FormsHubTab::available) {
    container.invalidate(availableFormsProvider);
    try {
      co_await availableFormsProvider.futureIn(container);
    } catch (...) {
      // The body shows the failure.
    }
    co_return;
  }
  std::shared_ptr<MyFormSubmissionsController> controller =
      container.read(myFormSubmissionsControllerProvider.notifier());
  co_await controller->refresh();
  (void)alive;
}

QCoro::Task<> FormsHubScreen::showAnswers(MyFormSubmission submission) {
  const FormsStrings texts = FormsStrings::of(this);
  const FormsHubStrings hubTexts = FormsHubStrings::of(this);
  const QString title = hubTexts.formsHubAnswersTitle();
  const FormAnswers answers = submission.answers;
  // Named before the await: a lambda built inside the awaited call's arguments is destroyed twice by g++ 12.
  SheetContentBuilder content = [answers, texts](QWidget* sheet) -> QWidget* {
    auto* box = new QWidget(sheet);
    box->setObjectName(u"form-answers-sheet"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(12);
    for (const auto& [key, value] : answers) {
      auto* entry = new QWidget(box);
      auto* lines = new QVBoxLayout(entry);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->setSpacing(2);
      lines->addWidget(hubRowText(key, TextStyles::footnote, true, 2, entry));
      KitLabel* shown = hubRowText(formAnswerText(texts, value), TextStyles::body, false, 0, entry);
      shown->setObjectName(u"form-answer-"_s + key);
      lines->addWidget(shown);
      column->addWidget(entry);
    }
    return box;
  };
  co_await showHalvorenSheet<int>(this, content, title);
}

void FormsHubScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // A list built before it joined the window speaks the window's language once it does.
    buildBar();
    shownForms_.reset();
    shownMine_.reset();
    scheduleRender();
  }
}

}  // namespace halvoren
