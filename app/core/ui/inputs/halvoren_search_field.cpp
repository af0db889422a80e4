#include "app/core/ui/inputs/halvoren_search_field.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/l10n/kit_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kMinHeight = 52;
constexpr double kSearchFieldRadius = 26;
constexpr double kSearchFieldPadX = 16;
constexpr double kSearchFieldPadY = 8;
constexpr double kSearchFieldGlyph = 20;
constexpr double kSearchFieldGap = 8;
constexpr double kSearchFieldBorder = 0.5;
}  // namespace

HalvorenSearchField::HalvorenSearchField(TextEditingController* controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      ownFocusNode_(std::make_unique<FocusNode>()),
      input_(new KitTextInput(controller, ownFocusNode_.get(), KitTextInput::Lines::single, this)),
      clear_(new InputGlyphButton(Icons::xCircle, IconStyle::fill, kSearchFieldGlyph, this)) {
  setObjectName(QStringLiteral("halvoren-search-field"));
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  input_->setHint(QString(), [](const QWidget* w) { return kitColors(w).labelTertiary; });
  clear_->setObjectName(QStringLiteral("halvoren-search-field-clear"));
  clear_->setColor([](const QWidget* w) { return kitColors(w).labelTertiary; });
  clear_->setOnTap([this] {
    // The glyph hides with the text it cleared: the keyboard that was on it goes back to the field rather
    // than on to whatever comes next.
    const bool hadKeyboard = clear_->hasFocus();
    if (controller_) controller_->clear();
    if (hadKeyboard) input_->editor()->setFocus(Qt::OtherFocusReason);
  });
  connect(controller_, &TextEditingController::changed, this, &HalvorenSearchField::textChanged);
  setKitShadow(this, KitShadow{QColor(0, 0, 0, 10), {0, 2}, 4});
  textChanged();
}

HalvorenSearchField::~HalvorenSearchField() {
  // The input detaches from its node when it dies; it must go before a node this field owns.
  delete input_;
  input_ = nullptr;
}

void HalvorenSearchField::setFocusNode(FocusNode* focusNode) {
  input_->setFocusNode(focusNode ? focusNode : ownFocusNode_.get());
}

FocusNode* HalvorenSearchField::focusNode() const { return input_->focusNode(); }

void HalvorenSearchField::setHint(const QString& hint) {
  input_->setHint(hint, [](const QWidget* w) { return kitColors(w).labelTertiary; });
}

void HalvorenSearchField::textChanged() {
  clear_->setVisible(controller_ && !controller_->text().isEmpty());
  // An icon: a reader would find a nameless button after the field.
  clear_->setAccessibleName(KitStrings::of(this).kitSearchClear());
  layoutChildren();
}

void HalvorenSearchField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) textChanged();
}

QSize HalvorenSearchField::sizeHint() const {
  const double h = std::max(kMinHeight, input_->sizeHint().height() + 2 * kSearchFieldPadY);
  return QSize(320, static_cast<int>(std::ceil(h)));
}

QSize HalvorenSearchField::minimumSizeHint() const { return QSize(120, sizeHint().height()); }

void HalvorenSearchField::resizeEvent(QResizeEvent*) { layoutChildren(); }

void HalvorenSearchField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (autofocus_) focusNode()->requestFocus();
}

void HalvorenSearchField::layoutChildren() {
  if (!input_) return;
  const QRectF content =
      QRectF(rect()).adjusted(kSearchFieldPadX, kSearchFieldPadY, -kSearchFieldPadX, -kSearchFieldPadY);
  double right = content.right();
  if (clear_->isVisibleTo(this)) {
    clear_->setGeometry(QRectF(right - kSearchFieldGlyph, content.center().y() - kSearchFieldGlyph / 2,
                               kSearchFieldGlyph, kSearchFieldGlyph)
                            .toRect());
    right -= kSearchFieldGlyph + kSearchFieldGap;
  }
  const double left = content.left() + kSearchFieldGlyph + kSearchFieldGap;
  const double lineH = input_->sizeHint().height();
  input_->setGeometry(
      QRectF(left, content.center().y() - lineH / 2, std::max(0.0, right - left), lineH).toRect());
}

void HalvorenSearchField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QRectF plate = QRectF(rect()).adjusted(kSearchFieldBorder / 2, kSearchFieldBorder / 2,
                                               -kSearchFieldBorder / 2, -kSearchFieldBorder / 2);
  const auto shape = roundedRect(plate, kSearchFieldRadius);
  p.fillPath(shape, colors(this).surface);
  p.setPen(QPen(k.separator, kSearchFieldBorder));
  p.drawPath(shape);
  const QRectF content =
      QRectF(rect()).adjusted(kSearchFieldPadX, kSearchFieldPadY, -kSearchFieldPadX, -kSearchFieldPadY);
  paintIcon(p,
            QRectF(content.left(), content.center().y() - kSearchFieldGlyph / 2, kSearchFieldGlyph,
                   kSearchFieldGlyph),
            Icons::magnifyingGlass, kSearchFieldGlyph, k.labelSecondary);
}

}  // namespace halvoren
