#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"

#include "app/core/auth/current_user.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/chat/application/voice/voice_player_controller.h"
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_texts.h"
#include "app/features/chat/presentation/file_preview_kind.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"
#include "app/features/chat/presentation/message_menus/message_context_menu.h"
#include "app/features/chat/presentation/message_menus/padded.h"
#include "app/l10n/chat_message_menus_strings.h"
#include "app/l10n/chat_message_views_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[ChatContentTabs]");
constexpr int kRowHeight = 52;
constexpr int kRowVertical = 8;
constexpr int kSide = 16;
constexpr int kBadge = 40;
constexpr int kBadgeGap = 10;
constexpr double kBadgeGlyph = 18;
constexpr int kGridColumns = 3;
constexpr int kGridGap = 2;
constexpr double kTileGlyph = 20;
constexpr char32_t kPhotoGlyph = 58058;  // image
constexpr char32_t kVideoGlyph = 58586;  // video-camera
constexpr char32_t kPdfGlyph = 0xE702;
constexpr char32_t kTextGlyph = 0xE23A;
constexpr char32_t kAudioGlyph = 0xEA20;
constexpr char32_t kVideoFileGlyph = 0xEA22;
constexpr char32_t kLinkGlyph = 0xE2E2;
constexpr char32_t kPlayGlyph = 0xE3D0;
constexpr char32_t kPauseGlyph = 0xE39E;
constexpr char32_t kErrorGlyph = 0xE4E2;  // warning-circle

char32_t fileBadgeGlyph(const ChatMediaItem& item) {
  switch (filePreviewKindFor(chatMediaFileDisplayName(item), item.contentType)) {
    case FilePreviewKind::image:
      return MessageMenuGlyphs::copyPhoto;
    case FilePreviewKind::pdf:
      return kPdfGlyph;
    case FilePreviewKind::text:
      return kTextGlyph;
    case FilePreviewKind::audio:
      return kAudioGlyph;
    case FilePreviewKind::video:
      return kVideoFileGlyph;
    case FilePreviewKind::other:
      break;
  }
  return MessageMenuGlyphs::copyFile;
}

QString shortDate(const QWidget* w, const foundation::DateTime& at) {
  return w->locale().toString(at.toLocal().toQDateTime().date(), QLocale::ShortFormat);
}

// One row of the files, links or voice tab: a 40 px badge, a title and a subtitle.
class ContentRow : public TapTarget {
 public:
  enum class Badge { square, circle };
  ContentRow(QWidget* parent) : TapTarget(parent) { setFixedHeight(kRowHeight + 2 * kRowVertical); }

