#include "app/features/songs/presentation/editor/song_lyrics_editor_screen.h"

#include "app/features/songs/data/pending_song_fork_store.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/data/songs_offline_repository.h"
#include "app/features/songs/data/songs_online_repository.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/song_arrangement_default_failed.h"
#include "app/features/songs/presentation/editor/song_arrangement_failure_text.h"
#include "app/l10n/songs_editor_strings.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kEditorMaxKey = 8;
constexpr int kEditorMaxCaption = 120;
constexpr int kEditorBarHeight = 54;

QWidget* editorCentred(QWidget* parent, const QString& key) {
  auto* page = new QWidget(parent);
  page->setObjectName(key);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(32, 0, 32, 0);
  column->addStretch(1);
  return page;
}

QCoro::Task<> refreshOfflineQuietly(std::shared_ptr<SongsOfflineRepository> offline, QString workspaceId) {
  try {
    co_await offline->refresh(std::move(workspaceId));
  } catch (const std::exception& e) {
    // The list refreshes again later on its own; the saved lyrics are on the server already.
    foundation::debugPrint(u"[Songs] the offline songs refresh after a lyrics save failed: "_s +
                           QString::fromUtf8(e.what()));
  }
}

}  // namespace

SongLyricsEditorScreen::SongLyricsEditorScreen(foundation::ProviderContainer& container, QString slug,
                                               std::optional<QString> songTitle, QWidget* parent)
    : QWidget(parent), container_(&container), slug_(std::move(slug)), songTitle_(std::move(songTitle)) {
  setObjectName(u"song-edit"_s);
  pages_ = new QStackedLayout;
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, kEditorBarHeight, 0, 0);
  root->addLayout(pages_);

  loadingPage_ = editorCentred(this, u"song-edit-loading"_s);
  {
    auto* spinner = new Spinner(loadingPage_);
    spinner->setFixedSize(28, 28);
    auto* column = static_cast<QVBoxLayout*>(loadingPage_->layout());
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }
  pages_->addWidget(loadingPage_);

  failurePage_ = editorCentred(this, u"song-edit-load-error"_s);
  {
    auto* column = static_cast<QVBoxLayout*>(failurePage_->layout());
    failureText_ = new KitLabel(
        QString(), TextStyles::body, [](const QWidget* w) { return colors(w).textSecondary; }, failurePage_);
    failureText_->setObjectName(u"song-edit-load-error-text"_s);
    failureText_->setMaxLines(4);
    failureText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(failureText_);
    column->addSpacing(12);
    retry_ = new KitTextButton(failurePage_);
    retry_->setObjectName(u"song-edit-retry"_s);
    retry_->setOnTap([this] { foundation::spawn(load(), u"[Songs]"_s); });
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }
  pages_->addWidget(failurePage_);

  emptyPage_ = editorCentred(this, u"song-edit-empty"_s);
  {
    auto* column = static_cast<QVBoxLayout*>(emptyPage_->layout());
    emptyText_ = new KitLabel(
        QString(), TextStyles::body, [](const QWidget* w) { return colors(w).textSecondary; }, emptyPage_);
    emptyText_->setMaxLines(3);
    emptyText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(emptyText_);
    column->addStretch(1);
  }
  pages_->addWidget(emptyPage_);
  buildForm();

  bar_ = new HalvorenAppBar(this);
  const bool withTitle = songTitle_ && !songTitle_->trimmed().isEmpty();
  bar_->topBar()->setSubtitle(withTitle ? songTitle_ : std::nullopt);
  bar_->topBar()->setOnBack([this] { requestClose(); });
  bar_->raise();

  for (TextEditingController* field : {&body_, &key_, &caption_}) {
    connect(field, &TextEditingController::changed, this, [this] { refresh(); });
  }
  retranslate();
  showPage();
  foundation::spawn(load(), u"[Songs]"_s);
}

void SongLyricsEditorScreen::retranslate() {
  const SongsEditorStrings l10n = SongsEditorStrings::of(this);
  bar_->topBar()->setTitle(l10n.songsEditorTitle());
  retry_->setText(l10n.songsEditorTryAgain());
  emptyText_->setText(l10n.songsEditorEmpty());
  bodyField_->setLabel(l10n.songsEditorBodyLabel());
  bodyField_->setHelperText(l10n.songsEditorBodyHelp());
  keyField_->setLabel(l10n.songsEditorKeyLabel());
  captionField_->setLabel(l10n.songsEditorCaptionLabel());
  saveButton_->setLabel(l10n.songsEditorSave());
  refresh();
}

void SongLyricsEditorScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A screen made before it joined its window speaks the window's language from then on.
  if (event->type() == QEvent::LocaleChange && bar_) retranslate();
}

SongLyricsEditorScreen::~SongLyricsEditorScreen() { lifetime_.end(); }

