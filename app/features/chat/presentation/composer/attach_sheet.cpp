#include "app/features/chat/presentation/composer/attach_sheet.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/arrow_key_row.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/utils/easing.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/l10n/chat_composer_strings.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {

using namespace std::chrono_literals;
constexpr int kToolbarHeight = 52;
constexpr int kGrabberTop = 16;  // 5 + 5 + 6
constexpr int kTabRow = 56;
constexpr int kTabSide = 25;
constexpr double kSheetRadius = 24;

char32_t glyphOf(AttachTab tab) {
  switch (tab) {
    case AttachTab::media:
      return composer_glyphs::image;
    case AttachTab::file:
      return composer_glyphs::file;
    case AttachTab::geo:
      return composer_glyphs::location;
    case AttachTab::poll:
      return composer_glyphs::poll;
    case AttachTab::list:
      return composer_glyphs::list;
    case AttachTab::contact:
      return composer_glyphs::contact;
  }
  return composer_glyphs::file;
}

QString labelOf(const ChatComposerStrings& s, AttachTab tab) {
  switch (tab) {
    case AttachTab::media:
      return s.attachTabGallery();
    case AttachTab::file:
      return s.attachTabFile();
    case AttachTab::geo:
      return s.attachTabLocation();
    case AttachTab::poll:
      return s.attachTabPoll();
    case AttachTab::list:
      return s.attachTabList();
    case AttachTab::contact:
      return s.attachTabContact();
  }
  return {};
}

// The big icon, an optional title, the text and the main button of the gallery and file tabs.
QWidget* hintView(QWidget* parent, char32_t glyph, const QString& title, const QString& text,
                  const QString& action, std::function<void()> onAction, int reserve) {
  auto* view = new QWidget(parent);
  auto* col = new QVBoxLayout(view);
  col->setContentsMargins(32, 32, 32, reserve + 8);
  col->setSpacing(0);
  struct BigIcon : QWidget {
    char32_t glyph = 0;
    using QWidget::QWidget;
    QSize sizeHint() const override { return {62, 62}; }
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      paintIcon(p, QRectF(rect()), glyph, 62, kitColors(this).labelSecondary);
    }
  };
  auto* big = new BigIcon(view);
  big->glyph = glyph;
  big->setFixedSize(62, 62);
  col->addStretch(1);
  col->addWidget(big, 0, Qt::AlignHCenter);
  if (!title.isEmpty()) {
    col->addSpacing(16);
    auto* t = new KitLabel(
        title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, view);
    t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t->setMaxLines(2);
    col->addWidget(t);
    col->addSpacing(8);
  } else {
    col->addSpacing(16);
  }
  auto* body = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, view);
  body->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  body->setMaxLines(0);
  col->addWidget(body);
  col->addSpacing(24);
  auto* button = new PrimaryButton(action, view);
  button->setObjectName(QStringLiteral("attach-primary"));
  button->setOnPressed(std::move(onAction));
  col->addWidget(button);
  col->addStretch(2);
  return view;
}

}  // namespace

QList<AttachTab> attachTabsFor(AttachSheetMode mode) {
  switch (mode) {
    case AttachSheetMode::chat:
      return {AttachTab::media, AttachTab::file, AttachTab::geo,
              AttachTab::poll,  AttachTab::list, AttachTab::contact};
    case AttachSheetMode::channelPost:
      return {AttachTab::media, AttachTab::file, AttachTab::geo, AttachTab::poll, AttachTab::list};
    case AttachSheetMode::answerQuestion:
      return {AttachTab::media, AttachTab::file, AttachTab::geo, AttachTab::list};
  }
  return {};
}

bool isAttachTabEnabled(AttachTab tab) { return tab != AttachTab::geo && tab != AttachTab::list; }

int AttachSheet::safeBottom(int systemBottomPadding) { return std::max(systemBottomPadding, 25); }