  void setTexts(QString title, std::optional<QString> subtitle) {
    title_ = std::move(title);
    subtitle_ = std::move(subtitle);
    update();
  }
  void setBadge(Badge shape, char32_t glyph, bool spinning = false, bool error = false) {
    shape_ = shape;
    glyph_ = glyph;
    spinning_ = spinning;
    error_ = error;
    update();
  }
  const QString& title() const { return title_; }
  const std::optional<QString>& subtitle() const { return subtitle_; }
  // The badge's picture (a link's preview), asked for on each paint; the glyph shows until it is there.
  void setPicture(std::function<std::optional<QImage>(std::function<void()> ready)> picture) {
    picture_ = std::move(picture);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    const QRectF badge(kSide, (height() - kBadge) / 2.0, kBadge, kBadge);
    QPainterPath badgeShape;
    if (shape_ == Badge::circle) {
      badgeShape.addEllipse(badge);
      p.setPen(QPen(error_ ? k.red : k.labelPrimary, 1.5));
      p.drawPath(badgeShape);
      paintIcon(p, badge.adjusted(11, 11, -11, -11), glyph_, kBadgeGlyph, error_ ? k.red : k.labelPrimary,
                IconStyle::fill);
    } else {
      badgeShape = roundedRect(badge, 10);
      QPointer<ContentRow> self(this);
      const std::optional<QImage> picture = picture_ ? picture_([self] {
        if (self) self->update();
      })
                                                     : std::nullopt;
      // Scaled once to the badge's pixels, then drawn as it is.
      const QImage scaled = picture ? picture->scaled(QSize(kBadge, kBadge), Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation)
                                    : QImage();
      const QRectF drawn(
          QPointF(badge.center().x() - scaled.width() / 2.0, badge.center().y() - scaled.height() / 2.0),
          QSizeF(scaled.size()));
      paintPicture(p,
                   PictureFrame{.box = picture ? drawn : badge, .clip = badgeShape, .fit = PictureFit::fill},
                   &scaled, picture_ ? PictureState::loading : PictureState::placeholder, [&] {
                     p.fillPath(badgeShape, k.fillSecondary);
                     paintIcon(p, badge.adjusted(11, 11, -11, -11), glyph_, kBadgeGlyph, k.labelTertiary);
                   });
    }
    const double left = kSide + kBadge + kBadgeGap;
    const double width = this->width() - left - kSide;
    const QFont titleFont = kitFont(this, TextStyles::body);
    const QFont subFont = kitFont(this, TextStyles::footnote);
    const double titleH = QFontMetricsF(titleFont).height();
    const double subH = subtitle_ ? 2 + QFontMetricsF(subFont).height() : 0;
    const double top = (height() - titleH - subH) / 2;
    drawText(p, QRectF(left, top, width, titleH), title_, titleFont, k.labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    if (subtitle_)
      drawText(p, QRectF(left, top + titleH + 2, width, subH - 2), *subtitle_, subFont, k.labelSecondary,
               {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
  }

 private:
  QString title_;
  std::optional<QString> subtitle_;
  Badge shape_ = Badge::square;
  std::function<std::optional<QImage>(std::function<void()>)> picture_;
  char32_t glyph_ = 0;
  bool spinning_ = false;
  bool error_ = false;
};

// A square cell of the media grid: the picture when it is ready, else the placeholder with its glyph.
class MediaTile : public TapTarget {
 public:
  MediaTile(ChatMediaItem item, ChatContentTabDeps deps, QWidget* parent)
      : TapTarget(parent), item_(std::move(item)), deps_(std::move(deps)) {}

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRectF box(rect());
    std::optional<QImage> picture;
    const bool video = item_.isVideo();
    if (deps_.images && deps_.mediaUrl &&
        (video ? item_.posterMediaUploadId.has_value() : item_.gridThumbReady())) {
      const qint64 id = video ? *item_.posterMediaUploadId : item_.mediaUploadId;
      QPointer<MediaTile> self(this);
      picture =
          deps_.images->image(deps_.mediaUrl(id, QStringLiteral("thumb-240")), std::nullopt, width(), [self] {
            if (self) self->update();
          });
    }
    // Scaled once to the tile's pixels, then drawn as it is.
    const QImage scaled =
        picture ? picture->scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                : QImage();
    const QRectF drawn(QPointF((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0),
                       QSizeF(scaled.size()));
    if (!paintPicture(p, PictureFrame{.box = picture ? drawn : box, .fit = PictureFit::fill}, &scaled,
                      deps_.images ? PictureState::loading : PictureState::placeholder)) {
      p.fillRect(box, kitColors(this).dimming);
      const QPointF c = box.center();
      paintIcon(p, QRectF(c.x() - kTileGlyph / 2, c.y() - kTileGlyph / 2, kTileGlyph, kTileGlyph),
                video ? kVideoGlyph : kPhotoGlyph, kTileGlyph, kitColors(this).labelTertiary,
                IconStyle::fill);
    }
    QPainterPath shape;
    shape.addRect(box);
    paintInk(p, shape);
  }

 private:
  ChatMediaItem item_;
  ChatContentTabDeps deps_;
};

class TabPlaceholder : public QWidget {
 public:
  explicit TabPlaceholder(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    auto* spinner = new Spinner(this);
    spinner->setStyle(kitColors(parent).labelSecondary, 2.5);
    spinner_ = spinner;
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    spinner_->setGeometry((width() - 24) / 2, (height() - 24) / 2, 24, 24);
  }

 private:
  QWidget* spinner_;
};

QList<ChatMediaItem> itemsOf(const foundation::AsyncValue<QList<ChatMediaItem>>& value) {
  const auto* items = value.valueOrNull();
  return items ? *items : QList<ChatMediaItem>();
}

}  // namespace

// ---- shared

ChatContentTabView::ChatContentTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                                       ChatContentTabDeps deps, QString keyPrefix, QString emptyText,
                                       QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      deps_(std::move(deps)),
      keyPrefix_(std::move(keyPrefix)),
      emptyText_(std::move(emptyText)),
      column_(new QVBoxLayout(this)),
      scope_(container, this) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  scope_.watch(currentUserIdProvider, [this](const foundation::AsyncValue<std::optional<qint64>>& me) {
    if (const auto* id = me.valueOrNull()) meId_ = *id;
  });
}

void ChatContentTabView::clear() {
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    if (QLayout* inner = item->layout()) {
      while (QLayoutItem* cell = inner->takeAt(0)) {
        if (QWidget* w = cell->widget()) {
          w->hide();
          w->deleteLater();
        }
        delete cell;
      }
    }
    delete item;
  }
}

