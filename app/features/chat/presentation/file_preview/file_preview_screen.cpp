#include "app/features/chat/presentation/file_preview/file_preview_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/media/zoomable_photo_view.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/presentation/file_preview/audio_preview_body.h"
#include "app/features/chat/presentation/file_preview/desktop_file_preview_system.h"
#include "app/features/chat/presentation/file_preview/file_preview_icon.h"
#include "app/features/chat/presentation/file_preview/pdf_view_loader.h"
#include "app/features/chat/presentation/file_preview/video_preview_body.h"
#include "app/features/chat/presentation/format_file_size.h"
#include "app/features/chat/presentation/message_media_labels.h"
#include "app/l10n/chat_file_preview_strings.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/received_text.h"

#include "foundation/async/spawn.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPlainTextEdit>

namespace halvoren {

namespace {

constexpr int kCardWidth = 360;
constexpr int kTextPadding = 16;
constexpr int kActionGap = 6;

QColor filePreviewPrimaryText(const QWidget* w) { return kitColors(w).labelPrimary; }
QColor filePreviewSecondaryText(const QWidget* w) { return kitColors(w).labelSecondary; }

// The clip the voice player knows the file by: its upload, else its address.
qint64 filePreviewClipId(const FilePreviewArgs& args) {
  if (args.mediaId) return *args.mediaId;
  return static_cast<qint64>(qHash(args.url) & 0x7fffffffffffffffULL);
}

QCoro::Task<QString> filePreviewFetchFrom(std::shared_ptr<CacheManager> cache, QString url, QString key) {
  if (!cache) throw Error(QStringLiteral("no media cache"));
  co_return co_await cache->getSingleFile(url, key);
}

}  // namespace

FilePreviewFetch filePreviewFetchOver(std::shared_ptr<CacheManager> cache) {
  return [cache](QString url, QString key, std::function<void(qint64, std::optional<qint64>)>) {
    return filePreviewFetchFrom(cache, std::move(url), std::move(key));
  };
}

FilePreviewScreen::FilePreviewScreen(foundation::ProviderContainer& container, FilePreviewArgs args,
                                     FilePreviewServices services, QWidget* parent)
    : QWidget(parent), container_(container), services_(std::move(services)) {
  setObjectName(QStringLiteral("file-preview"));
  if (!services_.door) services_.door = receivedFileDoorFor(container_);
  if (!services_.system) services_.system = std::make_shared<DesktopFilePreviewSystem>(this, services_.door);
  controller_ = std::make_unique<FilePreviewController>(std::move(args), services_.fetch, services_.system,
                                                        services_.door, [this] { render(); });
  controller_->setOnOutcome([this](FileActionOutcome outcome) { showOutcome(outcome); });
  controller_->setAnchor([this]() -> std::optional<QRect> {
    if (!isVisible()) return std::nullopt;
    return QRect(mapToGlobal(QPoint(0, 0)), size());
  });

  const ChatFilePreviewStrings s = ChatFilePreviewStrings::of(this);
  appBar_ = new HalvorenAppBar(this);
  const QString name = readableFileName(controller_->args().fileName);
  appBar_->topBar()->setTitle(name.isEmpty() ? s.filePreviewUntitled() : name);
  appBar_->topBar()->setOnBack([this] { goBack(); });
  setFocusPolicy(Qt::StrongFocus);
  auto* actions = new QWidget(appBar_);
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kActionGap);
  save_ = new AuthTopBarIconButton(FilePreviewGlyphs::save, s.filePreviewSave(), actions);
  save_->setObjectName(QStringLiteral("file-preview-save"));
  share_ = new AuthTopBarIconButton(FilePreviewGlyphs::share, s.filePreviewShare(), actions);
  share_->setObjectName(QStringLiteral("file-preview-share"));
  open_ = new AuthTopBarIconButton(FilePreviewGlyphs::openOutside, s.filePreviewOpenExternally(), actions);
  open_->setObjectName(QStringLiteral("file-preview-open"));
  for (AuthTopBarIconButton* b : {save_, share_, open_}) {
    b->setToolTip(b == save_    ? s.filePreviewSave()
                  : b == share_ ? s.filePreviewShare()
                                : s.filePreviewOpenExternally());
    row->addWidget(b);
  }
  // Only a document or media file is handed to another application: anything else offers saving alone.
  open_->setVisible(controller_->offersOpenExternally());
  share_->setVisible(controller_->offersShare());
  appBar_->topBar()->setTrailing(actions);

