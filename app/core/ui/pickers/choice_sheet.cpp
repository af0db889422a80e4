#include "app/core/ui/pickers/choice_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/arrow_key_row.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kCheckSize = 20;

// The check mark of the current option.
class ChoiceCheck : public QWidget {
 public:
  explicit ChoiceCheck(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(28, 28); }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kCheckSize) / 2, (height() - kCheckSize) / 2, kCheckSize, kCheckSize);
    paintIcon(p, box, Icons::check, kCheckSize, colors(this).accent, IconStyle::bold);
  }
};

struct ChoiceAnswer {
  int index = 0;
};

}  // namespace

HalvorenFormRow* choiceSheetRow(const ChoiceSheetOption& option, std::function<void()> onTap,
                                QWidget* parent) {
  auto* row = new HalvorenFormRow(option.label, parent);
  row->setObjectName(option.key);
  row->setChoice(option.current);
  if (option.current) {
    auto* check = new ChoiceCheck;
    check->setObjectName(option.key + u"-check"_s);
    row->setValueWidget(check);
  }
  row->setOnTap(std::move(onTap));
  return row;
}

QCoro::Task<std::optional<int>> showChoiceSheet(QPointer<QWidget> context, QString title,
                                                QList<ChoiceSheetOption> options, QString note) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [options, note](QWidget* sheet) -> QWidget* {
    auto* scroll = new ScrollPageArea(sheet);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The options take the keyboard; the area itself is no Tab stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    QList<QWidget*> rows;
    HalvorenFormRow* start = nullptr;
    for (int i = 0; i < options.size(); ++i) {
      HalvorenFormRow* row = choiceSheetRow(options[i], {}, nullptr);
      row->setOnTap([row, i] { closeHalvorenSheet(row, ChoiceAnswer{i}); });
      if (!start || options[i].current) start = row;
      rows << row;
    }
    auto* card = new HalvorenFormCard(rows, body);
    card->setOnSheet(true);
    auto* keys = new ArrowKeyRow(card, Qt::Vertical);
    if (start) {
      keys->setTabStop(start);
      markInitialFocus(start);
    }
    layout->addWidget(card);
    if (!note.isEmpty()) {
      auto* text = new KitLabel(
          note, TextStyles::footnote, [](const QWidget* w) { return colors(w).textSecondary; }, body);
      text->setObjectName(u"choice-sheet-note"_s);
      text->setMaxLines(0);
      text->setContentsMargins(16, 6, 16, 0);
      layout->addWidget(text);
    }
    layout->addStretch(1);
    setScrollPageWidget(scroll, body);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    // The option the keyboard moves to is brought into view.
    followKeyboardFocus(scroll, {0, 8}, card);
    // As tall as the rows, up to two thirds of the window.
    const int natural = body->sizeHint().height();
    const int cap = sheet->window() ? sheet->window()->height() * 2 / 3 : natural;
    scroll->setMinimumHeight(std::min(natural, std::max(cap, 120)));
    return scroll;
  };
  const std::optional<ChoiceAnswer> answer =
      co_await showHalvorenSheet<ChoiceAnswer>(context, content, title);
  if (!answer) co_return std::nullopt;
  co_return answer->index;
}

}  // namespace halvoren