void ChatContentTabView::showLoading() {
  clear();
  shown_ = Shown::loading;
  auto* placeholder = new TabPlaceholder(this);
  placeholder->setObjectName(keyPrefix_ + QStringLiteral("-loading"));
  column_->addWidget(placeholder);
}

void ChatContentTabView::showError() {
  showEmpty();
  shown_ = Shown::error;
  column_->itemAt(0)->widget()->setObjectName(keyPrefix_ + QStringLiteral("-error"));
}

void ChatContentTabView::showEmpty() {
  clear();
  shown_ = Shown::empty;
  auto* label = new KitLabel(emptyText_, TextStyles::body,
                             [](const QWidget* w) { return kitColors(w).labelSecondary; });
  label->setMaxLines(3);
  label->setAlignment(Qt::AlignCenter);
  QWidget* box = padded(label, QMargins(24, 48, 24, 48), this);
  box->setObjectName(keyPrefix_ + QStringLiteral("-empty"));
  column_->addWidget(box);
}

void ChatContentTabView::beginItems() {
  clear();
  shown_ = Shown::items;
}

void ChatContentTabView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  attachToScrollArea();
}

void ChatContentTabView::attachToScrollArea() {
  QScrollBar* bar = nullptr;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      bar = area->verticalScrollBar();
      break;
    }
  }
  if (bar == bar_) return;
  disconnect(barConnection_);
  bar_ = bar;
  if (bar_) barConnection_ = connect(bar_, &QScrollBar::valueChanged, this, [this] { onScrolled(); });
}

void ChatContentTabView::onScrolled() {
  if (bar_ && shouldPageContentTab(args_.isActive, bar_->value(), bar_->maximum())) loadMore();
}

void ChatContentTabView::openItemActions(QWidget* row, QWidget* preview, qint64 messageId,
                                         std::optional<qint64> senderId, foundation::DateTime sentAt) {
  MessageContextMenuRequest request;
  request.outgoing = false;
  request.anchor = row->size().isEmpty() ? QRect() : QRect(row->mapToGlobal(QPoint()), row->size());
  request.preview = preview;
  const bool mayDelete = (senderId && meId_ && *senderId == *meId_) || args_.canModerate;
  if (mayDelete && deps_.onDelete)
    request.options.onDelete = [f = deps_.onDelete, messageId] { f(messageId); };
  if (deps_.onShowInChat)
    request.options.onShowInChat = [f = deps_.onShowInChat, messageId, sentAt] { f(messageId, sentAt); };
  if (deps_.onForward) request.options.onForward = [f = deps_.onForward, messageId] { f(messageId); };
  foundation::spawn(showMessageContextMenu(row, std::move(request)), kArea);
}

// ---- media, files and voice

ChatMediaScopeTabView::ChatMediaScopeTabView(foundation::ProviderContainer& container,
                                             ChatContentTabArgs args, ChatContentTabDeps deps,
                                             ChatMediaScope mediaScope, QString keyPrefix, QString emptyText,
                                             QWidget* parent)
    : ChatContentTabView(container, std::move(args), std::move(deps), std::move(keyPrefix),
                         std::move(emptyText), parent),
      mediaScope_(mediaScope) {}

void ChatMediaScopeTabView::watchItems() {
  scope().watch(chatMediaControllerProvider(ChatMediaTabKey{args().chatId, mediaScope_}),
                [this](const foundation::AsyncValue<QList<ChatMediaItem>>& v) {
                  if (v.isLoading() && !v.hasValue())
                    showLoading();
                  else if (v.hasError() && !v.hasValue())
                    showError();
                  else
                    render(itemsOf(v));
                });
}

void ChatMediaScopeTabView::loadMore() {
  auto controller =
      container().read(chatMediaControllerProvider(ChatMediaTabKey{args().chatId, mediaScope_}).notifier());
  foundation::spawn(controller->loadMore(), kArea);
}

// ---- media

ChatMediaTabView::ChatMediaTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                                   ChatContentTabDeps deps, QWidget* parent)
    : ChatMediaScopeTabView(container, std::move(args), std::move(deps), ChatMediaScope::media,
                            QStringLiteral("chat-media"),
                            ChatMessageMenusStrings::of(parent ? parent : this).chatMediaTabEmpty(), parent) {
  watchItems();
}

