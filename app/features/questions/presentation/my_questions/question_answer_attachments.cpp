#include "app/features/questions/presentation/my_questions/question_answer_attachments.h"

#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/questions/presentation/my_questions/question_ink.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/l10n/questions_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPlayCircleGlyph = 0xE3D2;
constexpr char32_t kImageBrokenGlyph = 0xE2CC;
constexpr char32_t kFileGlyph = 0xE230;
constexpr double kCorner = 16;
constexpr int kGap = 8;

// A rounded tile that shows an image once loaded (a neutral box until then) or a black video box.
class MediaTile : public TapTarget {
 public:
  enum class Kind { image, video };
  MediaTile(Kind kind, double aspect, QWidget* parent) : TapTarget(parent), kind_(kind), aspect_(aspect) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  void setImage(QImage image) {
    image_ = std::move(image);
    update();
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return int(width / aspect_); }
  QSize sizeHint() const override { return QSize(240, heightForWidth(240)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kCorner, kCorner);
    p.setClipPath(clip);
    if (kind_ == Kind::video) {
      p.fillRect(rect(), Qt::black);
      paintIcon(p, QRectF(rect()), kPlayCircleGlyph, 48, Qt::white, IconStyle::fill);
      return;
    }
    // Cover the tile, cropping the overflow.
    paintPicture(p, PictureFrame{.box = QRectF(rect()), .painterClips = true}, &image_,
                 PictureState::placeholder, [&] { p.fillRect(rect(), colors(this).surfaceAlt); });
  }

 private:
  Kind kind_;
  double aspect_;
  QImage image_;
};

QCoro::Task<> loadInto(QPointer<MediaTile> tile, std::shared_ptr<ImageLoader> loader, ImageSource source,
                       int maxSide) {
  QImage image;
  try {
    image = co_await loader->load(std::move(source), maxSide);
  } catch (...) {
    co_return;  // the neutral box stays
  }
  if (tile) tile->setImage(std::move(image));
}

// A file the sender removed: the broken-image mark and "deleted".
QWidget* deletedRow(const QuestionAttachment& a, const QuestionsStrings& s, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"question-attachment-%1-deleted"_s.arg(a.mediaUploadId));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  line->setSpacing(6);
  auto* icon = new KitLabel(iconText(kImageBrokenGlyph), TextStyles::footnote, questionSecondaryInk, row);
  icon->setFont(iconFont(16));
  line->addWidget(icon);
  line->addWidget(
      new KitLabel(s.questionsAttachmentDeleted(), TextStyles::footnote, questionSecondaryInk, row), 1);
  return row;
}

}  // namespace

QList<QuestionGridImage> questionGridImages(const QuestionAnswer& answer, const QuestionMediaProxy& proxy) {
  const QList<QuestionAttachment> media = answer.mediaAttachments();
  int images = 0;
  for (const QuestionAttachment& a : media)
    if (a.kind != u"CHAT_VIDEO"_s) ++images;
  const bool single = images == 1;
  QList<QuestionGridImage> out;
  for (int i = 0; i < media.size(); ++i) {
    const QuestionAttachment& a = media.at(i);
    if (a.kind == u"CHAT_VIDEO"_s) continue;
    const QString id = QString::number(a.mediaUploadId);
    out.append(QuestionGridImage{.mediaUploadId = a.mediaUploadId,
                                 .url = proxy.url(a.mediaUploadId, single ? u"thumb-1280"_s : u"thumb-240"_s),
                                 .cacheKey = u"media:"_s + id + (single ? u":preview"_s : u":grid"_s),
                                 .hasThumbnail = a.hasThumbnail,
                                 .galleryIndex = i});
  }
  return out;
}

QuestionAnswerAttachments::QuestionAnswerAttachments(foundation::ProviderContainer& container, QString slug,
                                                     qint64 questionId, QuestionAnswer answer,
                                                     QWidget* parent)
    : QWidget(parent),
      container_(container),
      slug_(std::move(slug)),
      questionId_(questionId),
      answer_(std::move(answer)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kGap);
  if (QWidget* grid = buildImageGrid()) column->addWidget(grid);
  QPointer<QuestionAnswerAttachments> self(this);
  const QuestionsStrings s = QuestionsStrings::of(this);
  const QList<QuestionAttachment> media = answer_.mediaAttachments();
  int videos = 0;
  for (const QuestionAttachment& a : media)
    if (a.kind == u"CHAT_VIDEO"_s) ++videos;
  int video = 0;
  for (int i = 0; i < media.size(); ++i) {
    const QuestionAttachment& a = media.at(i);
    if (a.kind != u"CHAT_VIDEO"_s) continue;
    auto* tile = new MediaTile(MediaTile::Kind::video, 16.0 / 9.0, this);
    tile->setObjectName(u"question-attachment-%1-video"_s.arg(a.mediaUploadId));
    ++video;
    tile->setAccessibleName(videos == 1 ? s.questionsAttachmentVideo()
                                        : s.questionsAttachmentVideoOf(video, videos));
    tile->setOnTap([self, i] {
      if (self) self->openGallery(i);
    });
    column->addWidget(tile);
  }
  for (const QuestionAttachment& a : answer_.rowAttachments())
    column->addWidget(a.deleted ? deletedRow(a, s, this) : buildFileRow(a));
}

