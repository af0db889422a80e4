// StorageFileRow: how one stored file is drawn as a row of the file list, the rows together forming one
// card (the first with rounded top corners, the last with rounded bottom corners, radius 26, a hairline
// under every row but the last, indented past the thumbnail): the 40 px thumbnail (or the kind's icon), the
// kind and size, the date under them, and at the end the 44 px target of the round selection indicator.
//
//   StorageFileRow::paint(p, row.rect, face, thumb, view);
//   if (StorageFileRow::selectBox(box).contains(pos)) toggle();
//
// Also the kind labels of the rows. Painting reads the view's theme; UI thread only.
#pragma once

#include "app/features/storage/presentation/storage_file_row_thumbnails.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

class QPainter;
class QWidget;

namespace halvoren {

struct StorageFileRowFace {
  QString kindGroup;
  QString title;              // the kind label, " · " and the size
  QString subtitle;           // the date
  bool hasThumbnail = false;  // a photo or video with a thumbnail URL
  bool selected = false;
  bool first = false;
  bool last = false;
};

class StorageFileRow {
 public:
  static constexpr double kHeight = 64;
  static constexpr double kRadius = 26;
  static constexpr double kThumbSize = 40;
  static constexpr double kThumbRadius = 10;
  static constexpr double kLeadingPad = 16;
  static constexpr double kTextLeft = 68;  // past the thumbnail: where the text and the divider start
  static constexpr double kSelectTarget = 44;
  static constexpr double kIndicator = 24;

  static QRectF thumbBox(const QRectF& box);
  static QRectF selectBox(const QRectF& box);
  static void paint(QPainter& p, const QRectF& box, const StorageFileRowFace& face,
                    const StorageFileThumb& thumb, const QWidget* view);
};

// "Photos", "Video", "Voice", "Files" for the four known kind groups, "All" for any other.
struct StorageKindLabels {
  QString photos;
  QString video;
  QString voice;
  QString files;
  QString all;

  QString of(const QString& kindGroup) const;
};

}  // namespace halvoren
