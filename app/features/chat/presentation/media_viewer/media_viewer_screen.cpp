#include "app/features/chat/presentation/media_viewer/media_viewer_screen.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/ui/media/drag_to_dismiss.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/features/chat/presentation/file_preview/desktop_file_preview_system.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_actions.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_caption_bar.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_photo_page.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_top_bar.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_video_page.h"
#include "app/features/chat/presentation/media_viewer/viewer_images.h"
#include "app/features/chat/presentation/media_viewer/viewer_prefetcher.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_media_viewer_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace halvoren {

namespace {

constexpr int kLoadMoreReach = 3;
constexpr double kSwipeDistance = 80;
const QString kViewerArea = QStringLiteral("[MediaViewer]");

int viewerDecodeEdgeOf(const QWidget* widget) {
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  if (!screen) return viewerDecodeEdgeFor({}, 1.0);
  return viewerDecodeEdgeFor(screen->size(), screen->devicePixelRatio());
}

bool isInside(const QWidget* ancestor, const QObject* object) {
  for (auto* w = qobject_cast<const QWidget*>(object); w; w = w->parentWidget()) {
    if (w == ancestor) return true;
  }
  return false;
}

}  // namespace

MediaViewerScreen::MediaViewerScreen(foundation::ProviderContainer& container, MediaViewerArgs args,
                                     MediaViewerServices services, QWidget* parent)
    : QWidget(parent),
      container_(container),
      args_(std::move(args)),
      services_(std::move(services)),
      scope_(container, this),
      paging_(args_.messageId, args_.mediaIndex) {
  setObjectName(QStringLiteral("media-viewer"));
  setAttribute(Qt::WA_TranslucentBackground);
  // It takes the keyboard itself (the arrows page, Escape closes): a reader hears which screen it is on.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleScreenPane(this);
  setAccessibleName(ChatMediaViewerStrings::of(this).mediaViewerTitle());
  videoHost_ = std::make_unique<ViewerVideoControllerHost>(services_.video);
  prefetcher_ = std::make_unique<ViewerPrefetcher>(ViewerPrefetcher::overCache(services_.cacheManager));
  // The container's clipboard: where the desktop has no share menu, a shared photo goes there.
  std::shared_ptr<const ReceivedFileDoor> door = receivedFileDoorFor(container_);
  if (!services_.system) services_.system = std::make_shared<DesktopFilePreviewSystem>(this, door);
  actions_ = std::make_unique<MediaViewerActions>(services_.cacheManager, services_.system, std::move(door));
  images_ =
      std::make_shared<ViewerImages>(services_.imageLoader, services_.cacheManager, viewerDecodeEdgeOf(this));

  stage_ = new QWidget;
  stage_->setObjectName(QStringLiteral("media-viewer-stage"));
  stage_->setAttribute(Qt::WA_TranslucentBackground);
  drag_ = new DragToDismiss(stage_, this);
  drag_->setCanStartDrag([this] { return !currentPageZoomed(); });
  drag_->setOnProgress([this](double p) {
    dismissProgress_ = p;
    update();
  });
  drag_->setOnDragChanged([this](bool dragging) {
    dragging_ = dragging;
    if (auto* video = qobject_cast<MediaViewerVideoPage*>(currentPage())) video->setDragging(dragging);
    updateChrome();
  });
  drag_->setOnDismiss([this] { close(); });
  caption_ = new MediaViewerCaptionBar(this);
  connect(caption_, &MediaViewerCaptionBar::toggled, this, [this] { layoutChrome(); });
  topBar_ = new MediaViewerTopBar(this);
  paging_.setJump([this](int index) { pageChanged(index); });
  qApp->installEventFilter(this);

  scope_.watch(makeMediaViewerSnapshotProvider(args_.feed),
               [this](const MediaViewerFeedSnapshot& snapshot) { onSnapshot(snapshot); });
}

MediaViewerScreen::~MediaViewerScreen() {
  qApp->removeEventFilter(this);
  closed_ = true;
  prefetcher_->dispose();
  videoHost_->dispose();
}

void MediaViewerScreen::onSnapshot(const MediaViewerFeedSnapshot& snapshot) {
  snapshot_ = snapshot;
  const MediaSyncResult result = paging_.sync(snapshot.items);
  // Pages are keyed by item, so after a shift each photo keeps its zoom at its new index.
  showPages();
  applySync(result);
  updateTopBar();
}