QWidget* QuestionAnswerAttachments::buildImageGrid() {
  const QList<QuestionGridImage> grid =
      questionGridImages(answer_, container_.read(questionMediaProxyProvider));
  if (grid.isEmpty()) return nullptr;
  auto* box = new QWidget(this);
  box->setObjectName(u"question-answer-media-grid"_s);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  const bool single = grid.size() == 1;
  const int perRow = single ? 1 : (grid.size() == 2 || grid.size() == 4 ? 2 : 3);
  // Without the media cache (a container that has none) the tiles stay neutral boxes.
  std::shared_ptr<ImageLoader> loader;
  std::shared_ptr<CacheManager> cache;
  try {
    loader = container_.read(imageLoaderProvider);
    cache = container_.read(mediaCacheManagerProvider);
  } catch (...) {
    loader.reset();
  }
  QPointer<QuestionAnswerAttachments> self(this);
  const QuestionsStrings s = QuestionsStrings::of(this);
  for (int i = 0; i < grid.size(); ++i) {
    const QuestionGridImage& g = grid.at(i);
    auto* tile = new MediaTile(MediaTile::Kind::image, single ? 4.0 / 3.0 : 1.0, box);
    tile->setObjectName(u"question-answer-grid-item-%1"_s.arg(i));
    tile->setAccessibleName(single ? s.questionsAttachmentPhoto()
                                   : s.questionsAttachmentPhotoOf(i + 1, int(grid.size())));
    const int index = g.galleryIndex;
    tile->setOnTap([self, index] {
      if (self) self->openGallery(index);
    });
    layout->addWidget(tile, i / perRow, i % perRow);
    if (loader)
      foundation::spawn(
          loadInto(tile, loader, mediaCacheImage(g.url, g.cacheKey, cache), single ? 1280 : 480),
          u"[QuestionMedia]"_s);
  }
  return box;
}

QWidget* QuestionAnswerAttachments::buildFileRow(const QuestionAttachment& a) {
  auto* row = new TapTarget(this);
  row->setObjectName(u"question-attachment-%1"_s.arg(a.mediaUploadId));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  line->setSpacing(10);
  auto* icon = new KitLabel(
      iconText(kFileGlyph), TextStyles::body, [](const QWidget* w) { return colors(w).accent; }, row);
  icon->setFont(iconFont(28));
  line->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new KitLabel(
      questionAttachmentFileName(a), TextStyles::callout,
      [](const QWidget* w) { return colors(w).textPrimary; }, row);
  name->setMaxLines(1);
  texts->addWidget(name);
  QString meta =
      a.size > 0
          ? QLocale(textsLocaleName(this)).formattedDataSize(a.size, 1, QLocale::DataSizeTraditionalFormat)
          : QString();
  if (a.contentType && !a.contentType->isEmpty())
    meta += (meta.isEmpty() ? QString() : u" · "_s) + *a.contentType;
  texts->addWidget(new KitLabel(meta, TextStyles::footnote, questionSecondaryInk, row));
  line->addLayout(texts, 1);
  QPointer<QuestionAnswerAttachments> self(this);
  const QuestionAttachment attachment = a;
  row->setOnTap([self, attachment] {
    if (self) self->openFile(attachment);
  });
  return row;
}

QuestionAnswerAttachments::~QuestionAnswerAttachments() { lifetime_.end(); }

void QuestionAnswerAttachments::openGallery(int galleryIndex) {
  const QuestionMediaOpener opener = container_.read(questionMediaOpenerProvider);
  if (opener.openGallery)
    opener.openGallery(
        this,
        QuestionMediaTarget{
            .slug = slug_, .questionId = questionId_, .answerId = answer_.id, .galleryIndex = galleryIndex});
}

void QuestionAnswerAttachments::openFile(const QuestionAttachment& attachment) {
  const QuestionMediaOpener opener = container_.read(questionMediaOpenerProvider);
  if (opener.openFile)
    opener.openFile(this,
                    QuestionFileTarget{.slug = slug_, .questionId = questionId_, .attachment = attachment});
}

}  // namespace halvoren