void SongLyricsEditorScreen::buildForm() {
  ScrollPage page = makeScrollPage(this, {.maxWidth = 720, .margins = {16, 16, 16, 32}, .spacing = 16});
  formPage_ = page.area;
  bodyField_ = new HalvorenTextField(QString(), &body_, page.column);
  bodyField_->setObjectName(u"song-edit-body"_s);
  bodyField_->setKeyboardType(KeyboardKind::multiline);
  bodyField_->setTextCapitalization(TextCapitalization::sentences);
  bodyField_->setEnableSuggestions(false);
  bodyField_->setAutocorrect(false);
  bodyField_->setMaxLength(int(kSongBodyMaxLength));
  bodyField_->setMinLines(10);
  bodyField_->setMaxLines(24);
  bodyField_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  page.layout->addWidget(bodyField_);

  keyField_ = new HalvorenTextField(QString(), &key_, page.column);
  keyField_->setObjectName(u"song-edit-key"_s);
  keyField_->setMaxLength(kEditorMaxKey);
  keyField_->setTextCapitalization(TextCapitalization::none);
  page.layout->addWidget(keyField_);

  captionField_ = new HalvorenTextField(QString(), &caption_, page.column);
  captionField_->setObjectName(u"song-edit-caption"_s);
  captionField_->setMaxLength(kEditorMaxCaption);
  captionField_->setTextCapitalization(TextCapitalization::sentences);
  page.layout->addWidget(captionField_);

  notice_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).textSecondary; }, page.column);
  notice_->setObjectName(u"song-edit-notice"_s);
  notice_->setMaxLines(4);
  page.layout->addWidget(notice_);

  error_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, page.column);
  error_->setObjectName(u"song-edit-error"_s);
  error_->setMaxLines(6);
  error_->hide();
  page.layout->addWidget(error_);

  saveButton_ = new PrimaryButton(QString(), page.column);
  saveButton_->setObjectName(u"song-edit-save"_s);
  page.layout->addWidget(saveButton_);
  page.layout->addStretch(1);
  pages_->addWidget(formPage_);
}

SongArrangementDraft SongLyricsEditorScreen::currentDraft() const {
  return SongArrangementDraft{
      .body = body_.text(), .key = key_.text().trimmed(), .title = caption_.text().trimmed()};
}

bool SongLyricsEditorScreen::isDirty() const { return baseline_ && currentDraft() != *baseline_; }

bool SongLyricsEditorScreen::canSave() const { return !saving_ && target_ && currentDraft().hasBody(); }

void SongLyricsEditorScreen::fillFrom(const SongArrangementDraft& draft) {
  baseline_ = draft;
  body_.setText(draft.body);
  key_.setText(draft.key);
  caption_.setText(draft.title);
}

void SongLyricsEditorScreen::showPage() {
  if (loading_) {
    pages_->setCurrentWidget(loadingPage_);
  } else if (loadFailure_) {
    failureText_->setText(*loadFailure_);
    pages_->setCurrentWidget(failurePage_);
  } else if (!target_) {
    pages_->setCurrentWidget(emptyPage_);
  } else {
    pages_->setCurrentWidget(formPage_);
  }
  refresh();
}

void SongLyricsEditorScreen::refresh() {
  if (!saveButton_) return;
  const SongsEditorStrings l10n = SongsEditorStrings::of(this);
  if (target_) {
    notice_->setText(target_->mode == SongArrangementSaveMode::fork ? l10n.songsEditorForkNotice()
                                                                    : l10n.songsEditorPatchNotice());
  }
  error_->setText(saveFailure_.value_or(QString()));
  error_->setVisible(saveFailure_.has_value());
  for (HalvorenTextField* field : {bodyField_, keyField_, captionField_}) field->setEnabled(!saving_);
  saveButton_->setLoading(saving_);
  if (canSave()) {
    saveButton_->setOnPressed([this] { foundation::spawn(save(), u"[Songs]"_s); });
  } else if (!saving_) {
    saveButton_->setOnPressed({});
  }
}