  controller_->open();
  render();
}

FilePreviewScreen::~FilePreviewScreen() { controller_.reset(); }

void FilePreviewScreen::render() {
  if (rendering_) return;
  rendering_ = true;
  const FilePreviewStatus status = controller_->status();
  const bool loading = status == FilePreviewStatus::loading;
  save_->setOnTap(loading ? std::function<void()>() : [this] { controller_->run(FilePreviewIntent::save); });
  share_->setOnTap(loading || !controller_->offersShare() ? std::function<void()>() : [this] {
    controller_->run(FilePreviewIntent::share);
  });
  open_->setOnTap(loading || !controller_->offersOpenExternally() ? std::function<void()>() : [this] {
    controller_->run(FilePreviewIntent::openExternally);
  });
  if (shownStatus_ != status || status == FilePreviewStatus::loading) {
    if (body_) body_->deleteLater();
    switch (status) {
      case FilePreviewStatus::card:
        body_ = makeCard();
        break;
      case FilePreviewStatus::loading:
        body_ = makeLoading();
        break;
      case FilePreviewStatus::ready:
        body_ = makeReady();
        break;
      case FilePreviewStatus::error:
        body_ = makeError();
        break;
    }
    shownStatus_ = status;
    body_->show();
    placeBody();
  }
  rendering_ = false;
}

QString FilePreviewScreen::sizeText(qint64 bytes) const {
  return formatFileSize(bytes, MessageMediaLabels::of(ChatMessageViewsStrings::of(this)));
}

