#include "app/features/chat/presentation/folder_views/chat_folder_sheet_frame.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet_drag_handle.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kFolderSheetTopRadius = 24;
constexpr double kFolderSheetHairline = 0.5;
constexpr int kFolderSheetHeaderHeight = 48;

KitTextButton* folderSheetHeaderButton(const QString& text, const QString& key, bool strong,
                                       QWidget* parent) {
  auto* button = new KitTextButton(parent);
  button->setText(text);
  button->setObjectName(key);
  button->setStyle(strong ? TextStyles::headline : TextStyles::body,
                   [](const QWidget* w) { return colors(w).accent; });
  return button;
}

}  // namespace

ChatFolderSheetFrame::ChatFolderSheetFrame(const ChatFolderSheetArgs& args, QWidget* parent)
    : QWidget(parent), args_(args) {
  setObjectName(args.sheetKey);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new HalvorenSheetDragHandle(this), 0, Qt::AlignHCenter);

  auto* header = new QWidget(this);
  header->setFixedHeight(kFolderSheetHeaderHeight);
  auto* grid = new QGridLayout(header);
  grid->setContentsMargins(8, 0, 8, 0);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  auto* title = new KitLabel(
      args.title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, header);
  title->setAlignment(Qt::AlignCenter);
  grid->addWidget(title, 0, 1);
  if (args.cancelLabel) {
    cancel_ = folderSheetHeaderButton(*args.cancelLabel, args.cancelKey, false, header);
    grid->addWidget(cancel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    cancel_->setOnTap([this] { closeModal(this); });
  }
  done_ = folderSheetHeaderButton(args.doneLabel, args.doneKey, true, header);
  grid->addWidget(done_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
  done_->setOnTap([this] { closeModal(this); });
  column->addWidget(header);
}

void ChatFolderSheetFrame::setBody(QWidget* body) {
  body_ = body;
  static_cast<QVBoxLayout*>(layout())->addWidget(body, 1);
}

void ChatFolderSheetFrame::setOnDone(std::function<void()> onDone) { done_->setOnTap(std::move(onDone)); }

void ChatFolderSheetFrame::setOnCancel(std::function<void()> onCancel) {
  if (cancel_) cancel_->setOnTap(std::move(onCancel));
}

int ChatFolderSheetFrame::heightFor(int available) const {
  if (args_.heightFactor) return int(available * *args_.heightFactor);
  return std::min(int(available * args_.maxFactor), sizeHint().height());
}

void ChatFolderSheetFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(kFolderSheetHairline / 2, kFolderSheetHairline / 2,
                                             -kFolderSheetHairline / 2, kFolderSheetTopRadius);
  QPainterPath shape;
  shape.addRoundedRect(box, kFolderSheetTopRadius, kFolderSheetTopRadius);
  p.fillPath(shape, kitColors(this).bgPrimaryElevated);
  p.setPen(QPen(kitColors(this).separator, kFolderSheetHairline));
  p.drawPath(shape);
}

ModalRoute* openChatFolderSheet(QWidget* context, const ChatFolderSheetArgs& args,
                                const std::function<QWidget*(ChatFolderSheetFrame*)>& build) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) return nullptr;
  auto* frame = new ChatFolderSheetFrame(args);
  // The body reads its texts as it is built, before the frame joins the window: it speaks the caller's
  // language.
  frame->setLocale(context->locale());
  frame->setBody(build(frame));
  auto* route = new ModalRoute(frame, [frame](QWidget*, QSize area) {
    const int h = frame->heightFor(area.height());
    frame->setGeometry(0, area.height() - h, area.width(), h);
  });
  route->open(overlay);
  return route;
}

}  // namespace halvoren