// One tab of the bar: the bar paints it; the tab takes the press, the keyboard focus (whose ring it shows)
// and is what a screen reader reads. Left and Right move between the tabs (ArrowKeyRow), Return and Space
// choose one; a placeholder tab is shown but never takes the focus.
class AttachSheet::TabButton : public TapTarget {
 public:
  TabButton(AttachSheet* sheet, AttachTab tab, QWidget* bar) : TapTarget(bar), sheet_(sheet), tab_(tab) {
    setObjectName(QStringLiteral("attach-tab-") + keyOf(tab));
    setAccessibleName(labelOf(ChatComposerStrings::of(sheet), tab));
    if (isAttachTabEnabled(tab)) setOnTap([this] { sheet_->selectTab(tab_); });
  }
  AttachTab tab() const { return tab_; }
  QAccessible::Role accessibleRole() const override { return QAccessible::PageTab; }
  bool accessibleSelected() const override { return sheet_->currentTab() == tab_; }

 protected:
  void paintEvent(QPaintEvent*) override {}
  double focusRingRadius() const override { return height() / 2.0; }

 private:
  static QString keyOf(AttachTab tab) {
    switch (tab) {
      case AttachTab::media:
        return QStringLiteral("media");
      case AttachTab::file:
        return QStringLiteral("file");
      case AttachTab::geo:
        return QStringLiteral("geo");
      case AttachTab::poll:
        return QStringLiteral("poll");
      case AttachTab::list:
        return QStringLiteral("list");
      case AttachTab::contact:
        return QStringLiteral("contact");
    }
    return {};
  }

  AttachSheet* sheet_;
  AttachTab tab_;
};

