#include "app/features/storage/presentation/storage_files_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/storage/application/storage_files_controller.h"
#include "app/features/storage/domain/storage_file_open.h"
#include "app/features/storage/domain/storage_format.h"
#include "app/features/storage/presentation/storage_file_rows.h"
#include "app/features/storage/presentation/storage_files_screen_opener.h"
#include "app/features/storage/presentation/storage_kind_filter.h"
#include "app/features/storage/presentation/storage_selection_bar.h"
#include "app/features/storage/presentation/storage_sort_sheet.h"
#include "app/l10n/storage_files_strings.h"
#include "app/l10n/storage_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kStorageFilesArea = u"[Storage]"_s;
constexpr char32_t kStorageSortGlyph = 0xE444;   // sort-ascending
constexpr char32_t kStorageTrashGlyph = 0xE4A6;  // trash
// Rows this close to the end of the loaded files ask for the next page.
constexpr int kStorageLoadMoreLead = 5;

}  // namespace

QString storageDeleteSelectedLabel(const QWidget* context, qint64 count, qint64 bytes) {
  const StorageStrings texts = StorageStrings::of(context);
  return StorageFilesStrings::of(context).storageFilesDeleteSelected(
      formatStorageFileCount(count, textsLocaleName(context)), formatStorageSize(bytes, texts));
}

QString storageDeleteOutcomeText(const QWidget* context, const StorageDeleteOutcome& outcome) {
  const StorageFilesStrings s = StorageFilesStrings::of(context);
  const QString freed = formatStorageSize(outcome.freedBytes, StorageStrings::of(context));
  if (outcome.deleted >= outcome.requested) return s.storageFilesFreed(freed);
  return s.storageFilesDeletedPartly(outcome.deleted, outcome.requested, freed);
}

StorageFilesScreen::StorageFilesScreen(foundation::ProviderContainer& container, qint64 workspaceId,
                                       StorageFilesFilter filter, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      key_{workspaceId, filter.kind, filter.olderThanDays, filter.minSizeBytes},
      selection_(filter.preselect),
      rows_(std::make_unique<StorageFileRows>()) {
  setObjectName(u"storage-files-screen"_s);
  QPointer<StorageFilesScreen> self(this);
  HalvorenAppBar* bar = buildBar();
  kindFilter_ = new StorageKindFilter(this);
  kindFilter_->setKindGroup(key_.kindGroup);
  kindFilter_->setOnSelected([self](std::optional<QString> kind) {
    if (self) self->changeKind(std::move(kind));
  });

  buildSelectAllBar();
  QWidget* bodyHost = buildBody();
  setUpRows();
  selectionBar_ = new StorageSelectionBar(this);
  selectionBar_->setOnDelete([self] {
    if (self) foundation::spawn(confirmDelete(self), kStorageFilesArea);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(kindFilter_);
  layout->addWidget(selectAllBar_);
  layout->addWidget(bodyHost, 1);
  layout->addWidget(selectionBar_);

  scope_.watch(storageFilesControllerProvider(key_),
               [self](const foundation::AsyncValue<StorageFilesState>& value) {
                 if (!self) return;
                 self->value_ = value;
                 self->render();
               });
  render();
}

// The bar: the title, back to the storage settings and the sort button.
HalvorenAppBar* StorageFilesScreen::buildBar() {
  const StorageFilesStrings s = StorageFilesStrings::of(this);
  QPointer<StorageFilesScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.storageFilesTitle());
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/settings/storage"_s),
                      kStorageFilesArea);
  });
  auto* sort = new AuthTopBarIconButton(kStorageSortGlyph, s.storageFilesSort());
  sort->setObjectName(u"storage-sort-button"_s);
  sort->setOnTap([self] {
    if (self) foundation::spawn(chooseSort(self), kStorageFilesArea);
  });
  bar->topBar()->setEndIconButton(sort);

  return bar;
}

