#include "app/features/chat/presentation/composer/media_caption_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/format_file_size.h"
#include "app/features/chat/presentation/message_media_labels.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_message_views_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

namespace halvoren {

namespace {

constexpr int kTile = 96;
constexpr int kTileGap = 6;
constexpr int kCaptionStripInset = 16;
constexpr int kDocMaxWidth = 220;
constexpr double kTileRadius = 10;
constexpr double kCaptionSheetRadius = 24;

void paintPlayGlyph(QPainter& p, const QWidget* w) {
  paintIcon(p, QRectF(w->rect()), composer_glyphs::play, 40, colors(w).surface, IconStyle::fill);
}

class ImageTile : public QWidget {
 public:
  // The picture is decoded on the image workers at twice the tile's size; the tile stays empty until then
  // (and without a decoder).
  ImageTile(const QString& path, const LocalImageDecoder& decode, QWidget* parent) : QWidget(parent) {
    setFixedSize(kTile, kTile);
    if (!decode) return;
    decode(this, path, QSize(kTile * 2, kTile * 2), [this](QImage picture) {
      image_ = std::move(picture);
      update();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath clip = roundedRect(QRectF(rect()), kTileRadius);
    p.fillPath(clip, kitColors(this).fillQuaternary);
    // The whole picture, fitted inside the tile.
    paintPicture(p, PictureFrame{.box = QRectF(rect()), .clip = clip, .fit = PictureFit::contain}, &image_);
  }

 private:
  QImage image_;
};

class VideoTile : public QWidget {
 public:
  explicit VideoTile(QWidget* parent) : QWidget(parent) { setFixedSize(kTile, kTile); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), kTileRadius), kitColors(this).neutralMid);
    paintPlayGlyph(p, this);
  }
};

class DocumentCard : public QWidget {
 public:
  DocumentCard(const CaptionDocumentItem& item, QWidget* parent) : QWidget(parent), item_(item) {
    setObjectName(QStringLiteral("media-caption-document"));
    const QFont nameFont = kitFont(this, TextStyles::callout);
    const double natural = textWidth(name(), nameFont);
    const int width = std::clamp(static_cast<int>(10 + 24 + 8 + natural + 10 + 1), 96, kDocMaxWidth);
    setFixedSize(width, kTile);
  }
  QString name() const {
    return item_.name.isEmpty() ? ChatComposerStrings::of(this).captionSheetFile() : item_.name;
  }
  QString sizeLine() const {
    if (item_.size <= 0) return {};
    return formatFileSize(item_.size, MessageMediaLabels::of(ChatMessageViewsStrings::of(this)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), kTileRadius), colors(this).surfaceAlt);
    const QRectF inner = QRectF(rect()).adjusted(10, 10, -10, -10);
    const QFont nameFont = kitFont(this, TextStyles::callout);
    const QFont sizeFont = kitFont(this, TextStyles::caption);
    const double textLeft = inner.left() + 24 + 8;
    const double textW = inner.right() - textLeft;
    const double nameH = textHeight(name(), nameFont, textW, {.maxLines = 2});
    const QString size = sizeLine();
    const double sizeH = size.isEmpty() ? 0 : QFontMetricsF(sizeFont).height();
    const double top = inner.top() + (inner.height() - nameH - sizeH) / 2;
    paintIcon(p, QRectF(inner.left(), inner.center().y() - 12, 24, 24), composer_glyphs::file, 24,
              colors(this).accent);
    drawText(p, QRectF(textLeft, top, textW, nameH), name(), nameFont, kitColors(this).labelPrimary,
             {.maxLines = 2});
    if (!size.isEmpty())
      drawText(p, QRectF(textLeft, top + nameH, textW, sizeH), size, sizeFont, kitColors(this).labelSecondary,
               {.maxLines = 1, .wrap = false});
  }

 private:
  CaptionDocumentItem item_;
};

class CaptionSendButton : public TapTarget {
 public:
  explicit CaptionSendButton(QWidget* parent) : TapTarget(parent) {
    setObjectName(QStringLiteral("media-caption-send"));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(ChatComposerStrings::of(this).captionSheetSend());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(QRectF(rect()));
    p.fillPath(disc, colors(this).accent);
    paintIcon(p, QRectF(rect()), composer_glyphs::send, 20, Qt::white, IconStyle::fill);
    paintInk(p, disc);
  }
};

// The sideways strip: tiles in a row that wheel and drag scroll.
class Strip : public QWidget {
 public:
  using QWidget::QWidget;
  QWidget* content = nullptr;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (!content) return;
    const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
    const int minX = std::min(0, width() - content->width());
    content->move(std::clamp(content->x() + delta / 2, minX, 0), 0);
  }
};

}  // namespace

