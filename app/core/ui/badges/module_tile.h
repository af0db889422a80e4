// ModuleTile: one tile of the home screen's module grid: a 48 px plate with the module's icon over its label,
// dimmed and marked according to the module's status, with a counter or tag badge over the plate's corners.
//
//   auto* tile = new ModuleTile(Icons::info, u"Events"_s, this);
//   tile->setStatus(ModuleTileStatus::available);
//   tile->setBadge(ModuleTileBadge::counter, 3);
//   tile->setPlateColor(kitColors(this).orange);
//   tile->setOnTap([this] { openEvents(); });
//
// UI thread only. Owns a custom plate when given one.
#pragma once

#include "app/core/modules/module_tile_marks.h"
#include "app/core/motion/pressable.h"
#include "app/core/ui/badges/module_tag_badge.h"
#include "app/core/ui/common/tap_target.h"

#include <optional>

namespace halvoren {

class ModuleTile : public TapTarget {
  Q_OBJECT

 public:
  ModuleTile(char32_t icon, QString label, QWidget* parent = nullptr);

  void setStatus(ModuleTileStatus status);
  void setBadge(ModuleTileBadge badge, int count = 0);
  void setPlateColor(std::optional<QColor> color);
  // A view shown instead of the default plate (the settings module shows the user's avatar), sized 48 px.
  void setCustomPlate(QWidget* plate);

  // What the tile shows over its plate, for the current status and badge.
  bool showsCounter() const;
  bool showsTag() const;
  bool showsLockChip() const { return status_ == ModuleTileStatus::locked; }
  bool showsInDevelopmentChip() const { return status_ == ModuleTileStatus::inDevelopment; }
  double labelOpacity() const;
  double plateOpacity() const;

  QSize sizeHint() const override { return QSize(104, 112); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF plateBox() const;

  char32_t icon_;
  QString label_;
  ModuleTileStatus status_ = ModuleTileStatus::available;
  ModuleTileBadge badge_ = ModuleTileBadge::none;
  int count_ = 0;
  std::optional<QColor> plateColor_;
  QWidget* customPlate_ = nullptr;
  Pressable press_;
};

}  // namespace halvoren
