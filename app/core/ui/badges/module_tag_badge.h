// ModuleTagBadge and moduleTileTagStyle: the small coloured tag ("Beta", "New", "Soon") on a module tile.
//
//   if (auto style = moduleTileTagStyle(this, ModuleTileBadge::beta)) painter.fillPath(…, style->color);
//   auto* tag = ModuleTagBadge::of(this, ModuleTileBadge::newRelease);    // null for badges that are not
//   tags
//
// UI thread only.
#pragma once

#include "app/core/modules/module_tile_marks.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

struct ModuleTagStyle {
  QColor color;
  QString label;
};

// The colour and localized label of a tag badge; nothing for none and counter.
std::optional<ModuleTagStyle> moduleTileTagStyle(const QWidget* context, ModuleTileBadge badge);

class ModuleTagBadge : public QWidget {
  Q_OBJECT

 public:
  // A badge for `badge`, or null when it is not a tag.
  static ModuleTagBadge* of(QWidget* parent, ModuleTileBadge badge);

  QSize sizeHint() const override;
  QString label() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ModuleTagBadge(ModuleTileBadge badge, QWidget* parent);
  ModuleTileBadge badge_;
};

// Paints the tag pill of `badge` with its top-left corner at `topLeft`; returns its size (empty for no tag).
QSizeF paintModuleTag(QPainter& painter, const QWidget* context, ModuleTileBadge badge, QPointF topLeft);
QSizeF moduleTagSize(const QWidget* context, ModuleTileBadge badge);

}  // namespace halvoren
