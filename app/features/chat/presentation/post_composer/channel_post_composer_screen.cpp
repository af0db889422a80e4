#include "app/features/chat/presentation/post_composer/channel_post_composer_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/clipboard_paste_shortcut.h"
#include "app/core/platform/image_workers.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/features/chat/application/outbox/attachment_send_kind.h"
#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/post_composer/channel_post_preview_bubble.h"
#include "app/features/chat/presentation/post_composer/post_file_size.h"
#include "app/features/chat/presentation/post_composer/post_glyph.h"
#include "app/features/chat/presentation/post_composer/post_media_tile.h"
#include "app/features/chat/presentation/post_composer/post_poll_lines.h"
#include "app/l10n/chat_post_composer_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPostArea = u"[ChannelPost]"_s;
constexpr int kPostStripTile = 72;

class PostCard : public QWidget {
 public:
  explicit PostCard(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(shape, kitColors(this).fillTertiary);
  }
};

// The small round remove badge of a card.
class PostCardRemove : public TapTarget {
 public:
  explicit PostCardRemove(QWidget* parent) : TapTarget(parent) { setFixedSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, rect(), 0xE4F8, 22, kitColors(this).labelTertiary, IconStyle::fill);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    paintInk(p, circle);
  }
};

// The attach row: a paper clip and "Attach" in the accent.
class PostAttachRow : public TapTarget {
 public:
  explicit PostAttachRow(QWidget* parent) : TapTarget(parent) {
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
  }

  // Painted, not a label: read by the word it shows.
  QString accessibleText() const override { return ChatPostComposerStrings::of(this).postComposerAttach(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = colors(this).accent;
    paintIcon(p, QRectF(0, 10, 24, 24), composer_glyphs::attach, 22, accent);
    p.setFont(kitFont(this, TextStyles::calloutSemibold));
    p.setPen(accent);
    p.drawText(QRectF(32, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft,
               ChatPostComposerStrings::of(this).postComposerAttach());
    QPainterPath whole;
    whole.addRoundedRect(QRectF(rect()), 10, 10);
    paintInk(p, whole);
  }
};

// What a tile of the media strip shows: the same list keeps the strip as it is.
QStringList stripKeysOf(const QList<PendingMedia>& media) {
  QStringList keys;
  for (const PendingMedia& item : media) {
    keys.append(QString::number(item.isVideo) + u'|' + item.path + u'|' +
                item.posterPath.value_or(QString()) + u'|' +
                QString::number(item.bytes ? item.bytes->size() : -1));
  }
  return keys;
}

}  // namespace

ChannelPostComposerScreen::ChannelPostComposerScreen(foundation::ProviderContainer& container, qint64 chatId,
                                                     std::optional<QString> title, QWidget* parent)
    : QWidget(parent), scope_(container, this), chatId_(chatId), title_(std::move(title)) {
  setObjectName(u"channel-post-composer"_s);
  QPointer<ChannelPostComposerScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(self->back(), kPostArea);
  });
  faces_ = new QStackedWidget(this);
  faces_->addWidget(buildEditor());
  faces_->addWidget(buildPreviewPage());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(faces_, 1);

  connect(&text_, &TextEditingController::changed, this, [self] {
    if (!self) return;
    self->draft_.text = self->text_.text();
    self->render();
  });
  render();
  focus_.requestFocus();
}

QWidget* ChannelPostComposerScreen::buildEditor() {
  const ChatPostComposerStrings s = ChatPostComposerStrings::of(this);
  QPointer<ChannelPostComposerScreen> self(this);
  auto* editor = new QWidget(faces_);
  auto* editorLayout = new QVBoxLayout(editor);
  editorLayout->setContentsMargins(16, 8, 16, 16);
  editorLayout->setSpacing(10);
  input_ = new KitTextInput(&text_, &focus_, KitTextInput::Lines::multi, editor);
  input_->setObjectName(u"post-text"_s);
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  input_->setHint(s.postComposerHint(), [](const QWidget* w) { return kitColors(w).labelTertiary; });
  input_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (input_->textEdit()) {
    std::shared_ptr<const ClipboardMediaAccess> clip = scope_.read(clipboardMediaAccessProvider);
    ClipboardPasteShortcut::install(
        input_->textEdit(),
        [self](ClipboardMedia media) {
          if (self) foundation::spawn(self->paste(std::move(media)), kPostArea);
        },
        [clip] { return clip->readClipboardMedia(); });
  }
  editorLayout->addWidget(input_, 1);
  pollSlot_ = new QWidget(editor);
  new QVBoxLayout(pollSlot_);
  pollSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  editorLayout->addWidget(pollSlot_);
  mediaSlot_ = new QWidget(editor);
  new QVBoxLayout(mediaSlot_);
  mediaSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  editorLayout->addWidget(mediaSlot_);
  fileSlot_ = new QWidget(editor);
  new QVBoxLayout(fileSlot_);
  fileSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  editorLayout->addWidget(fileSlot_);
  auto* attachRow = new PostAttachRow(editor);
  attachRow->setObjectName(u"post-attach"_s);
  attachRow->setOnTap([self] {
    if (self) foundation::spawn(self->attach(), kPostArea);
  });
  editorLayout->addWidget(attachRow);
  previewButton_ = new PrimaryButton(s.postComposerPreview(), editor);
  previewButton_->setObjectName(u"post-preview"_s);
  editorLayout->addWidget(previewButton_);
  return editor;
}