MediaCaptionSheet::MediaCaptionSheet(const QString& initialCaption, QList<CaptionItem> items,
                                     LocalImageDecoder decode, QWidget* parent)
    : QWidget(parent),
      caption_(std::make_unique<TextEditingController>(initialCaption)),
      focus_(std::make_unique<FocusNode>()),
      strip_(new Strip(this)),
      stripContent_(new QWidget(strip_)),
      field_(new KitTextInput(caption_.get(), focus_.get(), KitTextInput::Lines::multi, this)),
      sendButton_(new CaptionSendButton(this)) {
  setObjectName(QStringLiteral("media-caption-sheet"));
  static_cast<Strip*>(strip_)->content = stripContent_;
  int x = kCaptionStripInset;
  for (const CaptionItem& item : items) {
    QWidget* tile = nullptr;
    if (const auto* image = std::get_if<CaptionImageFileItem>(&item)) {
      tile = new ImageTile(image->path, decode, stripContent_);
    } else if (std::holds_alternative<CaptionVideoFileItem>(item)) {
      tile = new VideoTile(stripContent_);
    } else {
      tile = new DocumentCard(std::get<CaptionDocumentItem>(item), stripContent_);
    }
    tile->move(x, 0);
    x += tile->width() + kTileGap;
    tiles_.append(tile);
  }
  stripContent_->resize(std::max(0, x - kTileGap + kCaptionStripInset), kTile);
  // The sheet paints its title and the tiles paint their names: a reader hears the dialog by its title and
  // what is about to be sent as its description.
  const ChatComposerStrings texts = ChatComposerStrings::of(this);
  QStringList shown;
  for (int i = 0; i < items.size(); ++i) {
    if (std::holds_alternative<CaptionImageFileItem>(items[i])) {
      shown.append(texts.replyPreviewPhoto());
    } else if (std::holds_alternative<CaptionVideoFileItem>(items[i])) {
      shown.append(texts.replyPreviewVideo());
    } else {
      const auto* card = static_cast<DocumentCard*>(tiles_[i]);
      shown.append(card->sizeLine().isEmpty() ? card->name()
                                              : card->name() + QStringLiteral(", ") + card->sizeLine());
    }
  }
  setAccessibleName(texts.captionSheetTitle());
  setAccessibleDescription(shown.join(QStringLiteral("; ")));
  field_->setObjectName(QStringLiteral("media-caption-field"));
  field_->setTextStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  field_->setHint(ChatComposerStrings::of(this).captionSheetHint(),
                  [](const QWidget* w) { return kitColors(w).textMuted; });
  field_->setLineRange(1, 4);
  connect(field_->textEdit(), &QPlainTextEdit::textChanged, this, [this] {
    layOut();
    updateGeometry();
    if (auto* route = ModalRoute::of(this)) route->relayoutContent();
  });
  static_cast<TapTarget*>(sendButton_)->setOnTap([this] { send(); });
  focus_->requestFocus();
  ModalRoute::markInitialFocus(field_);
}

MediaCaptionSheet::~MediaCaptionSheet() = default;

QString MediaCaptionSheet::caption() const { return caption_->text().trimmed(); }

void MediaCaptionSheet::send() {
  if (onSend_) onSend_(caption());
}

QSize MediaCaptionSheet::sizeHint() const {
  const int fieldH = std::max(40, field_->sizeHint().height() + 16);
  return {420, 16 + 8 + 24 + 8 + kTile + 12 + fieldH + 8};
}

void MediaCaptionSheet::layOut() {
  const int titleBottom = 16 + 8 + 24 + 8;
  strip_->setGeometry(0, titleBottom, width(), kTile);
  const int rowTop = titleBottom + kTile + 12;
  const int fieldH = std::max(40, field_->sizeHint().height() + 16);
  const int fieldW = width() - 32 - 8 - 40;
  field_->setGeometry(16 + 12, rowTop + 8, fieldW - 24, fieldH - 16);
  sendButton_->move(width() - 16 - 40, rowTop + fieldH - 40);
}

void MediaCaptionSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void MediaCaptionSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath sheet;
  sheet.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kCaptionSheetRadius), kCaptionSheetRadius,
                       kCaptionSheetRadius);
  p.fillPath(sheet, kitColors(this).bgGroupedPrimary);
  p.setPen(QPen(kitColors(this).separator, 0.5));
  p.drawPath(sheet);
  p.fillPath(pillPath(QRectF(width() / 2.0 - 18, 5, 36, 5)), kitColors(this).fillTertiary);
  drawText(p, QRectF(16, 16 + 8, width() - 32, 24), ChatComposerStrings::of(this).captionSheetTitle(),
           kitFont(this, TextStyles::headline), kitColors(this).labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  const QRect f = field_->geometry().adjusted(-12, -8, 12, 8);
  p.fillPath(pillPath(QRectF(f)), kitColors(this).fillSecondary);
}

QCoro::Task<std::optional<QString>> showMediaCaptionSheet(QWidget* context, QString initialCaption,
                                                          QList<CaptionItem> items,
                                                          LocalImageDecoder decode) {
  if (!context) co_return std::nullopt;
  // Built inside the window, so that it speaks the window's language from the start.
  auto* sheet = new MediaCaptionSheet(initialCaption, std::move(items), std::move(decode), context->window());
  auto* route = new ModalRoute(sheet, [sheet](QWidget*, QSize area) {
    const int h = std::min(area.height(), sheet->sizeHint().height());
    sheet->setGeometry(0, area.height() - h, area.width(), h);
  });
  QPointer<ModalRoute> guard = route;
  sheet->setOnSend([guard](QString caption) {
    if (guard) guard->close(std::any(std::move(caption)));
  });
  route->open(AppOverlay::of(context));
  auto closed = route->result();
  std::any value = co_await closed;
  if (auto* typed = std::any_cast<QString>(&value)) co_return *typed;
  co_return std::nullopt;
}

}  // namespace halvoren