void MediaViewerScreen::afterFrame(std::function<void()> step) {
  auto alive = lifetime_.token();
  QMetaObject::invokeMethod(
      this,
      [alive, step = std::move(step)] {
        if (alive) step();
      },
      Qt::QueuedConnection);
}

void MediaViewerScreen::applySync(MediaSyncResult result) {
  switch (result.effect) {
    case MediaSyncEffect::none:
      break;
    case MediaSyncEffect::opened:
      afterFrame([this] {
        loadMoreCheck();
        neighbourPrefetch();
      });
      if (auto* video = qobject_cast<MediaViewerVideoPage*>(currentPage())) {
        video->setCurrent(true, paging_.autoplayIndex() == paging_.current());
      }
      break;
    case MediaSyncEffect::close:
      afterFrame([this] { close(); });
      break;
    case MediaSyncEffect::anchorGone:
      afterFrame([this] {
        paging_.jumpToCurrent();
        retainVideoWindow();
      });
      break;
    case MediaSyncEffect::shifted:
      afterFrame([this] {
        paging_.jumpToCurrent();
        loadMoreCheck();
        retainVideoWindow();
      });
      break;
  }
}

void MediaViewerScreen::goToPage(int index) {
  if (index < 0 || index >= paging_.items().size() || index == paging_.current()) return;
  pageChanged(index);
}

void MediaViewerScreen::pageChanged(int index) {
  QWidget* previous = currentPage();
  const bool counts = paging_.onPageChanged(index);
  QWidget* now = currentPage();
  if (previous != now) {
    if (auto* video = qobject_cast<MediaViewerVideoPage*>(previous)) video->setCurrent(false, false);
  }
  showPages();
  if (!counts) return;
  const std::optional<MediaItem> item = paging_.currentItem();
  if (item && !item->isVideo()) {
    chromeVisible_ = true;
    videoZoomed_ = false;
  }
  if (auto* video = qobject_cast<MediaViewerVideoPage*>(now)) {
    video->setCurrent(true, paging_.autoplayIndex() == index);
    chromeVisible_ = video->isChromeVisible();
  }
  updateTopBar();
  loadMoreCheck();
  neighbourPrefetch();
  afterFrame([this] { retainVideoWindow(); });
  updateChrome();
}

QWidget* MediaViewerScreen::pageFor(int index) {
  const MediaItem& item = paging_.items()[index];
  const QString key = viewerItemKey(item);
  if (QWidget* existing = pages_.value(key)) return existing;
  QWidget* page = nullptr;
  if (item.isVideo()) {
    VideoPageOptions options;
    options.unavailableText = ChatMediaViewerStrings::of(this).mediaViewerVideoUnavailable();
    options.cannotPlayText = ChatMediaViewerStrings::of(this).mediaViewerVideoCannotPlay();
    options.tooLargeText = ChatMediaViewerStrings::of(this).mediaViewerVideoTooLarge();
    if (index == paging_.initialIndex()) options.handoff = args_.handoff;
    options.onChromeVisibilityChanged = [this](bool visible) {
      chromeVisible_ = visible;
      updateChrome();
    };
    options.onZoomChanged = [this](bool zoomed) { videoZoomed_ = zoomed; };
    page = new MediaViewerVideoPage(item, videoHost_.get(), images_, std::move(options), stage_);
  } else {
    page = new MediaViewerPhotoPage(item, images_, stage_);
  }
  pages_.insert(key, page);
  return page;
}

void MediaViewerScreen::showPages() {
  const QList<MediaItem>& items = paging_.items();
  // Pages of items that left the feed go; the current one and its neighbours are made when missing.
  QSet<QString> wanted;
  const int current = paging_.current();
  for (int i = std::max(0, current - 1); i <= std::min<int>(items.size() - 1, current + 1); ++i) {
    wanted.insert(viewerItemKey(items[i]));
    pageFor(i);
  }
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (wanted.contains(it.key())) {
      ++it;
      continue;
    }
    it.value()->deleteLater();
    it = pages_.erase(it);
  }
  QWidget* shown = currentPage();
  for (QWidget* page : std::as_const(pages_)) {
    const bool isShown = page == shown;
    page->setGeometry(stage_->rect());
    page->setVisible(isShown);
    page->setObjectName(isShown ? QStringLiteral("media-viewer-page-%1").arg(current)
                                : QStringLiteral("media-viewer-page"));
  }
}

QWidget* MediaViewerScreen::currentPage() const {
  const std::optional<MediaItem> item = paging_.currentItem();
  return item ? pages_.value(viewerItemKey(*item)) : nullptr;
}