// The floating glass bar of tabs over the body's bottom edge, its backdrop blurred from the body.
class AttachSheet::TabBar : public QWidget {
 public:
  TabBar(AttachSheet* sheet) : QWidget(sheet), sheet_(sheet) {
    setObjectName(QStringLiteral("attach-tab-bar"));
    for (AttachTab tab : sheet_->tabs_) buttons_.append(new TabButton(sheet_, tab, this));
    keys_ = new ArrowKeyRow(this);
    keys_->setTabStop(button(sheet_->current_));
    applyGlassShadow(this, std::nullopt);
    slide_ = std::make_unique<ClockAnimation>(clockOf(this), 280ms);
    slide_->setCurves(easeOutCubic, easeOutCubic);
    slide_->setOnTick([this] {
      sheet_->pill_ = from_ + (to_ - from_) * slide_->curvedValue();
      update();
    });
  }
  void slideTo(double slot) {
    from_ = sheet_->pill_;
    to_ = slot;
    slide_->setValue(0);
    slide_->forward();
  }
  int slotAt(QPointF pos) const {
    const double w = (width() - 8.0) / std::max<qsizetype>(1, sheet_->tabs_.size());
    return std::clamp(static_cast<int>((pos.x() - 4) / w), 0, static_cast<int>(sheet_->tabs_.size()) - 1);
  }
  BackdropBlur backdrop;
  const QList<TabButton*>& buttons() const { return buttons_; }
  ArrowKeyRow* keys() const { return keys_; }
  TabButton* button(AttachTab tab) const {
    for (TabButton* b : buttons_) {
      if (b->tab() == tab) return b;
    }
    return nullptr;
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const double slot = (width() - 8.0) / std::max<qsizetype>(1, buttons_.size());
    for (int i = 0; i < buttons_.size(); ++i)
      buttons_[i]->setGeometry(QRectF(4 + i * slot, 3, slot, height() - 6).toRect());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) sheet_->selectTab(sheet_->tabs_[slotAt(event->position())]);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.save();
    p.setClipPath(pillPath(box));
    backdrop.paint(p, this, sheet_->body_, box, 25);
    p.restore();
    paintGlass(p, this, box, std::nullopt);
    const auto strings = ChatComposerStrings::of(this);
    const int n = static_cast<int>(sheet_->tabs_.size());
    const double slot = (width() - 8.0) / std::max(1, n);
    const QRectF pill(4 + sheet_->pill_ * slot, 3, slot, height() - 6);
    p.fillPath(pillPath(pill), withOpacity(colors(this).accent, 0.16));
    for (int i = 0; i < n; ++i) {
      const AttachTab tab = sheet_->tabs_[i];
      const bool selected = tab == sheet_->current_;
      const bool enabled = isAttachTabEnabled(tab);
      const QColor tone = selected ? colors(this).accent : kitColors(this).textMuted;
      p.setOpacity(enabled ? 1.0 : 0.35);
      const QRectF cell(4 + i * slot, 3, slot, height() - 6);
      paintIcon(p, QRectF(cell.left(), cell.top() + 4, cell.width(), 30), glyphOf(tab), 26, tone,
                selected ? IconStyle::fill : IconStyle::regular);
      QFont font = kitFont(this, selected ? TextStyles::tabLabelSelected : TextStyles::tabLabel);
      const QString label = labelOf(strings, tab);
      const double natural = textWidth(label, font);
      if (natural > cell.width() - 4) font.setPointSizeF(font.pointSizeF() * (cell.width() - 4) / natural);
      drawText(p, QRectF(cell.left() + 2, cell.top() + 35, cell.width() - 4, 14), label, font, tone,
               {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
    }
  }

 private:
  AttachSheet* sheet_;
  QList<TabButton*> buttons_;
  ArrowKeyRow* keys_ = nullptr;
  double from_ = 0;
  double to_ = 0;
  std::unique_ptr<ClockAnimation> slide_;
};

AttachSheet::AttachSheet(AttachSheetMode mode, AttachSheetContent content, QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      content_(std::move(content)),
      tabs_(attachTabsFor(mode)),
      toolbar_(new QWidget(this)),
      body_(new QWidget(this)) {
  setObjectName(QStringLiteral("attach-sheet"));
  auto* cancel =
      new GlassIconButton(composer_glyphs::cross, ChatComposerStrings::of(this).attachCancel(), toolbar_);
  cancel->setObjectName(QStringLiteral("attach-cancel"));
  cancel->setOnTap([this] { finish(std::nullopt); });
  cancel->move(16, (kToolbarHeight - 44) / 2);
  auto* title = new KitLabel(
      QString(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, toolbar_);
  title->setObjectName(QStringLiteral("attach-title"));
  title->setAlignment(Qt::AlignCenter);
  // Made after the toolbar's Cancel, so that Tab goes from it to the tabs and on to the tab's content.
  bar_ = new TabBar(this);
  // The keyboard starts on the tab shown, from which Left and Right reach the other kinds of attachment.
  if (TabButton* shown = bar_->button(current_)) ModalRoute::markInitialFocus(shown);
  rebuildBody();
}

QString AttachSheet::toolbarTitle() const {
  const auto s = ChatComposerStrings::of(this);
  switch (current_) {
    case AttachTab::media:
      return s.attachTitleRecents();
    case AttachTab::file:
      return s.attachTabFile();
    case AttachTab::poll:
      return s.attachTabPoll();
    case AttachTab::contact:
      return s.attachTabContact();
    default:
      return {};
  }
}

void AttachSheet::selectTab(AttachTab tab) {
  if (!isAttachTabEnabled(tab) || tab == current_ || !tabs_.contains(tab)) return;
  // The body is built again: a control of it must not hand the focus on as it goes. A tab keeps it.
  if (QWidget* focused = focusWidget(); focused && body_->isAncestorOf(focused)) focused->clearFocus();
  TabButton* was = bar_->button(current_);
  current_ = tab;
  if (was) notifyAccessibleState(was);
  if (TabButton* now = bar_->button(current_)) {
    notifyAccessibleState(now);
    bar_->keys()->setTabStop(now);
  }
  bar_->slideTo(tabs_.indexOf(tab));
  rebuildBody();
}

void AttachSheet::finish(std::optional<AttachResult> result) {
  if (std::exchange(finished_, true)) return;
  if (onResult_) onResult_(std::move(result));
}

void AttachSheet::rebuildBody() {
  if (bodyContent_) {
    bodyContent_->hide();  // gone from the screen now, deleted once the event loop gets there
    bodyContent_->deleteLater();
  }
  bodyContent_ = nullptr;
  const auto s = ChatComposerStrings::of(this);
  const int reserve = bottomReserve(0);
  switch (current_) {
    case AttachTab::media:
      bodyContent_ = hintView(
          body_, composer_glyphs::image, s.attachNoPhotoAccessTitle(), s.attachNoPhotoAccessText(),
          s.attachChooseFromGallery(), [this] { finish(AttachSystemGalleryResult{}); }, reserve);
      break;
    case AttachTab::file:
      bodyContent_ = hintView(
          body_, composer_glyphs::file, QString(), s.attachFileText(), s.attachChooseFile(),
          [this] { finish(AttachFilePickResult{}); }, reserve);
      break;
    case AttachTab::poll:
      if (content_.pollTab)
        bodyContent_ =
            content_.pollTab(body_, [this](std::any draft) { finish(AttachPollResult{std::move(draft)}); });
      break;
    case AttachTab::contact:
      if (content_.contactTab)
        bodyContent_ = content_.contactTab(
            body_, [this](std::any contact) { finish(AttachContactResult{std::move(contact)}); });
      break;
    default:
      break;
  }
  if (bodyContent_) {
    bodyContent_->setGeometry(body_->rect());
    bodyContent_->show();
  }
  if (auto* title = toolbar_->findChild<KitLabel*>(QStringLiteral("attach-title")))
    title->setText(toolbarTitle());
  bar_->backdrop.invalidate();
  bar_->update();
}

void AttachSheet::layOut() {
  toolbar_->setGeometry(0, kGrabberTop, width(), kToolbarHeight);
  if (auto* title = toolbar_->findChild<KitLabel*>(QStringLiteral("attach-title")))
    title->setGeometry(72, 0, width() - 144, kToolbarHeight);
  const int bodyTop = kGrabberTop + kToolbarHeight;
  body_->setGeometry(0, bodyTop, width(), height() - bodyTop);
  if (bodyContent_) bodyContent_->setGeometry(body_->rect());
  const int b = safeBottom(0);
  bar_->setGeometry(kTabSide, height() - b - (kTabRow + 6), width() - 2 * kTabSide, kTabRow + 6);
  bar_->raise();
}

void AttachSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void AttachSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath sheet;
  const QRectF box(rect());
  sheet.addRoundedRect(box.adjusted(0, 0, 0, kSheetRadius), kSheetRadius, kSheetRadius);
  p.fillPath(sheet, kitColors(this).bgPrimaryElevated);
  p.setPen(QPen(kitColors(this).separator, 0.5));
  p.drawPath(sheet);
  p.fillPath(pillPath(QRectF(width() / 2.0 - 18, 5, 36, 5)), kitColors(this).fillTertiary);
}

QCoro::Task<std::optional<AttachResult>> showAttachSheet(QWidget* context, AttachSheetMode mode,
                                                         std::optional<int> maxSelection,
                                                         AttachSheetContent content) {
  (void)maxSelection;  // no in-sheet gallery here: nothing to limit
  if (!context) co_return std::nullopt;
  // Built inside the window, so that it speaks the window's language from the start.
  auto* sheet = new AttachSheet(mode, std::move(content), context->window());
  auto* route = new ModalRoute(sheet, [sheet](QWidget*, QSize area) {
    const int h = static_cast<int>(area.height() * 0.92);
    sheet->setGeometry(0, area.height() - h, area.width(), h);
  });
  QPointer<ModalRoute> guard = route;
  sheet->setOnResult([guard](std::optional<AttachResult> result) {
    if (!guard) return;
    guard->close(result ? std::any(*result) : std::any());
  });
  route->open(AppOverlay::of(context));
  auto closed = route->result();
  std::any value = co_await closed;
  if (auto* typed = std::any_cast<AttachResult>(&value)) co_return *typed;
  co_return std::nullopt;
}

}  // namespace halvoren