QWidget* FilePreviewScreen::makeCard() {
  const ChatFilePreviewStrings s = ChatFilePreviewStrings::of(this);
  const FilePreviewArgs& args = controller_->args();
  auto* holder = new QWidget(this);
  auto* outer = new QVBoxLayout(holder);
  outer->addStretch(1);
  auto* card = new QWidget(holder);
  card->setObjectName(QStringLiteral("file-preview-card"));
  card->setFixedWidth(kCardWidth);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* icon = new FilePreviewIcon(controller_->kind(), card);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(8);
  auto* name =
      new KitLabel(args.fileName.isEmpty() ? s.filePreviewUntitled() : readableFileName(args.fileName),
                   TextStyles::headline, filePreviewPrimaryText, card);
  name->setObjectName(QStringLiteral("file-preview-name"));
  name->setMaxLines(2);
  name->setAlignment(Qt::AlignHCenter);
  column->addWidget(name);
  QStringList meta;
  if (args.sizeBytes >= 1) meta << sizeText(args.sizeBytes);
  if (!args.mimeType.isEmpty()) meta << receivedRun(args.mimeType);
  if (!meta.isEmpty()) {
    auto* line =
        new KitLabel(meta.join(QStringLiteral(" · ")), TextStyles::footnote, filePreviewSecondaryText, card);
    line->setObjectName(QStringLiteral("file-preview-meta"));
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
  }
  if (!controller_->isPreviewable()) {
    auto* note = new KitLabel(s.filePreviewNoPreview(), TextStyles::footnote, filePreviewSecondaryText, card);
    note->setObjectName(QStringLiteral("file-preview-no-preview"));
    note->setMaxLines(2);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
  }
  column->addSpacing(12);
  auto* save = new PrimaryButton(s.filePreviewSave(), card);
  save->setObjectName(QStringLiteral("file-preview-card-save"));
  save->setOnPressed([this] { controller_->run(FilePreviewIntent::save); });
  column->addWidget(save);
  if (controller_->offersShare()) {
    auto* share = new SecondaryButton(s.filePreviewShare(), card);
    share->setObjectName(QStringLiteral("file-preview-card-share"));
    share->setOnPressed([this] { controller_->run(FilePreviewIntent::share); });
    column->addWidget(share);
  }
  if (controller_->isPreviewable()) {
    const QString detail = args.sizeBytes >= 1 ? sizeText(args.sizeBytes) : args.mimeType;
    auto* show = new KitTextButton(card);
    show->setObjectName(QStringLiteral("file-preview-show"));
    show->setText(s.filePreviewShowPreview(detail));
    show->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    show->setOnTap([this] { controller_->run(FilePreviewIntent::preview); });
    column->addWidget(show, 0, Qt::AlignHCenter);
  }
  outer->addWidget(card, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  return holder;
}

QWidget* FilePreviewScreen::makeLoading() {
  const ChatFilePreviewStrings s = ChatFilePreviewStrings::of(this);
  auto* holder = new QWidget(this);
  holder->setObjectName(QStringLiteral("file-preview-loading"));
  auto* outer = new QVBoxLayout(holder);
  outer->addStretch(1);
  auto* column = new QVBoxLayout;
  column->setSpacing(12);
  auto* bar = new HalvorenProgressBar(holder);
  bar->setFixedWidth(kCardWidth - 80);
  const std::optional<qint64> total = controller_->total();
  const bool known = total && *total >= 1;
  bar->setValue(known ? std::optional<double>(std::clamp(double(controller_->received()) / *total, 0.0, 1.0))
                      : std::nullopt);
  column->addWidget(bar, 0, Qt::AlignHCenter);
  const QString text = total ? s.filePreviewDownloadingOf(sizeText(controller_->received()), sizeText(*total))
                             : s.filePreviewDownloading();
  auto* label = new KitLabel(text, TextStyles::footnote, filePreviewSecondaryText, holder);
  label->setObjectName(QStringLiteral("file-preview-progress-text"));
  label->setAlignment(Qt::AlignHCenter);
  column->addWidget(label, 0, Qt::AlignHCenter);
  auto* cancel = new KitTextButton(holder);
  cancel->setObjectName(QStringLiteral("file-preview-cancel"));
  cancel->setText(s.filePreviewCancel());
  cancel->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  cancel->setOnTap([this] { controller_->cancel(); });
  column->addWidget(cancel, 0, Qt::AlignHCenter);
  outer->addLayout(column);
  outer->addStretch(1);
  return holder;
}

QWidget* FilePreviewScreen::makeError() {
  const ChatFilePreviewStrings s = ChatFilePreviewStrings::of(this);
  auto* holder = new QWidget(this);
  holder->setObjectName(QStringLiteral("file-preview-error"));
  auto* outer = new QVBoxLayout(holder);
  outer->addStretch(1);
  auto* icon = new FilePreviewIcon(std::nullopt, holder);
  outer->addWidget(icon, 0, Qt::AlignHCenter);
  auto* text = new KitLabel(s.filePreviewLoadFailed(), TextStyles::callout, filePreviewPrimaryText, holder);
  text->setMaxLines(3);
  text->setAlignment(Qt::AlignHCenter);
  text->setFixedWidth(kCardWidth);
  outer->addWidget(text, 0, Qt::AlignHCenter);
  auto* retry = new KitTextButton(holder);
  retry->setObjectName(QStringLiteral("file-preview-retry"));
  retry->setText(s.filePreviewRetry());
  retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  retry->setOnTap([this] { controller_->retry(); });
  outer->addWidget(retry, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  return holder;
}

QWidget* FilePreviewScreen::makeReady() {
  const FilePreviewArgs& args = controller_->args();
  // The voice player fetches the clip itself, through the same media cache key: it needs no local file.
  if (controller_->kind() == FilePreviewKind::audio) {
    const QString name = readableFileName(args.fileName);
    return new AudioPreviewBody(
        container_,
        {.clipId = filePreviewClipId(args),
         .url = args.url,
         .title =
             name.isEmpty() ? MessageMediaLabels::of(ChatMessageViewsStrings::of(this)).voiceMessage : name,
         .cacheKey = args.cacheKey},
        this);
  }
  const std::optional<QString>& local = controller_->localFile();
  if (!local) return makeCard();
  switch (controller_->kind()) {
    case FilePreviewKind::video: {
      std::shared_ptr<VideoPreviewHost> host = services_.videoHost ? services_.videoHost() : nullptr;
      // The failure can come while this body is still being made (a host without a player answers at
      // once): the card replaces it on the next turn, never from inside render().
      return new VideoPreviewBody(
          std::move(host), *local,
          [this] {
            QMetaObject::invokeMethod(
                this, [this] { controller_->rendererFailed(); }, Qt::QueuedConnection);
          },
          this);
    }
    case FilePreviewKind::image: {
      QImage image(*local);
      // A picture that cannot be decoded shows the card in its place; the status stays.
      if (image.isNull()) return makeCard();
      auto* view = new ZoomablePhotoView(image, this);
      view->setObjectName(QStringLiteral("file-preview-image"));
      return view;
    }
    case FilePreviewKind::pdf: {
      // A file that does not load as a PDF shows the card in its place.
      if (QWidget* view = openPdfView(*local, PdfViewLook{colors(this).background, kTextPadding}, this))
        return view;
      return makeCard();
    }
    case FilePreviewKind::text: {
      auto* holder = new QWidget(this);
      auto* column = new QVBoxLayout(holder);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      if (controller_->isTruncated()) {
        auto* caption = new KitLabel(ChatFilePreviewStrings::of(this).filePreviewTruncated(),
                                     TextStyles::footnote, filePreviewSecondaryText, holder);
        caption->setObjectName(QStringLiteral("file-preview-truncated"));
        caption->setContentsMargins(kTextPadding, 8, kTextPadding, 0);
        column->addWidget(caption);
      }
      auto* text = new QPlainTextEdit(holder);
      text->setObjectName(QStringLiteral("file-preview-text"));
      text->setReadOnly(true);
      text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      text->setFrameShape(QFrame::NoFrame);
      text->setPlainText(controller_->text().value_or(QString()));
      text->document()->setDocumentMargin(kTextPadding);
      text->setFont(kitFont(this, TextStyles::footnote));
      QPalette palette = text->palette();
      palette.setColor(QPalette::Base, colors(this).background);
      palette.setColor(QPalette::Text, kitColors(this).labelPrimary);
      text->setPalette(palette);
      column->addWidget(text, 1);
      return holder;
    }
    default:
      return makeCard();
  }
}

void FilePreviewScreen::showOutcome(FileActionOutcome outcome) {
  const ChatFilePreviewStrings s = ChatFilePreviewStrings::of(this);
  switch (outcome) {
    case FileActionOutcome::saved:
      showAppToast(this, s.filePreviewSaved(), {.kind = FeedbackKind::success});
      break;
    case FileActionOutcome::saveFailed:
      showAppToast(this, s.filePreviewSaveFailed(), {.kind = FeedbackKind::error});
      break;
    case FileActionOutcome::openFailed:
      showAppToast(this, s.filePreviewOpenFailed(), {.kind = FeedbackKind::error});
      break;
    case FileActionOutcome::sharedToClipboard:
      confirmShareOutcome(this, foundation::ShareOutcome::copied);
      break;
  }
}

void FilePreviewScreen::placeBody() {
  const int barHeight = appBar_->sizeHint().height();
  appBar_->setGeometry(0, 0, width(), barHeight);
  if (body_) body_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
  appBar_->raise();
}

void FilePreviewScreen::goBack() {
  if (services_.onBack) {
    services_.onBack();
    return;
  }
  foundation::spawn(BackNavigation::popOrHome(container_, this), QStringLiteral("[FilePreview]"));
}

void FilePreviewScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The keyboard's back keys work from the start, as on any page shown whole.
  if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
    setFocus(Qt::OtherFocusReason);
}

void FilePreviewScreen::keyPressEvent(QKeyEvent* event) {
  // The desktop's back keys: Escape, and Alt+Left as in a browser.
  const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
  const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
  if (escape || altLeft) {
    event->accept();
    goBack();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FilePreviewScreen::mouseReleaseEvent(QMouseEvent* event) {
  // The mouse's back button.
  if (event->button() == Qt::BackButton) {
    event->accept();
    goBack();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void FilePreviewScreen::resizeEvent(QResizeEvent*) { placeBody(); }

void FilePreviewScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
