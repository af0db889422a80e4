#include "app/features/storage/presentation/storage_file_rows.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kStorageFooterSpinner = 20;
constexpr double kStorageFooterRetryHeight = 32;

bool storageRowPreviewable(const api::UserStorageFileResponse& file) {
  return file.kindGroup == u"IMAGE"_s || file.kindGroup == u"VIDEO"_s;
}

}  // namespace

namespace {

const QString kStorageRowDateSkeleton = u"yMMMd"_s;

}  // namespace

StorageFileRows::StorageFileRows(QObject* parent)
    : ListRowModel(parent), dateFormat_(kStorageRowDateSkeleton, QString()) {}

QString StorageFileRows::keyOf(qint64 mediaUploadId) {
  return u"storage-file-"_s + QString::number(mediaUploadId);
}

void StorageFileRows::setTexts(StorageFileRowTexts texts) {
  texts_ = std::move(texts);
  dateFormat_ = SkeletonDateFormat(kStorageRowDateSkeleton, texts_.localeName);
  ++version_;
  emit modelReset();
}

void StorageFileRows::setThumbnails(std::shared_ptr<StorageFileRowThumbnails> thumbnails) {
  thumbnails_ = std::move(thumbnails);
  emit repaintRequested();
}

void StorageFileRows::setFiles(QList<api::UserStorageFileResponse> files, StorageFilesFooter footer) {
  if (files == files_ && footer == footer_) return;
  files_ = std::move(files);
  footer_ = footer;
  indexByKey_.clear();
  for (int i = 0; i < files_.size(); ++i) indexByKey_.insert(keyOf(files_[i].mediaUploadId), i);
  ++version_;
  emit modelReset();
}

void StorageFileRows::setSelection(QSet<qint64> selected) {
  if (selected == selected_) return;
  selected_ = std::move(selected);
  emit repaintRequested();
}

const api::UserStorageFileResponse* StorageFileRows::fileOf(const QString& key) const {
  const auto it = indexByKey_.constFind(key);
  return it == indexByKey_.constEnd() ? nullptr : &files_[*it];
}

StorageFileRowFace StorageFileRows::faceOf(int index) const {
  const api::UserStorageFileResponse& file = files_[index];
  StorageFileRowFace face;
  face.kindGroup = file.kindGroup;
  face.title = texts_.kinds.of(file.kindGroup) + u" \u00B7 "_s +
               (texts_.size ? texts_.size(file.sizeBytes) : QString::number(file.sizeBytes));
  face.subtitle = dateFormat_.format(file.createdAt.toLocal().toQDateTime().date());
  face.hasThumbnail = storageRowPreviewable(file) && file.thumbnailUrl && !file.thumbnailUrl->isEmpty();
  face.selected = selected_.contains(file.mediaUploadId);
  face.first = index == 0;
  face.last = index == files_.size() - 1;
  return face;
}

int StorageFileRows::rowCount() const {
  return int(files_.size()) + (footer_ == StorageFilesFooter::none ? 0 : 1);
}

QString StorageFileRows::rowKey(int index) const {
  return index < files_.size() ? keyOf(files_[index].mediaUploadId) : kFooterKey;
}

std::optional<int> StorageFileRows::indexOfKey(const QString& key) const {
  if (key == kFooterKey) {
    if (footer_ == StorageFilesFooter::none) return std::nullopt;
    return int(files_.size());
  }
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.constEnd()) return std::nullopt;
  return *it;
}

quint64 StorageFileRows::rowVersion(int) const { return version_; }

double StorageFileRows::measure(int, double, const QWidget*) const { return StorageFileRow::kHeight; }

QString StorageFileRows::accessibleText(int index, double, const QWidget*) const {
  if (index >= files_.size())
    return footer_ == StorageFilesFooter::failed ? texts_.loadMoreFailed : QString();
  const StorageFileRowFace face = faceOf(index);
  return spokenRow({face.title, face.subtitle});
}

void StorageFileRows::paint(int index, QPainter& painter, const ListRowPaint& row) const {
  if (index >= files_.size()) {
    paintFooter(painter, row.rect, row.view);
    return;
  }
  const StorageFileRowFace face = faceOf(index);
  StorageFileThumb thumb{StorageFileThumb::Kind::failed, {}};
  if (face.hasThumbnail && thumbnails_) {
    const double dpr = row.view ? row.view->devicePixelRatioF() : 1.0;
    thumb = thumbnails_->state(files_[index].mediaUploadId, *files_[index].thumbnailUrl,
                               int(std::ceil(StorageFileRow::kThumbSize * dpr)));
  }
  StorageFileRow::paint(painter, row.rect, face, thumb, row.view);
}

QRectF StorageFileRows::retryBox(const QRectF& box, const QWidget* view) const {
  const QFontMetricsF metrics(kitFont(view, TextStyles::calloutSemibold));
  const double width = metrics.horizontalAdvance(texts_.retry) + 24;
  return QRectF(box.center().x() - width / 2, box.center().y() + 1, width, kStorageFooterRetryHeight);
}

void StorageFileRows::paintFooter(QPainter& p, const QRectF& box, const QWidget* view) const {
  const HalvorenColors c = colors(view);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (footer_ == StorageFilesFooter::failed) {
    const QFont small = kitFont(view, TextStyles::footnote);
    p.setFont(small);
    p.setPen(kitColors(view).labelSecondary);
    p.drawText(QRectF(box.left(), box.top() + 4, box.width(), box.height() / 2 - 4),
               Qt::AlignHCenter | Qt::AlignBottom, texts_.loadMoreFailed);
    p.setFont(kitFont(view, TextStyles::calloutSemibold));
    p.setPen(c.accent);
    p.drawText(retryBox(box, view), Qt::AlignCenter, texts_.retry);
  } else {
    const QRectF ring(box.center().x() - kStorageFooterSpinner / 2,
                      box.center().y() - kStorageFooterSpinner / 2, kStorageFooterSpinner,
                      kStorageFooterSpinner);
    p.setPen(QPen(c.accent, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, 90 * 16, -270 * 16);
  }
  p.restore();
}

QString StorageFileRows::hitTest(int index, QPointF pos, double width, const QWidget* view) const {
  const QRectF box(0, 0, width, StorageFileRow::kHeight);
  if (index >= files_.size()) {
    if (footer_ == StorageFilesFooter::failed && retryBox(box, view).contains(pos)) return kRetryPart;
    return {};
  }
  if (StorageFileRow::selectBox(box).contains(pos)) return kSelectPart;
  return {};
}

}  // namespace halvoren