QWidget* ChannelPostComposerScreen::buildPreviewPage() {
  const ChatPostComposerStrings s = ChatPostComposerStrings::of(this);
  QPointer<ChannelPostComposerScreen> self(this);
  auto* previewPage = new QWidget(faces_);
  auto* previewLayout = new QVBoxLayout(previewPage);
  previewLayout->setContentsMargins(16, 8, 16, 16);
  previewLayout->setSpacing(12);
  auto* scroll = new ScrollPageArea(previewPage);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* scrolled = new QWidget;
  scrolled->setAutoFillBackground(false);
  auto* scrolledLayout = new QVBoxLayout(scrolled);
  scrolledLayout->setContentsMargins(0, 8, 0, 8);
  scrolledLayout->setSpacing(10);
  bubbleSlot_ = new QWidget(scrolled);
  new QVBoxLayout(bubbleSlot_);
  bubbleSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  scrolledLayout->addWidget(bubbleSlot_);
  auto* caption = new KitLabel(
      s.postComposerPreviewCaption(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, scrolled);
  caption->setMaxLines(0);
  caption->setMaximumWidth(ChannelPostPreviewBubble::kMaxWidth + 120);
  scrolledLayout->addWidget(caption);
  scrolledLayout->addStretch(1);
  setScrollPageWidget(scroll, scrolled);
  previewLayout->addWidget(scroll, 1);
  auto* publishButton = new PrimaryButton(s.postComposerPublish(), previewPage);
  publishButton->setObjectName(u"post-publish"_s);
  publishButton->setOnPressed([self] {
    if (self) self->publish();
  });
  previewLayout->addWidget(publishButton);
  return previewPage;
}

ChannelPostComposerScreen::~ChannelPostComposerScreen() {
  lifetime_.end();
  // Pasted pictures live in temporary files: those the published post does not show go now.
  QSet<QString> kept;
  if (published_) {
    for (const PendingMedia& m : draft_.media()) kept.insert(m.path);
  }
  for (const QString& path : std::as_const(pastedFiles_)) {
    if (!kept.contains(path)) QFile::remove(path);
  }
}

QWidget* ChannelPostComposerScreen::clearSlot(QWidget* slot) {
  // A rebuild may start inside a handler of an old child: they leave the tree now and are deleted afterwards.
  for (QWidget* old : slot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  return slot;
}

void ChannelPostComposerScreen::render() {
  const ChatPostComposerStrings s = ChatPostComposerStrings::of(this);
  topBar_->setTitle(preview_ ? s.postComposerPreview() : s.postComposerTitle());
  faces_->setCurrentIndex(preview_ ? 1 : 0);
  if (preview_) {
    renderPreview();
  } else {
    renderEditor();
  }
}

void ChannelPostComposerScreen::renderEditor() {
  QPointer<ChannelPostComposerScreen> self(this);
  input_->setVisible(!draft_.poll().has_value());
  renderPollCard();
  renderMediaStrip();
  renderFileChip();
  previewButton_->setOnPressed(draft_.canProceed() ? std::function<void()>([self] {
    if (self) self->showPreview();
  })
                                                   : std::function<void()>());
}

void ChannelPostComposerScreen::renderPollCard() {
  const ChatPostComposerStrings s = ChatPostComposerStrings::of(this);
  QPointer<ChannelPostComposerScreen> self(this);
  const bool poll = draft_.poll().has_value();
  clearSlot(pollSlot_);
  pollSlot_->setVisible(poll);
  if (poll) {
    auto* card = new PostCard(pollSlot_);
    card->setObjectName(u"post-poll-card"_s);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(14, 12, 10, 14);
    cardLayout->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(new PostGlyph(composer_glyphs::poll, 22, card, true));
    head->addStretch(1);
    auto* remove = new PostCardRemove(card);
    remove->setObjectName(u"post-poll-remove"_s);
    remove->setToolTip(s.postComposerRemove());
    remove->setOnTap([self] {
      if (!self) return;
      self->draft_.removePoll();
      self->render();
    });
    head->addWidget(remove);
    cardLayout->addLayout(head);
    cardLayout->addWidget(new PostPollLines(*draft_.poll(), card));
    if (!draft_.text.trimmed().isEmpty()) {
      auto* note = new KitLabel(
          s.postComposerPollNote(), TextStyles::footnote,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, card);
      note->setObjectName(u"post-poll-note"_s);
      note->setMaxLines(0);
      cardLayout->addWidget(note);
    }
    pollSlot_->layout()->addWidget(card);
    static_cast<QVBoxLayout*>(pollSlot_->layout())->addStretch(1);
  }
}

void ChannelPostComposerScreen::renderMediaStrip() {
  QPointer<ChannelPostComposerScreen> self(this);
  const QStringList keys = stripKeysOf(draft_.media());
  if (keys == stripMedia_) return;
  stripMedia_ = keys;
  clearSlot(mediaSlot_);
  mediaSlot_->setVisible(!draft_.media().isEmpty());
  if (!draft_.media().isEmpty()) {
    auto* strip = new ScrollPageArea(mediaSlot_);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setFixedHeight(kPostStripTile + 6);
    strip->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    for (int i = 0; i < draft_.media().size(); ++i) {
      auto* tile = new PostMediaTile(draft_.media().at(i), QSize(kPostStripTile, kPostStripTile),
                                     scope_.read(imageWorkersProvider), row);
      tile->setObjectName(u"post-media-"_s + QString::number(i));
      tile->setOnRemove([self, i] {
        if (!self) return;
        self->draft_.removeMedia(i);
        self->render();
      });
      rowLayout->addWidget(tile);
    }
    rowLayout->addStretch(1);
    setScrollPageWidget(strip, row);
    mediaSlot_->layout()->addWidget(strip);
  }
}

void ChannelPostComposerScreen::renderFileChip() {
  const ChatPostComposerStrings s = ChatPostComposerStrings::of(this);
  QPointer<ChannelPostComposerScreen> self(this);
  clearSlot(fileSlot_);
  fileSlot_->setVisible(draft_.file().has_value());
  if (draft_.file()) {
    auto* chip = new PostCard(fileSlot_);
    chip->setObjectName(u"post-file-chip"_s);
    auto* chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(12, 10, 8, 10);
    chipLayout->setSpacing(10);
    chipLayout->addWidget(new PostGlyph(composer_glyphs::file, 32, chip, true));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new KitLabel(
        draft_.file()->name, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; },
        chip);
    name->setMaxLines(1);
    auto* size = new KitLabel(
        formatPostFileSize(s, draft_.file()->bytes.size()), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, chip);
    texts->addWidget(name);
    texts->addWidget(size);
    chipLayout->addLayout(texts, 1);
    auto* remove = new PostCardRemove(chip);
    remove->setObjectName(u"post-file-remove"_s);
    remove->setToolTip(s.postComposerRemove());
    remove->setOnTap([self] {
      if (!self) return;
      self->draft_.removeFile();
      self->render();
    });
    chipLayout->addWidget(remove);
    fileSlot_->layout()->addWidget(chip);
  }
}

void ChannelPostComposerScreen::renderPreview() {
  clearSlot(bubbleSlot_);
  auto* bubble = new ChannelPostPreviewBubble(draft_, title_, scope_.read(imageWorkersProvider), bubbleSlot_);
  bubbleSlot_->layout()->addWidget(bubble);
  bubbleSlot_->layout()->setAlignment(bubble, Qt::AlignLeft);
}

void ChannelPostComposerScreen::showPreview() {
  if (!draft_.canProceed()) return;
  preview_ = true;
  render();
}

void ChannelPostComposerScreen::showEditor() {
  preview_ = false;
  render();
}

void ChannelPostComposerScreen::addMedia(const QList<PendingMedia>& items) {
  if (draft_.addMedia(items) > 0) render();
}

void ChannelPostComposerScreen::attachFile(ChannelPostFile file) {
  draft_.attachFile(std::move(file));
  render();
}

void ChannelPostComposerScreen::choosePoll(PollDraft poll) {
  draft_.setPoll(std::move(poll));
  render();
}

void ChannelPostComposerScreen::publish() {
  if (published_ || !draft_.canProceed()) return;
  std::shared_ptr<ChatComposeSink> sink =
      scope_.read(chatComposeSinkProvider(ChatKey{chatId_, std::nullopt}));
  if (!sink || !draft_.publish(*sink)) return;
  published_ = true;
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::chatPath(chatId_)),
                    kPostArea);
}

QCoro::Task<> ChannelPostComposerScreen::back() {
  if (preview_) {
    showEditor();
    co_return;
  }
  co_await BackNavigation::popOrGo(scope_.container(), this, AppRoutes::chatPath(chatId_));
}

void ChannelPostComposerScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