QCoro::Task<> SongLyricsEditorScreen::load() {
  auto alive = lifetime_.token();
  loading_ = true;
  loadFailure_.reset();
  showPage();
  const QString slug = slug_;
  std::shared_ptr<PendingSongForkStore> forks = container_->read(pendingSongForkStoreProvider);
  std::shared_ptr<SongsOnlineRepository> online = container_->read(songsOnlineRepositoryProvider);
  std::exception_ptr failure;
  std::optional<SongEditTarget> target;
  try {
    const std::optional<qint64> pending = co_await forks->read(slug);
    if (!alive) co_return;
    const QList<SongArrangement> arrangements = co_await online->fetchArrangements(slug);
    if (!alive) co_return;
    target = resolveSongEditTarget(arrangements, pending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  loading_ = false;
  if (failure) {
    const SongsEditorStrings l10n = SongsEditorStrings::of(this);
    loadFailure_ = songArrangementFailureText(l10n, failure, l10n.songsEditorLoadFailed());
    showPage();
    co_return;
  }
  target_ = std::move(target);
  if (target_) fillFrom(SongArrangementDraft::of(target_->base));
  showPage();
}

QCoro::Task<> SongLyricsEditorScreen::save() {
  if (!canSave()) co_return;
  auto alive = lifetime_.token();
  saving_ = true;
  saveFailure_.reset();
  refresh();
  const QString slug = slug_;
  const SongArrangementDraft draft = currentDraft();
  const SongEditTarget target = *target_;
  std::shared_ptr<PendingSongForkStore> forks = container_->read(pendingSongForkStoreProvider);
  std::shared_ptr<SongsOnlineRepository> online = container_->read(songsOnlineRepositoryProvider);
  std::optional<SongArrangement> saved;
  std::optional<SongArrangement> savedWithoutDefault;
  std::exception_ptr failure;
  try {
    saved = co_await online->saveArrangementEdit(draft, slug, target);
  } catch (const SongArrangementDefaultFailed& e) {
    savedWithoutDefault = e.arrangement();
  } catch (...) {
    failure = std::current_exception();
  }
  if (saved) {
    // The lyrics are saved whatever becomes of the local note: the save's own result decides what is said.
    try {
      co_await forks->forget(slug);
    } catch (const std::exception& e) {
      foundation::debugPrint(u"[Songs] the pending fork could not be forgotten: "_s +
                             QString::fromUtf8(e.what()));
    }
  }
  if (savedWithoutDefault) {
    try {
      co_await forks->remember(slug, savedWithoutDefault->id);
    } catch (const std::exception& e) {
      foundation::debugPrint(u"[Songs] the pending fork could not be remembered: "_s +
                             QString::fromUtf8(e.what()));
    }
    if (!alive) co_return;
    refreshCatalogues();
    saving_ = false;
    // From now on the saved arrangement is the church's own: the next save patches it (with nothing changed,
    // it sends no change and only retries the default).
    target_ = SongEditTarget{
        .mode = SongArrangementSaveMode::patch, .base = *savedWithoutDefault, .target = *savedWithoutDefault};
    baseline_ = SongArrangementDraft::of(*savedWithoutDefault);
    saveFailure_ = SongsEditorStrings::of(this).songsEditorDefaultFailed();
    refresh();
    co_return;
  }
  if (!alive) co_return;
  if (failure) {
    saving_ = false;
    const SongsEditorStrings l10n = SongsEditorStrings::of(this);
    saveFailure_ = songArrangementFailureText(l10n, failure, l10n.songsEditorSaveFailed());
    refresh();
    co_return;
  }
  refreshCatalogues();
  leave(std::any(*saved));
}

void SongLyricsEditorScreen::refreshCatalogues() {
  container_->invalidate(onlineSongCatalogProvider);
  const AuthState session = container_->read(authStateControllerProvider);
  if (session.kind() != AuthState::Kind::Authenticated) return;
  foundation::spawn(
      refreshOfflineQuietly(container_->read(songsOfflineRepositoryProvider), session.workspaceId()),
      u"[Songs]"_s);
}

void SongLyricsEditorScreen::leave(std::any result) {
  leaving_ = true;
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this); pane && pane->depth() > 0) {
    pane->maybePop(std::move(result));
    return;
  }
  const std::shared_ptr<foundation::Router> router = container_->read(appRouterProvider);
  if (!router) return;
  if (router->canPop()) {
    router->pop(std::move(result));
  } else {
    router->go(u"/songs"_s);
  }
}

std::function<bool()> SongLyricsEditorScreen::popVeto() {
  QPointer<SongLyricsEditorScreen> self(this);
  return [self] {
    if (!self || self->leaving_ || !self->isDirty()) return false;
    foundation::spawn(self->confirmDiscard(), u"[Songs]"_s);
    return true;
  };
}

void SongLyricsEditorScreen::requestClose() {
  if (isDirty()) {
    foundation::spawn(confirmDiscard(), u"[Songs]"_s);
    return;
  }
  leave(std::any());
}

QCoro::Task<> SongLyricsEditorScreen::confirmDiscard() {
  if (asking_) co_return;
  asking_ = true;
  QPointer<SongLyricsEditorScreen> self(this);
  const SongsEditorStrings l10n = SongsEditorStrings::of(this);
  HalvorenDialogOptions options;
  options.destructivePrimary = true;
  options.primaryKey = u"song-edit-discard-leave"_s;
  options.secondaryLabel = l10n.songsEditorDiscardStay();
  options.onPrimary = [self](QWidget* dialog) {
    closeModal(dialog);
    if (self) self->leave(std::any());
  };
  co_await showHalvorenDialog(this, Icons::warning, l10n.songsEditorDiscardTitle(),
                              l10n.songsEditorDiscardMessage(), l10n.songsEditorDiscardLeave(), options);
  if (self) self->asking_ = false;
}

void SongLyricsEditorScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Inside a pane the page's veto goes to the pane's stack; on the main router the screen's registration
  // gives it.
  if (vetoInstalled_) return;
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this)) {
    if (PaneNavigatorHost* host = pane->host()) {
      host->setPopVeto(this, popVeto());
      vetoInstalled_ = true;
    }
  }
}

void SongLyricsEditorScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  bar_->raise();
}

void SongLyricsEditorScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