bool MediaViewerScreen::currentPageZoomed() const {
  if (auto* photo = qobject_cast<MediaViewerPhotoPage*>(currentPage())) return photo->isZoomed();
  return videoZoomed_;
}

void MediaViewerScreen::loadMoreCheck() {
  if (!paging_.isOpened() || paging_.current() > kLoadMoreReach) return;
  if (!snapshot_.hasMore || snapshot_.isLoadingMore) return;
  args_.feed->loadMore(container_);
}

void MediaViewerScreen::neighbourPrefetch() {
  if (!paging_.isOpened() || paging_.items().isEmpty() || closed_) return;
  const QList<MediaItem>& items = paging_.items();
  const ViewerPrefetchRings rings = viewerPrefetchWindow(static_cast<int>(items.size()), paging_.current());
  for (int i : rings.ring1) {
    if (items[i].isVideo()) {
      videoHost_->ensure(items[i], {.allowDownload = false});
    } else {
      images_->warmPhoto(items[i]);
    }
  }
  QList<ViewerPrefetchTarget> targets;
  for (int i : rings.ring2) {
    if (!items[i].isVideo()) targets.append({items[i].url, items[i].cacheKey});
  }
  prefetcher_->warm(targets);
}

void MediaViewerScreen::retainVideoWindow() {
  if (paging_.items().isEmpty()) return;
  videoHost_->retain(viewerVideoWindowKeys(paging_.items(), paging_.current()));
}

bool MediaViewerScreen::isChromeShown() const {
  if (dragging_) return false;
  // A bar that hid with the keyboard on it would hand the keyboard on to nothing a reader says.
  if (QWidget* focus = QApplication::focusWidget(); focus && topBar_->isAncestorOf(focus)) return true;
  const std::optional<MediaItem> item = paging_.currentItem();
  return !(item && item->isVideo() && !chromeVisible_);
}

void MediaViewerScreen::updateChrome() {
  const bool shown = isChromeShown();
  topBar_->setVisible(shown);
  caption_->setVisible(shown && caption_->objectName().startsWith(u"cap-") && paging_.currentItem() &&
                       !paging_.currentItem()->caption.isEmpty());
}

void MediaViewerScreen::updateTopBar() {
  const std::optional<MediaItem> item = paging_.currentItem();
  const auto& feed = args_.feed;
  MediaViewerTopBarState state;
  state.item = item;
  state.participants = snapshot_.participants;
  state.count = static_cast<int>(paging_.items().size());
  state.index = paging_.current();
  state.saving = saving_;
  state.onClose = [this] { close(); };
  state.onSave = [this] { runSave(); };
  state.onShare = [this] {
    const qint64 nowMs = clockOf(this).now().millisecondsSinceEpoch();
    if (auto item = paging_.currentItem())
      foundation::spawn(actions_->share(this, *item, nowMs), kViewerArea);
  };
  if (item && !deleting_ && feed->offersDelete(*item)) state.onDelete = [this] { runDelete(); };
  if (item && !forwarding_ && feed->offersForward(*item)) state.onForward = [this] { runForward(); };
  if (item && feed->showInChatId()) state.onShowInChat = [this] { runShowInChat(); };
  topBar_->setState(std::move(state));
  caption_->setItem(item, height());
  layoutChrome();
  updateChrome();
}

void MediaViewerScreen::layoutChrome() {
  drag_->setGeometry(rect());
  stage_->resize(size());
  for (QWidget* page : std::as_const(pages_)) page->setGeometry(stage_->rect());
  const int barHeight = topBar_->sizeHint().height();
  topBar_->setGeometry(0, 0, width(), barHeight);
  const int captionHeight = caption_->preferredHeight(width());
  caption_->setGeometry(0, height() - captionHeight, width(), captionHeight);
  topBar_->raise();
  caption_->raise();
}

void MediaViewerScreen::runSave() {
  const std::optional<MediaItem> item = paging_.currentItem();
  if (!item || saving_) return;
  foundation::spawn(saveCurrent(*item), kViewerArea);
}

QCoro::Task<> MediaViewerScreen::saveCurrent(MediaItem item) {
  auto alive = lifetime_.token();
  saving_ = true;
  updateTopBar();
  const qint64 nowMs = clockOf(this).now().millisecondsSinceEpoch();
  co_await actions_->save(this, item, nowMs);
  if (!alive) co_return;
  saving_ = false;
  updateTopBar();
}

