#include "app/core/ui/inputs/list_search_top_bar.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/screen_find.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/search_pill.h"
#include "app/core/ui/toolbars/top_bar_scrim.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kListSearchTopBarPadX = 16;
constexpr double kListSearchTopBarPadY = 8;
constexpr double kGap = 8;
constexpr double kClearGap = 6;
constexpr double kClearGlyph = 20;
constexpr double kCancelMinHeight = 44;
constexpr TextStyle kInputStyle{15, QFont::Normal, 0};
constexpr TextStyle kCancelStyle{16, QFont::Normal, -0.31};

// The active pill; the input and the clear glyph are its children.
class ActivePill : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintSearchPill(p, this, QRectF(rect()), true);
  }
};

// Hands `key` to `target` as if pressed there: the result's own handling of it (a row's Return opens it, a
// list's Home takes its row keyboard to the first row).
void pressOn(QWidget* target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace

ListSearchTopBar::ListSearchTopBar(ListSearchController* controller, QString hint, QString cancelLabel,
                                   QWidget* idleBar, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      idleBar_(idleBar),
      scrim_(new TopBarScrim(this)),
      field_(new ActivePill(this)),
      input_(new KitTextInput(&controller->textController(), &controller->focusNode(),
                              KitTextInput::Lines::single, field_)),
      clear_(new InputGlyphButton(Icons::xCircle, IconStyle::fill, kClearGlyph, field_)),
      cancel_(new KitTextButton(this)) {
  // The bar with its chips and the search field under it stay clear of resting banners.
  keepUncoveredByBanners(this);
  setObjectName(QStringLiteral("list-search-top-bar"));
  if (idleBar_) idleBar_->setParent(this);
  field_->setObjectName(QStringLiteral("list-search-field"));
  input_->setTextStyle(kInputStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  input_->setHint(std::move(hint), [](const QWidget* w) { return kitColors(w).labelSecondary; });
  clear_->setObjectName(QStringLiteral("list-search-clear"));
  clear_->setColor([](const QWidget* w) { return kitColors(w).labelTertiary; });
  clear_->setOnTap([this] {
    // The glyph hides with the text it cleared: the keyboard that was on it goes back to the field.
    const bool hadKeyboard = clear_->hasFocus();
    controller_->textController().clear();
    if (hadKeyboard) input_->editor()->setFocus(Qt::OtherFocusReason);
  });
  cancel_->setObjectName(QStringLiteral("list-search-cancel"));
  cancel_->setText(cancelLabel);
  cancel_->setStyle(kCancelStyle, [](const QWidget* w) { return colors(w).accent; });
  cancel_->setMetrics(0, kCancelMinHeight, 8);
  cancel_->setOnTap([this] { controller_->cancel(); });
  input_->editor()->installEventFilter(this);
  input_->setOnSubmitted([this](const QString&) {
    if (enterResults()) pressOn(QApplication::focusWidget(), Qt::Key_Return);
  });
  // Ctrl+F on the list's screen opens this search.
  setScreenFind(parent, [bar = QPointer<ListSearchTopBar>(this)] {
    if (bar) bar->controller_->activate();
  });
  connect(controller_, &ListSearchController::changed, this, &ListSearchTopBar::sync);
  connect(&controller_->textController(), &TextEditingController::changed, this, &ListSearchTopBar::sync);
  sync();
}

void ListSearchTopBar::setScrimColor(std::optional<QColor> color) { scrim_->setColor(color); }

void ListSearchTopBar::setHint(QString hint) {
  input_->setHint(std::move(hint), [](const QWidget* w) { return kitColors(w).labelSecondary; });
}

void ListSearchTopBar::sync() {
  const bool active = controller_->isActive();
  if (idleBar_) idleBar_->setVisible(!active);
  scrim_->setVisible(active);
  field_->setVisible(active);
  cancel_->setVisible(active);
  clear_->setVisible(!controller_->textController().text().isEmpty());
  clear_->setAccessibleName(KitStrings::of(this).kitSearchClear());
  if (active && !wasActive_) {
    QPointer<QWidget> field(field_);
    requestDesktopAutofocus(&controller_->focusNode(), [field] { return field && field->isVisible(); });
  }
  if (active != wasActive_) updateGeometry();
  wasActive_ = active;
  layoutChildren();
}

QSize ListSearchTopBar::sizeHint() const {
  if (!controller_->isActive() && idleBar_) return idleBar_->sizeHint();
  const double h = 2 * kListSearchTopBarPadY + std::max(kSearchPillHeight, kCancelMinHeight);
  return QSize(idleBar_ ? idleBar_->sizeHint().width() : 375, static_cast<int>(std::ceil(h)));
}

QSize ListSearchTopBar::minimumSizeHint() const {
  if (!controller_->isActive() && idleBar_) return idleBar_->minimumSizeHint();
  return QSize(160, sizeHint().height());
}

void ListSearchTopBar::resizeEvent(QResizeEvent*) { layoutChildren(); }

bool ListSearchTopBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_->editor() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
      return enterResults();
  }
  return QWidget::eventFilter(watched, event);
}

bool ListSearchTopBar::enterResults() {
  QAbstractScrollArea* list = controller_->scrollController();
  if (!controller_->isActive() || !list || !list->isVisible()) return false;
  // A page of controls (the settings' cards): its first one. A list that keeps its rows' keyboard itself
  // (the kit's virtual list): the list, on its first row.
  const QList<QWidget*> stops = tabStopsIn(list);
  if (!stops.isEmpty()) {
    stops.first()->setFocus(Qt::TabFocusReason);
    if (auto* area = qobject_cast<QScrollArea*>(list)) area->ensureWidgetVisible(stops.first());
    return true;
  }
  if (!list->isEnabled() || !(list->focusPolicy() & Qt::TabFocus)) return false;
  list->setFocus(Qt::TabFocusReason);
  pressOn(list, Qt::Key_Home);
  return true;
}

void ListSearchTopBar::layoutChildren() {
  if (idleBar_) idleBar_->setGeometry(rect());
  scrim_->setGeometry(rect());
  const QRectF content = QRectF(rect()).adjusted(kListSearchTopBarPadX, kListSearchTopBarPadY,
                                                 -kListSearchTopBarPadX, -kListSearchTopBarPadY);
  const double cancelW = cancel_->sizeHint().width();
  const double rowH = std::max(kSearchPillHeight, kCancelMinHeight);
  const double rowTop = content.top() + std::max(0.0, (content.height() - rowH) / 2);
  cancel_->setGeometry(QRectF(content.right() - cancelW, rowTop, cancelW, rowH).toRect());
  const double fieldW = std::max(0.0, content.width() - cancelW - kGap);
  field_->setGeometry(
      QRectF(content.left(), rowTop + (rowH - kSearchPillHeight) / 2, fieldW, kSearchPillHeight).toRect());
  QRectF inside = searchPillContentBox(QRectF(QPointF(0, 0), field_->size()));
  if (clear_->isVisibleTo(field_)) {
    clear_->setGeometry(
        QRectF(inside.right() - kClearGlyph, inside.center().y() - kClearGlyph / 2, kClearGlyph, kClearGlyph)
            .toRect());
    inside.setRight(inside.right() - kClearGlyph - kClearGap);
  }
  const double lineH = input_->sizeHint().height();
  input_->setGeometry(QRectF(inside.left(), inside.center().y() - lineH / 2, inside.width(), lineH).toRect());
}

}  // namespace halvoren
