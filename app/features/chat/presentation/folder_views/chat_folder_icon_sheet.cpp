#include "app/features/chat/presentation/folder_views/chat_folder_icon_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

constexpr int kIconGridColumns = 6;
constexpr int kIconGridGap = 8;
constexpr double kIconCellRadius = 16;
constexpr double kIconCellGlyph = 24;
constexpr double kIconCellSelectedOpacity = 0.12;
constexpr double kIconCellBorder = 2;

// One square cell of the grid, read by the icon's name as the one chosen icon or not.
class ChatFolderIconCell : public ToggleTarget {
 public:
  ChatFolderIconCell(const QString& key, bool selected, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), key_(key) {
    setChecked(selected);
    setObjectName(QStringLiteral("chat-folder-icon-") + key);
    setAccessibleName(chatFolderIconName(key, ChatFoldersStrings::of(parent)));
    setMinimumSize(36, 36);
    setOnTap([this] { closeHalvorenSheet(this, key_); });
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }
  QSize sizeHint() const override { return QSize(52, 52); }
  bool isSelected() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double edge = std::min(width(), height());
    const QRectF box((width() - edge) / 2, (height() - edge) / 2, edge, edge);
    const QColor accent = colors(this).accent;
    const ChatFolderGlyph glyph = chatFolderGlyph(key_);
    if (isChecked()) {
      const QRectF inner =
          box.adjusted(kIconCellBorder / 2, kIconCellBorder / 2, -kIconCellBorder / 2, -kIconCellBorder / 2);
      const QPainterPath shape = roundedRect(inner, kIconCellRadius);
      p.fillPath(shape, withOpacity(accent, kIconCellSelectedOpacity));
      p.setPen(QPen(accent, kIconCellBorder));
      p.drawPath(shape);
      paintIcon(p, box, glyph.filled, kIconCellGlyph, accent, IconStyle::fill);
    } else {
      p.fillPath(roundedRect(box, kIconCellRadius), kitColors(this).fillMuted);
      paintIcon(p, box, glyph.regular, kIconCellGlyph, kitColors(this).labelSecondary);
    }
    paintInk(p, roundedRect(box, kIconCellRadius));
  }

 private:
  QString key_;
};

}  // namespace

ChatFolderIconSheetBody::ChatFolderIconSheetBody(std::optional<QString> current, QWidget* parent)
    : QWidget(parent), current_(std::move(current)), search_(new TextEditingController({}, this)) {
  const ChatFoldersStrings strings = ChatFoldersStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* field = new HalvorenSearchField(search_, this);
  field->setObjectName(QStringLiteral("chat-folder-icon-search"));
  field->setHint(strings.chatFolderIconSearchHint());
  auto* fieldBox = new QWidget(this);
  auto* fieldRow = new QVBoxLayout(fieldBox);
  fieldRow->setContentsMargins(16, 4, 16, 12);
  fieldRow->addWidget(field);
  column->addWidget(fieldBox);

  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  grid_ = new QWidget(scroll);
  grid_->setAutoFillBackground(false);
  auto* gridLayout = new QGridLayout(grid_);
  gridLayout->setContentsMargins(16, 4, 16, 24);
  gridLayout->setSpacing(kIconGridGap);
  setScrollPageWidget(scroll, grid_);
  column->addWidget(scroll, 1);
  scroll_ = scroll;

  empty_ = new KitLabel(
      strings.chatFolderIconNothingFound(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  empty_->setObjectName(QStringLiteral("chat-folder-icon-search-empty"));
  empty_->setAlignment(Qt::AlignCenter);
  column->addWidget(empty_, 1);

  connect(search_, &TextEditingController::changed, this, [this] {
    if (search_->text() == query_) return;
    query_ = search_->text();
    rebuildGrid();
  });
  rebuildGrid();
}

void ChatFolderIconSheetBody::rebuildGrid() {
  const ChatFoldersStrings strings = ChatFoldersStrings::of(this);
  shown_ = searchChatFolderIcons(query_,
                                 [&strings](const QString& key) { return chatFolderIconName(key, strings); });
  auto* gridLayout = static_cast<QGridLayout*>(grid_->layout());
  while (QLayoutItem* item = gridLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (int i = 0; i < shown_.size(); ++i) {
    auto* cell = new ChatFolderIconCell(shown_[i], current_ == shown_[i], grid_);
    gridLayout->addWidget(cell, i / kIconGridColumns, i % kIconGridColumns);
  }
  for (int c = 0; c < kIconGridColumns; ++c) gridLayout->setColumnStretch(c, 1);
  gridLayout->setRowStretch(int((shown_.size() + kIconGridColumns - 1) / kIconGridColumns), 1);
  scroll_->setVisible(!shown_.isEmpty());
  empty_->setVisible(shown_.isEmpty());
}

QCoro::Task<std::optional<QString>> showChatFolderIconSheet(QWidget* context,
                                                            std::optional<QString> current) {
  const QString title = ChatFoldersStrings::of(context).chatFolderIconSheetTitle();
  const QLocale locale = context->locale();
  SheetContentBuilder content = [current, locale](QWidget* sheet) -> QWidget* {
    sheet->setLocale(locale);  // the body reads its texts before the sheet joins the window
    return new ChatFolderIconSheetBody(current, sheet);
  };
  auto opened = showHalvorenSheet<QString>(context, content, title, 0.72);
  co_return co_await opened;
}

}  // namespace halvoren