void MediaViewerScreen::runDelete() {
  const std::optional<MediaItem> item = paging_.currentItem();
  if (!item || deleting_) return;
  foundation::spawn(deleteCurrent(*item), kViewerArea);
}

QCoro::Task<> MediaViewerScreen::deleteCurrent(MediaItem item) {
  auto alive = lifetime_.token();
  deleting_ = true;
  updateTopBar();
  std::shared_ptr<const MediaViewerFeed> feed = args_.feed;
  foundation::ProviderContainer* container = &container_;
  std::exception_ptr failure;
  try {
    co_await feed->confirmAndDelete(this, container, item);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    deleting_ = false;
    updateTopBar();
  }
  if (failure) std::rethrow_exception(failure);
}

void MediaViewerScreen::runForward() {
  const std::optional<MediaItem> item = paging_.currentItem();
  if (!item || forwarding_) return;
  foundation::spawn(forwardCurrent(*item), kViewerArea);
}

QCoro::Task<> MediaViewerScreen::forwardCurrent(MediaItem item) {
  auto alive = lifetime_.token();
  forwarding_ = true;
  updateTopBar();
  std::shared_ptr<const MediaViewerFeed> feed = args_.feed;
  foundation::ProviderContainer* container = &container_;
  std::exception_ptr failure;
  try {
    co_await feed->forward(this, container, item);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    forwarding_ = false;
    updateTopBar();
  }
  if (failure) std::rethrow_exception(failure);
}

void MediaViewerScreen::runShowInChat() {
  const std::optional<MediaItem> item = paging_.currentItem();
  const std::optional<qint64> chatId = args_.feed->showInChatId();
  if (!item || !chatId) return;
  ChatArgs chat{.chatId = *chatId};
  chat.jumpTo = MessageJumpTarget{.messageId = item->messageId,
                                  .sentAt = item->sentAt.value_or(foundation::DateTime())};
  foundation::spawn(openChatThread(&container_, this, std::move(chat)), kViewerArea);
}

void MediaViewerScreen::close() {
  if (closed_) return;
  closed_ = true;
  if (services_.onClose) {
    services_.onClose();
    return;
  }
  auto router = container_.read(appRouterProvider);
  if (router && router->canPop()) router->pop();
}

void MediaViewerScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor backdrop(Qt::black);
  backdrop.setAlphaF(std::clamp(1.0 - 0.7 * dismissProgress_, 0.0, 1.0));
  p.fillRect(rect(), backdrop);
}

void MediaViewerScreen::resizeEvent(QResizeEvent*) {
  layoutChrome();
  caption_->setItem(paging_.currentItem(), height());
}

void MediaViewerScreen::showEvent(QShowEvent*) { setFocus(Qt::OtherFocusReason); }

void MediaViewerScreen::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(paging_.items().size());
  switch (event->key()) {
    case Qt::Key_Left:
      if (paging_.isOpened() && paging_.current() > 0) goToPage(paging_.current() - 1);
      return;
    case Qt::Key_Right:
      if (paging_.isOpened() && paging_.current() < count - 1) goToPage(paging_.current() + 1);
      return;
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Space:
      if (auto* video = qobject_cast<MediaViewerVideoPage*>(currentPage())) video->togglePlayback();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool MediaViewerScreen::focusNextPrevChild(bool next) {
  // A playing video hides its bar, and with it every control Tab could reach: the key brings the bar back,
  // as a tap does, and goes on to its control at once rather than saying nothing until the video stops.
  if (auto* video = qobject_cast<MediaViewerVideoPage*>(currentPage()); video && !isChromeShown())
    video->showChrome();
  return QWidget::focusNextPrevChild(next);
}

bool MediaViewerScreen::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
  if (!isInside(stage_, watched)) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  if (type == QEvent::MouseButtonPress) {
    swipeFrom_ = mouse->globalPosition();
    return false;
  }
  if (!swipeFrom_) return false;
  const QPointF delta = mouse->globalPosition() - *swipeFrom_;
  swipeFrom_.reset();
  // A horizontal swipe pages, unless the photo is zoomed (its drag pans) or the viewer is being dismissed.
  if (drag_->isDragging() || currentPageZoomed()) return false;
  if (std::abs(delta.x()) < kSwipeDistance || std::abs(delta.x()) < std::abs(delta.y())) return false;
  goToPage(paging_.current() + (delta.x() < 0 ? 1 : -1));
  return false;
}

}  // namespace halvoren
