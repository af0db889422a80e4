#include "app/features/events/widgets/events_empty_state.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/events/widgets/events_glyphs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kEmptyIcon = 48;

class EmptyIcon : public QWidget {
 public:
  explicit EmptyIcon(QWidget* parent) : QWidget(parent) { setFixedSize(kEmptyIcon + 8, kEmptyIcon + 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), EventsGlyphs::ticket, kEmptyIcon, kitColors(this).labelTertiary);
  }
};

KitLabel* centred(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(4);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

EventsEmptyState::EventsEmptyState(const QString& title, const QString& text, const QString& titleKey,
                                   QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new EmptyIcon(this), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  KitLabel* heading = centred(title, TextStyles::headline, false, this);
  heading->setObjectName(titleKey);
  column->addWidget(heading);
  column->addSpacing(8);
  column->addWidget(centred(text, TextStyles::callout, true, this));
}

}  // namespace halvoren