// The row with "Select all" (or "Deselect all") at its end.
void StorageFilesScreen::buildSelectAllBar() {
  QPointer<StorageFilesScreen> self(this);
  selectAllBar_ = new QWidget(this);
  auto* selectAllRow = new QHBoxLayout(selectAllBar_);
  selectAllRow->setContentsMargins(16, 0, 8, 0);
  selectAllRow->addStretch(1);
  selectAll_ = new KitTextButton(selectAllBar_);
  selectAll_->setObjectName(u"storage-select-all"_s);
  selectAll_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  selectAll_->setOnTap([self] {
    if (!self) return;
    if (const StorageFilesState* state = self->shownState()) {
      self->selection_.toggleSelectAll(state->files);
      self->renderBars();
    }
  });
  selectAllRow->addWidget(selectAll_);
}

// The body's pages: loading, a message (empty or failed) and the files' list.
QWidget* StorageFilesScreen::buildBody() {
  auto* bodyHost = new QWidget(this);
  body_ = new QStackedLayout(bodyHost);
  loading_ = new QWidget(bodyHost);
  loading_->setObjectName(u"storage-files-loading"_s);
  auto* loadingColumn = new QVBoxLayout(loading_);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(28, 28);
  loadingColumn->addStretch(1);
  loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingColumn->addStretch(1);
  messagePage_ = new QWidget(bodyHost);
  auto* messageColumn = new QVBoxLayout(messagePage_);
  messageColumn->setContentsMargins(24, 0, 24, 0);
  message_ = new KitLabel(
      QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      messagePage_);
  message_->setAlignment(Qt::AlignCenter);
  message_->setMaxLines(0);
  messageColumn->addStretch(1);
  messageColumn->addWidget(message_);
  messageColumn->addStretch(1);
  list_ = new VirtualListView(bodyHost);
  list_->setObjectName(u"storage-files-list"_s);
  list_->setPadding(QMarginsF(16, 4, 16, 24));
  list_->setPreloadDistance(600);
  body_->addWidget(loading_);
  body_->addWidget(messagePage_);
  body_->addWidget(list_);

  return bodyHost;
}

// The list's rows: their texts, their thumbnails, and what a click and the end of the list do.
void StorageFilesScreen::setUpRows() {
  const StorageFilesStrings s = StorageFilesStrings::of(this);
  QPointer<StorageFilesScreen> self(this);
  rows_->setTexts(StorageFileRowTexts{.kinds = {.photos = s.storageFilesKindPhotos(),
                                                .video = s.storageFilesKindVideo(),
                                                .voice = s.storageFilesKindVoice(),
                                                .files = s.storageFilesKindFiles(),
                                                .all = s.storageFilesKindAll()},
                                      .loadMoreFailed = s.storageFilesLoadMoreFailed(),
                                      .retry = s.storageFilesRetry(),
                                      .localeName = textsLocaleName(this),
                                      .size = [self](qint64 bytes) {
                                        return self ? formatStorageSize(bytes, StorageStrings::of(self))
                                                    : QString::number(bytes);
                                      }});
  rows_->setThumbnails(std::make_shared<StorageFileRowThumbnails>(
      [self]() -> StorageFileThumbSources {
        if (!self) return {};
        foundation::ProviderContainer& c = self->scope_.container();
        return {c.read(imageLoaderProvider), c.read(storageThumbCacheManagerProvider)};
      },
      [self] {
        if (self) self->list_->viewport()->update();
      }));
  list_->setModel(rows_.get());
  connect(list_, &VirtualListView::rowClicked, this, &StorageFilesScreen::onRowClicked);
  connect(list_, &VirtualListView::layoutDone, this, &StorageFilesScreen::maybeLoadMore);
}

StorageFilesScreen::~StorageFilesScreen() {
  // The list goes first: it must not paint or ask a model that is being destroyed.
  list_->setModel(nullptr);
}

