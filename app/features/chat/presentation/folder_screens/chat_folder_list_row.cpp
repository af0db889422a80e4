#include "app/features/chat/presentation/folder_screens/chat_folder_list_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kFolderTileSize = 30;
constexpr double kFolderTileRadius = 8;
constexpr double kFolderTileGlyph = 18;
constexpr char32_t kFolderTrashGlyph = 0xE4A6;
constexpr char32_t kFolderDragGlyph = 0xE2F2;  // list

// A glyph button painted in the secondary label colour; an optional drag mode reports the press, the moves
// and the release instead of a tap.
class FolderRowGlyphButton : public TapTarget {
 public:
  FolderRowGlyphButton(char32_t glyph, QWidget* parent) : TapTarget(parent), glyph_(glyph) {
    setFixedSize(36, 36);
  }
  std::function<void(int)> dragStart;
  std::function<void(int)> dragMove;
  std::function<void(int)> dragEnd;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, rect(), glyph_, 20, kitColors(this).labelSecondary);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (!dragStart) return TapTarget::mousePressEvent(event);
    setCursor(Qt::ClosedHandCursor);
    dragStart(int(event->globalPosition().y()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragMove) dragMove(int(event->globalPosition().y()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!dragEnd) return TapTarget::mouseReleaseEvent(event);
    setCursor(Qt::OpenHandCursor);
    dragEnd(int(event->globalPosition().y()));
  }

 private:
  char32_t glyph_;
};

}  // namespace

ChatFolderListRow::ChatFolderListRow(const ChatFolderDef& folder, const QString& label, QWidget* parent)
    : TapTarget(parent), folder_(folder) {
  setObjectName(u"chat-folder-row-"_s + folder.id);
  setFixedHeight(kHeight);
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(kDividerIndent, 0, 10, 0);
  layout_->setSpacing(4);
  label_ = new KitLabel(
      label, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  label_->setMaxLines(1);
  layout_->addWidget(label_, 1);
}

void ChatFolderListRow::setTrailingText(const QString& text, const QString& key) {
  auto* note = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  note->setObjectName(key);
  note->setMaxLines(1);
  layout_->addWidget(note);
  layout_->addSpacing(6);
}

HalvorenSwitch* ChatFolderListRow::addSwitch(bool on, std::function<void(bool)> onChanged) {
  auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact, this);
  toggle->setObjectName(u"chat-folder-visible-"_s + folder_.id);
  toggle->setOn(on);
  // The switch shows the change at once; the owner saves it.
  toggle->setOnChanged([toggle, onChanged = std::move(onChanged)](bool next) {
    toggle->setOn(next);
    if (onChanged) onChanged(next);
  });
  layout_->addWidget(toggle);
  layout_->addSpacing(6);
  return toggle;
}

void ChatFolderListRow::addCustomActions(const QString& deleteTooltip, std::function<void()> onDelete,
                                         std::function<void(int)> onDragStart,
                                         std::function<void(int)> onDragMove,
                                         std::function<void(int)> onDragEnd) {
  auto* remove = new FolderRowGlyphButton(kFolderTrashGlyph, this);
  remove->setObjectName(u"chat-folder-delete-"_s + folder_.id);
  remove->setToolTip(deleteTooltip);
  remove->setAccessibleName(deleteTooltip);
  remove->setOnTap(std::move(onDelete));
  layout_->addWidget(remove);
  auto* drag = new FolderRowGlyphButton(kFolderDragGlyph, this);
  drag->setObjectName(u"chat-folder-drag-"_s + folder_.id);
  drag->setCursor(Qt::OpenHandCursor);
  drag->dragStart = std::move(onDragStart);
  drag->dragMove = std::move(onDragMove);
  drag->dragEnd = std::move(onDragEnd);
  layout_->addWidget(drag);
}

void ChatFolderListRow::setDivider(bool divider) {
  divider_ = divider;
  update();
}

void ChatFolderListRow::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  update();
}

void ChatFolderListRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette k = kitColors(this);
  if (highlighted_) p.fillRect(rect(), k.fillTertiary);
  const QRectF tile(16, (height() - kFolderTileSize) / 2, kFolderTileSize, kFolderTileSize);
  QPainterPath shape;
  shape.addRoundedRect(tile, kFolderTileRadius, kFolderTileRadius);
  p.fillPath(shape, k.seededHue(qint64(qHash(folder_.id))));
  paintIcon(p, tile, chatFolderGlyph(folder_.iconKey).regular, kFolderTileGlyph, k.onColor);
  if (divider_) {
    p.fillRect(QRectF(kDividerIndent, height() - 0.5, width() - kDividerIndent, 0.5), k.separator);
  }
  QPainterPath whole;
  whole.addRect(rect());
  paintInk(p, whole);
}

}  // namespace halvoren
