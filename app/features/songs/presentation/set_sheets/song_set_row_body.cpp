#include "app/features/songs/presentation/set_sheets/song_set_row_body.h"

#include "app/features/songs/presentation/set_sheets/song_set_slidable.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

SongSetRowBody::SongSetRowBody(QWidget* main, QWidget* handle, QWidget* parent)
    : QWidget(parent), main_(main), handle_(handle) {
  main_->setParent(this);
  if (handle_) {
    handle_->setParent(this);
    handle_->raise();
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int SongSetRowBody::mainWidth(int width) const { return handle_ ? std::max(0, width - kDragReserve) : width; }

QSize SongSetRowBody::sizeHint() const {
  const QSize hint = main_->sizeHint();
  return {hint.width() + (handle_ ? kDragReserve : 0), hint.height()};
}

QSize SongSetRowBody::minimumSizeHint() const {
  const QSize hint = main_->minimumSizeHint();
  return {hint.width() + (handle_ ? kDragReserve : 0), hint.height()};
}

int SongSetRowBody::heightForWidth(int width) const {
  const int w = mainWidth(width);
  const int h = main_->hasHeightForWidth() ? main_->heightForWidth(w) : main_->sizeHint().height();
  return std::max(h, main_->minimumSizeHint().height());
}

void SongSetRowBody::resizeEvent(QResizeEvent*) {
  main_->setGeometry(0, 0, mainWidth(width()), height());
  if (handle_) {
    const QSize size = handle_->size();
    handle_->move(width() - size.width(), (height() - size.height()) / 2);
  }
}

SongSetSlidable* mountSongSetRow(QWidget* row, QWidget* body, QList<SongSetSwipeAction> actions,
                                 qint64 itemId, const QString& groupTag) {
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (actions.isEmpty()) {
    layout->addWidget(body);
    return nullptr;
  }
  auto* slidable = new SongSetSlidable(body, std::move(actions), groupTag, row);
  slidable->setObjectName(u"song-set-slidable-"_s + QString::number(itemId));
  layout->addWidget(slidable);
  return slidable;
}

}  // namespace halvoren