std::shared_ptr<StorageFilesController> StorageFilesScreen::controller() const {
  return scope_.container().read(storageFilesControllerProvider(key_).notifier());
}

const StorageFilesState* StorageFilesScreen::shownState() const {
  if (value_.isLoading()) return nullptr;
  return value_.valueOrNull();
}

void StorageFilesScreen::render() {
  const StorageFilesStrings s = StorageFilesStrings::of(this);
  if (auto c = controller()) kindFilter_->setKindGroup(c->kindGroup());
  const StorageFilesState* state = shownState();
  if (state) {
    const StorageFilesFooter footer = state->loadMoreFailed                    ? StorageFilesFooter::failed
                                      : state->isLoadingMore || state->hasMore ? StorageFilesFooter::loading
                                                                               : StorageFilesFooter::none;
    rows_->setFiles(state->files, footer);
    if (state->files.isEmpty()) {
      message_->setObjectName(u"storage-files-empty"_s);
      messagePage_->setObjectName(u"storage-files-empty-page"_s);
      message_->setText(s.storageFilesEmpty());
      body_->setCurrentWidget(messagePage_);
    } else {
      body_->setCurrentWidget(list_);
    }
    schedulePresetSelection();
  } else if (value_.hasError() && !value_.isLoading()) {
    message_->setObjectName(u"storage-files-error"_s);
    messagePage_->setObjectName(u"storage-files-error-page"_s);
    message_->setText(s.storageFilesLoadFailed());
    body_->setCurrentWidget(messagePage_);
  } else {
    body_->setCurrentWidget(loading_);
  }
  renderBars();
}

void StorageFilesScreen::renderBars() {
  const StorageFilesStrings s = StorageFilesStrings::of(this);
  const StorageFilesState* state = shownState();
  const bool hasFiles = state && !state->files.isEmpty();
  selectAllBar_->setVisible(hasFiles);
  if (hasFiles) {
    selectAll_->setText(selection_.allSelected(state->files) ? s.storageFilesDeselectAll()
                                                             : s.storageFilesSelectAll());
  }
  rows_->setSelection(QSet<qint64>(selection_.ids().begin(), selection_.ids().end()));
  const bool showBar = state && !selection_.isEmpty();
  selectionBar_->setVisible(showBar);
  if (showBar) {
    const QSet<qint64> ids(selection_.ids().begin(), selection_.ids().end());
    selectionBar_->setContent(storageDeleteSelectedLabel(this, selection_.size(), state->selectedBytes(ids)),
                              state->hasMore, deleting_);
  }
}

void StorageFilesScreen::schedulePresetSelection() {
  const StorageFilesState* state = shownState();
  if (!state || presetScheduled_ || selection_.presetCandidates(state->files).isEmpty()) return;
  presetScheduled_ = true;
  QPointer<StorageFilesScreen> self(this);
  foundation::postMicrotask([self] {
    if (!self) return;
    self->presetScheduled_ = false;
    const StorageFilesState* now = self->shownState();
    if (!now) return;
    const QList<qint64> ids = self->selection_.presetCandidates(now->files);
    if (ids.isEmpty()) return;
    self->selection_.addAll(ids);
    self->renderBars();
  });
}

void StorageFilesScreen::maybeLoadMore() {
  const StorageFilesState* state = shownState();
  if (!state || !state->hasMore || state->loadMoreFailed || loadMoreScheduled_) return;
  int last = -1;
  for (const QString& key : list_->visibleKeys()) {
    if (const std::optional<int> index = rows_->indexOfKey(key); index && *index < state->files.size())
      last = std::max(last, *index);
  }
  if (last < 0 || last < state->files.size() - kStorageLoadMoreLead) return;
  loadMoreScheduled_ = true;
  QPointer<StorageFilesScreen> self(this);
  foundation::postMicrotask([self] {
    if (!self) return;
    self->loadMoreScheduled_ = false;
    if (auto c = self->controller()) foundation::spawn(c->loadMore(), kStorageFilesArea);
  });
}

