#include "app/core/search/presentation/search_section_header.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr int kSectionHeaderSide = 16;
constexpr int kTop = 16;
constexpr int kBottom = 4;
constexpr TextStyle kStyle{13, QFont::DemiBold};
}  // namespace

SearchSectionHeader::SearchSectionHeader(QString text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
  setAccessibleName(text_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SearchSectionHeader::sizeHint() const {
  const QFontMetrics m(kitFont(this, kStyle));
  return {m.horizontalAdvance(text_) + 2 * kSectionHeaderSide, m.height() + kTop + kBottom};
}

void SearchSectionHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(kitFont(this, kStyle));
  p.setPen(kitColors(this).labelSecondary);
  const QRect box = rect().adjusted(kSectionHeaderSide, kTop, -kSectionHeaderSide, -kBottom);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(text_, Qt::ElideRight, box.width()));
}

}  // namespace halvoren
