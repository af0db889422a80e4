#include "app/features/tasks/presentation/duties/duty_pool_editor.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/features/tasks/presentation/duties/duty_glyphs.h"
#include "app/features/tasks/presentation/duties/duty_texts.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/l10n/tasks_duties_strings.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPoolRowHeight = 52;
constexpr double kPoolAvatar = 32;
constexpr double kGripIcon = 20;

// The grip at a row's end: only a drag handle, so it paints itself and takes no taps.
class PoolGrip : public QWidget {
 public:
  explicit PoolGrip(QWidget* parent) : QWidget(parent) {
    setFixedSize(36, 44);
    setCursor(Qt::OpenHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF((width() - kGripIcon) / 2, (height() - kGripIcon) / 2, kGripIcon, kGripIcon),
              DutyGlyphs::grip, kGripIcon, kitColors(this).labelTertiary);
  }
};

// The "Add a person" line: a plus and the label in the accent colour.
QWidget* poolAddButton(QWidget* parent) {
  auto* add =
      new TaskCardLine(DutyGlyphs::plus, TasksDutiesStrings::of(parent).dutyPoolAdd(), taskAccent, parent);
  add->setTextStyle(TextStyles::calloutSemibold, taskAccent);
  add->setObjectName(u"duty-pool-add"_s);
  return add;
}

}  // namespace

// The rows' holder: draws where a dragged row would land.
class DutyPoolEditor::PoolList : public QWidget {
 public:
  PoolList(DutyPoolEditor* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const std::optional<int> at = owner_->dropIndicator();
    if (!at) return;
    QPainter p(this);
    const int y = std::clamp(*at * kPoolRowHeight, 1, std::max(1, height() - 1));
    p.fillRect(QRectF(16, y - 1, width() - 32, 2), colors(this).accent);
  }

 private:
  DutyPoolEditor* owner_;
};

DutyPoolEditor::DutyPoolEditor(QWidget* parent) : QWidget(parent) {
  setObjectName(u"duty-pool-editor"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* hintBox = new QWidget(this);
  auto* hintLayout = new QVBoxLayout(hintBox);
  hintLayout->setContentsMargins(16, 8, 16, 8);
  hint_ = new KitLabel(TasksDutiesStrings::of(this).dutyPoolEmpty(), TextStyles::footnote, taskLabelTertiary,
                       hintBox);
  hintLayout->addWidget(hint_);
  layout->addWidget(hintBox);
  list_ = new PoolList(this, this);
  list_->setObjectName(u"duty-pool-list"_s);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  layout->addWidget(list_);
  add_ = poolAddButton(this);
  layout->addWidget(add_);
  hintBox->setVisible(true);
  list_->setVisible(false);
}

void DutyPoolEditor::setOnAdd(std::function<void()> onAdd) {
  static_cast<TaskCardLine*>(add_)->setOnTap(std::move(onAdd));
}

void DutyPoolEditor::setPool(const QList<qint64>& pool, const QHash<qint64, PickerPerson>& people) {
  if (built_ && pool == pool_ && people == people_) return;
  built_ = true;
  pool_ = pool;
  people_ = people;
  dragFrom_.reset();
  dropIndex_.reset();
  // A remove button may be the one whose tap got here: the old rows go once the event is over, and the
  // keyboard on one of them stays on the new control of the same name, or finds its home when that person
  // left the pool.
  RebuiltPart rebuilt({});
  for (QWidget* row : rows_) rebuilt.add(row);
  rows_.clear();
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  for (int i = 0; i < pool.size(); ++i) {
    const qint64 id = pool[i];
    const QString name = dutyPersonName(l10n, people, id);
    auto* row = new QWidget(list_);
    row->setObjectName(u"duty-pool-item-"_s + QString::number(id));
    row->setFixedHeight(kPoolRowHeight);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(16, 0, 4, 0);
    rowLayout->setSpacing(12);
    auto* avatar = new HalvorenAvatar(name, id, kPoolAvatar, row);
    if (const auto it = people.constFind(id); it != people.cend()) avatar->setAvatarUrl(it->avatarUrl);
    rowLayout->addWidget(avatar);
    auto* label =
        new KitLabel(QString::number(i + 1) + u". "_s + name, TextStyles::body, taskLabelPrimary, row);
    label->setObjectName(u"duty-pool-name-"_s + QString::number(id));
    rowLayout->addWidget(label, 1);
    auto* remove = new InputGlyphButton(DutyGlyphs::minusCircle, IconStyle::regular, 22, row);
    remove->setObjectName(u"duty-pool-remove-"_s + QString::number(id));
    remove->setColor(taskDanger);
    remove->setFixedSize(40, 44);
    remove->setOnTap([this, id] {
      if (onRemove_) onRemove_(id);
    });
    rowLayout->addWidget(remove);
    auto* grip = new PoolGrip(row);
    grip->setObjectName(u"duty-pool-grip-"_s + QString::number(id));
    grip->setProperty("poolIndex", i);
    grip->installEventFilter(this);
    rowLayout->addWidget(grip);
    listLayout_->addWidget(row);
    rebuilt.place(row);
    rows_.append(row);
  }
  rebuilt.handBack(list_);
  rebuilt.drop();
  list_->setFixedHeight(int(pool.size()) * kPoolRowHeight);
  list_->setVisible(!pool.isEmpty());
  hint_->parentWidget()->setVisible(pool.isEmpty());
  list_->update();
}

int DutyPoolEditor::dropIndexAt(int y) const {
  const int index = (y + kPoolRowHeight / 2) / kPoolRowHeight;
  return std::clamp(y < 0 ? 0 : index, 0, int(pool_.size()));
}

bool DutyPoolEditor::eventFilter(QObject* watched, QEvent* event) {
  auto* grip = qobject_cast<QWidget*>(watched);
  if (!grip || !grip->property("poolIndex").isValid()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      dragFrom_ = grip->property("poolIndex").toInt();
      dropIndex_ = dragFrom_;
      grip->setCursor(Qt::ClosedHandCursor);
      list_->update();
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragFrom_) break;
      auto* e = static_cast<QMouseEvent*>(event);
      const QPoint inList = grip->mapTo(list_, e->position().toPoint());
      dropIndex_ = dropIndexAt(inList.y());
      list_->update();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragFrom_) break;
      auto* e = static_cast<QMouseEvent*>(event);
      const QPoint inList = grip->mapTo(list_, e->position().toPoint());
      dropIndex_ = dropIndexAt(inList.y());
      grip->setCursor(Qt::OpenHandCursor);
      finishDrag(true);
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void DutyPoolEditor::finishDrag(bool drop) {
  const std::optional<int> from = dragFrom_;
  const std::optional<int> to = dropIndex_;
  dragFrom_.reset();
  dropIndex_.reset();
  list_->update();
  // Dropping a row where it was (just above or below itself) changes nothing.
  if (drop && from && to && *to != *from && *to != *from + 1 && onReorder_) onReorder_(*from, *to);
}

}  // namespace halvoren
