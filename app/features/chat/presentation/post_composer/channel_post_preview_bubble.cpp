#include "app/features/chat/presentation/post_composer/channel_post_preview_bubble.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/post_composer/post_file_size.h"
#include "app/features/chat/presentation/post_composer/post_glyph.h"
#include "app/features/chat/presentation/post_composer/post_media_tile.h"
#include "app/features/chat/presentation/post_composer/post_poll_lines.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPreviewInnerWidth =
    ChannelPostPreviewBubble::kMaxWidth - 2 * ChannelPostPreviewBubble::kPadding;
constexpr int kPreviewGridTile = 130;
constexpr int kPreviewGridGap = 4;
constexpr int kPreviewVideoHeight = 180;
constexpr double kPreviewRadius = 18;

int previewPhotoHeight(double aspect) { return int(std::clamp(kPreviewInnerWidth * aspect, 80.0, 480.0)); }

QWidget* previewMedia(const QList<PendingMedia>& media,
                      const std::shared_ptr<foundation::WorkerPool>& workers, std::function<void()> resized,
                      QWidget* parent) {
  if (media.size() == 1) {
    const PendingMedia& item = media.first();
    auto* tile = new PostMediaTile(item, QSize(kPreviewInnerWidth, kPreviewVideoHeight), workers, parent);
    tile->setObjectName(u"post-preview-media-0"_s);
    if (!item.isVideo) {
      // A photo at its natural aspect over the bubble's width: the stored size, else the decoded picture's.
      const bool sized = item.width && item.height && *item.width > 0;
      tile->setFixedHeight(previewPhotoHeight(sized ? double(*item.height) / double(*item.width) : 0.75));
      if (!sized) {
        tile->setOnPicture([tile, resized = std::move(resized)] {
          tile->setFixedHeight(previewPhotoHeight(tile->aspect().value_or(0.75)));
          resized();
        });
      }
    }
    return tile;
  }
  auto* grid = new QWidget(parent);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kPreviewGridGap);
  const int columns =
      std::max(1, (kPreviewInnerWidth + kPreviewGridGap) / (kPreviewGridTile + kPreviewGridGap));
  for (int i = 0; i < media.size(); ++i) {
    auto* tile = new PostMediaTile(media.at(i), QSize(kPreviewGridTile, kPreviewGridTile), workers, grid);
    tile->setObjectName(u"post-preview-media-"_s + QString::number(i));
    layout->addWidget(tile, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
  }
  layout->setColumnStretch(columns, 1);
  return grid;
}

QWidget* previewFile(const ChannelPostFile& file, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"post-preview-file"_s);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(10);
  auto* glyph = new PostGlyph(composer_glyphs::file, 40, row);
  layout->addWidget(glyph, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new KitLabel(
      file.name, TextStyles::calloutSemibold, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      row);
  name->setMaxLines(2);
  auto* size = new KitLabel(
      formatPostFileSize(ChatPostComposerStrings::of(parent), file.bytes.size()), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, row);
  texts->addWidget(name);
  texts->addWidget(size);
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

ChannelPostPreviewBubble::ChannelPostPreviewBubble(const ChannelPostDraft& draft,
                                                   const std::optional<QString>& title,
                                                   std::shared_ptr<foundation::WorkerPool> workers,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"post-preview-bubble"_s);
  setFixedWidth(kMaxWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(6);
  if (title && !title->trimmed().isEmpty()) {
    auto* name = new KitLabel(
        *title, TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).accent; }, this);
    name->setObjectName(u"post-preview-title"_s);
    name->setMaxLines(1);
    layout->addWidget(name);
  }
  if (draft.poll()) {
    auto* poll = new PostPollLines(*draft.poll(), this);
    poll->setObjectName(u"post-preview-poll"_s);
    layout->addWidget(poll);
  } else {
    addContent(draft, workers);
  }
  fitHeight();
}

void ChannelPostPreviewBubble::fitHeight() {
  // A fixed width: the bubble is as tall as its content at that width.
  setFixedHeight(layout()->totalHeightForWidth(kMaxWidth));
}

void ChannelPostPreviewBubble::addContent(const ChannelPostDraft& draft,
                                          const std::shared_ptr<foundation::WorkerPool>& workers) {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  bool payloadShown = false;
  if (!draft.media().isEmpty()) {
    layout->addWidget(previewMedia(
        draft.media(), workers, [this] { fitHeight(); }, this));
    payloadShown = true;
  } else if (draft.file()) {
    layout->addWidget(previewFile(*draft.file(), this));
    payloadShown = true;
  }
  const QString text = draft.text.trimmed();
  if (!text.isEmpty()) {
    if (payloadShown) layout->addSpacing(2);
    auto* body = new KitLabel(
        text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    body->setObjectName(u"post-preview-text"_s);
    body->setMaxLines(0);
    layout->addWidget(body);
  }
}

void ChannelPostPreviewBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kPreviewRadius, kPreviewRadius);
  p.fillPath(shape, ChatPalette::of(this).incomingBubble);
}

}  // namespace halvoren