void ChatMediaTabView::render(const QList<ChatMediaItem>& items) {
  if (items.isEmpty()) {
    showEmpty();
    return;
  }
  beginItems();
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, kGridGap, 0, 0);
  grid->setSpacing(kGridGap);
  const QList<int> ordinals = tabMediaOrdinals(items);
  for (int i = 0; i < items.size(); ++i) {
    const ChatMediaItem item = items[i];
    const int ordinal = ordinals.value(i);
    auto* tile = new MediaTile(item, deps(), this);
    tile->setObjectName(QStringLiteral("chat-media-tile-") + QString::number(item.mediaUploadId));
    tile->setMinimumSize(40, 40);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The viewer opens once the tile has its picture to grow from.
    const bool pictureReady = item.isVideo() ? item.posterMediaUploadId.has_value() : item.gridThumbReady();
    if (deps().onOpenMedia && pictureReady)
      tile->setOnTap([f = deps().onOpenMedia, item, ordinal] { f(item, ordinal); });
    tile->setOnLongPress([this, tile, item] {
      openItemActions(tile, new MediaTile(item, deps(), nullptr), item.messageId, item.senderId, item.sentAt);
    });
    grid->addWidget(tile, i / kGridColumns, i % kGridColumns);
  }
  for (int c = 0; c < kGridColumns; ++c) grid->setColumnStretch(c, 1);
  column()->addLayout(grid);
  column()->addStretch();
}

// ---- files

namespace {

ContentRow* fileRow(const ChatMediaItem& item, const QWidget* context, std::optional<qint64> meId,
                    const QHash<qint64, QString>& names, QWidget* parent) {
  auto* row = new ContentRow(parent);
  const auto sender = contentSenderLabel(item.senderId, item.senderName, meId, names,
                                         ChatMessageMenusStrings::of(context).chatContentSenderYou());
  const auto sizes = MessageMediaLabels::of(ChatMessageViewsStrings::of(context));
  row->setTexts(readableFileName(chatMediaFileDisplayName(item)),
                fileRowSubtitle(item, sizes, shortDate(context, item.sentAt), sender));
  row->setBadge(ContentRow::Badge::square, fileBadgeGlyph(item));
  return row;
}

}  // namespace

ChatFileTabView::ChatFileTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                                 ChatContentTabDeps deps, QWidget* parent)
    : ChatMediaScopeTabView(container, std::move(args), std::move(deps), ChatMediaScope::files,
                            QStringLiteral("chat-files"),
                            ChatMessageMenusStrings::of(parent ? parent : this).chatFilesTabEmpty(), parent) {
  watchItems();
}

void ChatFileTabView::render(const QList<ChatMediaItem>& items) {
  if (items.isEmpty()) {
    showEmpty();
    return;
  }
  beginItems();
  for (const ChatMediaItem& item : items) {
    ContentRow* row = fileRow(item, this, meId(), args().participantNames, this);
    row->setObjectName(QStringLiteral("chat-file-row-") + QString::number(item.mediaUploadId));
    if (deps().onOpenFile) row->setOnTap([f = deps().onOpenFile, item] { f(item); });
    row->setOnLongPress([this, row, item] {
      ContentRow* copy = fileRow(item, this, meId(), args().participantNames, nullptr);
      copy->setFixedWidth(row->width());
      openItemActions(row, copy, item.messageId, item.senderId, item.sentAt);
    });
    column()->addWidget(row);
  }
  column()->addStretch();
}

// ---- links

namespace {

ContentRow* linkRow(const ChatLinkItem& item, const ChatContentTabDeps& deps, QWidget* parent) {
  auto* row = new ContentRow(parent);
  row->setTexts(item.displayTitle(), linkRowSubtitle(item));
  row->setBadge(ContentRow::Badge::square, kLinkGlyph);
  if (item.previewMediaUploadId && deps.images && deps.mediaUrl) {
    const QString url = deps.mediaUrl(*item.previewMediaUploadId, QStringLiteral("thumb-96"));
    row->setPicture([images = deps.images, url](std::function<void()> ready) {
      return images->image(url, std::nullopt, kBadge, std::move(ready));
    });
  }
  return row;
}

}  // namespace

ChatLinkTabView::ChatLinkTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                                 ChatContentTabDeps deps, QWidget* parent)
    : ChatContentTabView(container, std::move(args), std::move(deps), QStringLiteral("chat-links"),
                         ChatMessageMenusStrings::of(parent ? parent : this).chatLinksTabEmpty(), parent) {
  scope().watch(chatLinkControllerProvider(this->args().chatId),
                [this](const foundation::AsyncValue<QList<ChatLinkItem>>& v) {
                  if (v.isLoading() && !v.hasValue())
                    showLoading();
                  else if (v.hasError() && !v.hasValue())
                    showError();
                  else
                    render(v.valueOrNull() ? *v.valueOrNull() : QList<ChatLinkItem>());
                });
}

