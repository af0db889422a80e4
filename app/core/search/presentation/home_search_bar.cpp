#include "app/core/search/presentation/home_search_bar.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/l10n/search_strings.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kOuterHorizontal = 16;
constexpr int kOuterVertical = 8;
constexpr int kInnerHorizontal = 12;
constexpr int kInnerVertical = 10;
constexpr int kGap = 8;
constexpr double kGlyphSize = 20;
constexpr int kPillMin = 44;
constexpr int kPillPadding = 12;

// The search glyph at the start of the field.
class SearchGlyph final : public QWidget {
 public:
  explicit SearchGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(int(kGlyphSize), int(kGlyphSize)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), Icons::magnifyingGlass, kGlyphSize, colors(this).textSecondary);
  }
};

// The Cancel pill: a glass pill with the label in the accent colour.
class CancelPill final : public TapTarget {
 public:
  CancelPill(QString label, QWidget* parent) : TapTarget(parent), label_(std::move(label)) {
    setObjectName(u"home-search-cancel"_s);
    setAccessibleName(label_);
    setFocusPolicy(Qt::TabFocus);
  }
  void setLabel(const QString& label) {
    label_ = label;
    setAccessibleName(label);
    updateGeometry();
    update();
  }
  QSize sizeHint() const override {
    const QFontMetrics m(kitFont(this, TextStyles::body));
    return {std::max(kPillMin, m.horizontalAdvance(label_) + 2 * kPillPadding),
            std::max(kPillMin, m.height())};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlass(p, this, QRectF(rect()), std::nullopt);
    p.setFont(kitFont(this, TextStyles::body));
    p.setPen(colors(this).accent);
    p.drawText(rect().adjusted(kPillPadding, 0, -kPillPadding, 0), Qt::AlignCenter | Qt::TextSingleLine,
               label_);
    paintInk(p, pillPath(QRectF(rect())));
  }

 private:
  QString label_;
};

}  // namespace

HomeSearchBar::HomeSearchBar(TextEditingController* controller, FocusNode* focusNode, QWidget* parent)
    : QWidget(parent), controller_(controller), focusNode_(focusNode) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(kOuterHorizontal, kOuterVertical, kOuterHorizontal, kOuterVertical);
  outer->setSpacing(kGap);

  auto* inner = new QWidget;
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(kInnerHorizontal, kInnerVertical, kInnerHorizontal, kInnerVertical);
  row->setSpacing(kGap);
  row->addWidget(new SearchGlyph(inner));
  input_ = new KitTextInput(controller, focusNode, KitTextInput::Lines::single, inner);
  input_->setObjectName(u"home-search-input"_s);
  input_->setTextStyle(TextStyles::body, [](const QWidget* w) { return colors(w).textPrimary; });
  row->addWidget(input_, 1);
  clear_ = new InputGlyphButton(Icons::xCircle, IconStyle::regular, kGlyphSize, inner);
  clear_->setObjectName(u"home-search-clear"_s);
  clear_->setColor([](const QWidget* w) { return colors(w).textTertiary; });
  clear_->setOnTap([this] { controller_->clear(); });
  row->addWidget(clear_);

  auto* field = new GlassSurface(inner, std::nullopt, this);
  field->setObjectName(u"home-search-field"_s);
  outer->addWidget(field, 1);

  connect(controller_, &TextEditingController::changed, this, [this] { syncClear(); });
  syncClear();
}

HomeSearchBar::~HomeSearchBar() = default;

void HomeSearchBar::setHint(const QString& hint) {
  input_->setHint(hint, [](const QWidget* w) { return colors(w).textSecondary; });
}

void HomeSearchBar::setCancel(const QString& label, std::function<void()> onCancel) {
  if (!onCancel) {
    delete cancel_;
    cancel_ = nullptr;
    return;
  }
  if (!cancel_) {
    cancel_ = new CancelPill(label, this);
    layout()->addWidget(cancel_);
  } else {
    static_cast<CancelPill*>(cancel_)->setLabel(label);
  }
  cancel_->setOnTap(std::move(onCancel));
}

void HomeSearchBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!autofocus_ || focusedOnce_) return;
  focusedOnce_ = true;
  // After the frame, so the editor exists on screen when it takes the focus.
  QTimer::singleShot(0, this, [self = QPointer<HomeSearchBar>(this)] {
    if (self && self->focusNode_) self->focusNode_->requestFocus();
  });
}

void HomeSearchBar::syncClear() {
  // Named as it shows, so the name follows the language the window has then.
  clear_->setAccessibleName(SearchStrings::of(this).searchClearQuery());
  clear_->setVisible(!controller_->text().isEmpty());
}

}  // namespace halvoren