void StorageFilesScreen::onRowClicked(const QString& key, const QString& part) {
  if (key == StorageFileRows::kFooterKey) {
    if (part == StorageFileRows::kRetryPart) {
      if (auto c = controller()) foundation::spawn(c->loadMore(), kStorageFilesArea);
    }
    return;
  }
  const api::UserStorageFileResponse* file = rows_->fileOf(key);
  if (!file) return;
  if (part == StorageFileRows::kSelectPart) {
    toggleFile(file->mediaUploadId);
    return;
  }
  onRowTap(*file);
}

void StorageFilesScreen::onRowTap(const api::UserStorageFileResponse& file) {
  if (!selection_.isEmpty()) {
    toggleFile(file.mediaUploadId);
    return;
  }
  const StorageFileOpener opener = scope_.container().read(storageFileOpenerProvider);
  switch (storageOpenModeOf(file.kindGroup)) {
    case StorageOpenMode::gallery:
      if (opener.openGallery) opener.openGallery(this, key_, file.mediaUploadId);
      return;
    case StorageOpenMode::filePreview:
      if (opener.openFilePreview) opener.openFilePreview(this, key_.workspaceId, file);
      return;
    case StorageOpenMode::none:
      break;
  }
  toggleFile(file.mediaUploadId);
}

void StorageFilesScreen::toggleFile(qint64 id) {
  selection_.toggle(id);
  renderBars();
}

void StorageFilesScreen::resetSelection() {
  selection_.reset();
  renderBars();
}

void StorageFilesScreen::changeKind(std::optional<QString> kindGroup) {
  resetSelection();
  if (auto c = controller()) foundation::spawn(c->setKindGroup(std::move(kindGroup)), kStorageFilesArea);
}

QCoro::Task<> StorageFilesScreen::chooseSort(QPointer<StorageFilesScreen> self) {
  if (!self) co_return;
  auto c = self->controller();
  if (!c) co_return;
  const StorageFilesSort current = c->sort();
  const std::optional<StorageFilesSort> picked = co_await showStorageSortSheet(self.data(), current);
  if (!self || !picked) co_return;
  self->resetSelection();
  auto now = self->controller();
  if (now) co_await now->setSort(*picked);
}

QCoro::Task<> StorageFilesScreen::confirmDelete(QPointer<StorageFilesScreen> self) {
  if (!self || self->deleting_ || self->selection_.isEmpty()) co_return;
  const StorageFilesStrings s = StorageFilesStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.storageFilesCancel()};
  const QString title = s.storageFilesDeleteTitle();
  const QString message = s.storageFilesDeleteMessage();
  const QString primary = s.storageFilesDeleteConfirm();
  co_await showHalvorenDialog(self, kStorageTrashGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  auto c = self->controller();
  if (!c) co_return;
  AppOverlay* overlay = AppOverlay::of(self);
  QPointer<AppOverlay> overlayGuard(overlay);
  const QString failedText = s.storageFilesDeleteFailed();
  const QList<qint64> ids = self->selection_.ids();
  self->deleting_ = true;
  self->renderBars();
  std::optional<StorageDeleteOutcome> outcome;
  try {
    outcome = co_await c->deleteFiles(ids);
  } catch (const std::exception&) {
    outcome.reset();
  }
  if (!self) co_return;
  self->deleting_ = false;
  if (outcome) {
    const QString text = storageDeleteOutcomeText(self, *outcome);
    const FeedbackKind kind =
        outcome->deleted >= outcome->requested ? FeedbackKind::success : FeedbackKind::warning;
    self->resetSelection();
    if (overlayGuard) showAppToastVia(overlayGuard, text, {.kind = kind});
  } else {
    self->renderBars();
    if (overlayGuard) showAppToastVia(overlayGuard, failedText, {.kind = FeedbackKind::error});
  }
}

}  // namespace halvoren