void ChatLinkTabView::loadMore() {
  auto controller = container().read(chatLinkControllerProvider(args().chatId).notifier());
  foundation::spawn(controller->loadMore(), kArea);
}

void ChatLinkTabView::render(const QList<ChatLinkItem>& items) {
  if (items.isEmpty()) {
    showEmpty();
    return;
  }
  beginItems();
  for (const ChatLinkItem& item : items) {
    ContentRow* row = linkRow(item, deps(), this);
    row->setObjectName(QStringLiteral("chat-link-row-") + QString::number(item.messageId));
    if (deps().onOpenLink) {
      row->setOnTap([f = deps().onOpenLink, url = item.url.value_or(QString())] {
        const QUrl parsed(url, QUrl::StrictMode);
        if (parsed.isValid() && !url.isEmpty()) f(url);
      });
    }
    row->setOnLongPress([this, row, item] {
      ContentRow* copy = linkRow(item, deps(), nullptr);
      copy->setFixedWidth(row->width());
      openItemActions(row, copy, item.messageId, item.senderId, item.sentAt);
    });
    column()->addWidget(row);
  }
  column()->addStretch();
}

// ---- voice

namespace {

// A voice row follows the one player through its own message's view of it.
class VoiceRow : public ContentRow {
 public:
  VoiceRow(foundation::ProviderContainer& container, ChatMediaItem item, std::optional<QString> sender,
           QString voiceMessage, QWidget* parent)
      : ContentRow(parent),
        item_(std::move(item)),
        sender_(std::move(sender)),
        voiceMessage_(std::move(voiceMessage)),
        scope_(container, this) {
    apply(VoiceBubbleState{});
    scope_.watch(voicePlayerControllerProvider, [this](const VoicePlayerState& player) {
      const VoiceBubbleState view = voiceBubbleStateFor(player, item_.messageId);
      if (shown_ && *shown_ == view) return;
      apply(view);
    });
  }

 private:
  void apply(const VoiceBubbleState& view) {
    shown_ = view;
    QString subtitle = shortDate(this, item_.sentAt);
    if (sender_) subtitle += QStringLiteral(" · ") + *sender_;
    setTexts(voiceRowTitle(item_.durationMs, view, voiceMessage_), subtitle);
    const char32_t glyph = view.isError ? kErrorGlyph : view.isPlaying ? kPauseGlyph : kPlayGlyph;
    setBadge(Badge::circle, glyph, view.isLoading, view.isError);
  }

  ChatMediaItem item_;
  std::optional<QString> sender_;
  QString voiceMessage_;
  std::optional<VoiceBubbleState> shown_;
  foundation::ConsumerScope scope_;
};

}  // namespace

ChatVoiceTabView::ChatVoiceTabView(foundation::ProviderContainer& container, ChatContentTabArgs args,
                                   ChatContentTabDeps deps, QWidget* parent)
    : ChatMediaScopeTabView(container, std::move(args), std::move(deps), ChatMediaScope::voice,
                            QStringLiteral("chat-voice"),
                            ChatMessageMenusStrings::of(parent ? parent : this).chatVoiceTabEmpty(), parent) {
  watchItems();
}

void ChatVoiceTabView::render(const QList<ChatMediaItem>& items) {
  if (items.isEmpty()) {
    showEmpty();
    return;
  }
  beginItems();
  const QString you = ChatMessageMenusStrings::of(this).chatContentSenderYou();
  const QString voiceMessage = ChatMessageViewsStrings::of(this).messageMediaVoiceMessage();
  for (const ChatMediaItem& item : items) {
    const auto sender =
        contentSenderLabel(item.senderId, item.senderName, meId(), args().participantNames, you);
    auto* row = new VoiceRow(container(), item, sender, voiceMessage, this);
    row->setObjectName(QStringLiteral("chat-voice-row-") + QString::number(item.mediaUploadId));
    row->setOnLongPress([this, row, item, sender, voiceMessage] {
      auto* copy = new VoiceRow(container(), item, sender, voiceMessage, nullptr);
      copy->setFixedWidth(row->width());
      openItemActions(row, copy, item.messageId, item.senderId, item.sentAt);
    });
    column()->addWidget(row);
  }
  column()->addStretch();
}

}  // namespace halvoren
