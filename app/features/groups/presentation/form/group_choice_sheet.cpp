#include "app/features/groups/presentation/form/group_choice_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kCheckSize = 20;

class GroupChoiceCheck : public QWidget {
 public:
  explicit GroupChoiceCheck(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(28, 28); }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kCheckSize) / 2, (height() - kCheckSize) / 2, kCheckSize, kCheckSize);
    paintIcon(p, box, Icons::check, kCheckSize, colors(this).accent, IconStyle::bold);
  }
};

struct GroupChoiceAnswer {
  int index = 0;
};

}  // namespace

QCoro::Task<std::optional<int>> showGroupChoiceSheet(QPointer<QWidget> context, QString title,
                                                     QList<GroupChoiceOption> options) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [options](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    QList<QWidget*> rows;
    for (int i = 0; i < options.size(); ++i) {
      auto* row = new HalvorenFormRow(options[i].label);
      row->setObjectName(options[i].key);
      if (options[i].current) row->setValueWidget(new GroupChoiceCheck);
      row->setOnTap([row, i] { closeHalvorenSheet(row, GroupChoiceAnswer{i}); });
      rows << row;
    }
    auto* card = new HalvorenFormCard(rows, body);
    card->setOnSheet(true);
    layout->addWidget(card);
    return body;
  };
  const std::optional<GroupChoiceAnswer> answer =
      co_await showHalvorenSheet<GroupChoiceAnswer>(context, content, title);
  if (!answer) co_return std::nullopt;
  co_return answer->index;
}

}  // namespace halvoren
