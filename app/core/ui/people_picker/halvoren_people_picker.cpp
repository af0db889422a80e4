#include "app/core/ui/people_picker/halvoren_people_picker.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/people_picker/picker_chip.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

constexpr int kSide = 16;
constexpr int kStripHeight = PickerChip::kHeight;
constexpr int kStripGap = 8;
constexpr int kChipGap = 12;
constexpr int kSearchGap = 12;
constexpr int kRowAvatar = 40;
constexpr double kDividerIndent = 66;
constexpr double kDividerEndIndent = 16;
constexpr int kMark = 24;
constexpr TextStyle kEmptyStyle{15, QFont::Normal, -0.23};

// The selection mark at the end of a row: a filled check when on, a ring when off. Taps go to the row.
class SelectionMark : public QWidget {
 public:
  SelectionMark(bool on, QWidget* parent = nullptr) : QWidget(parent), on_(on) {
    setFixedSize(kMark, kMark);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(on ? QStringLiteral("pick-mark-on") : QStringLiteral("pick-mark-off"));
  }
  // The row sizes its value by the hint.
  QSize sizeHint() const override { return QSize(kMark, kMark); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (on_) {
      p.setPen(Qt::NoPen);
      p.setBrush(colors(this).accent);
      p.drawEllipse(box);
      paintIcon(p, box, Icons::check, 14, colors(this).onAccent, IconStyle::bold);
    } else {
      p.setPen(QPen(kitColors(this).labelTertiary, 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(box);
    }
  }

 private:
  bool on_;
};

QWidget* personTitle(const PickerPerson& person) {
  auto* column = new QWidget;
  column->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* name =
      new KitLabel(person.name, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(name);
  if (person.subtitle) {
    auto* subtitle = new KitLabel(*person.subtitle, TextStyles::footnote,
                                  [](const QWidget* w) { return kitColors(w).labelSecondary; });
    subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(subtitle);
  }
  return column;
}

}  // namespace

HalvorenPeoplePicker::HalvorenPeoplePicker(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("people-picker"));
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  searchHolder_ = new QWidget(this);
  auto* searchRow = new QHBoxLayout(searchHolder_);
  searchRow->setContentsMargins(0, 0, 0, 0);
  search_ = new HalvorenSearchField(&controller_, searchHolder_);
  searchRow->addWidget(search_);
  search_->setFocusNode(&focusNode_);
  search_->setAutofocus(false);
  connect(&controller_, &TextEditingController::changed, this, [this] { searchTextChanged(); });
  rebuild();
}

HalvorenPeoplePicker::~HalvorenPeoplePicker() {
  // The controller and focus node are members and die before the child widgets: the field bound to them
  // goes first, and the list's scrolling must not reach the focus node while the children are torn down.
  delete search_;
  search_ = nullptr;
  if (scroll_) disconnect(scroll_->verticalScrollBar(), nullptr, this, nullptr);
}

void HalvorenPeoplePicker::setPeople(QList<PickerPerson> people) {
  // The screens pass their whole list again after every tap; the names are folded only when it changed.
  if (people != people_ || index_.size() != people_.size()) {
    people_ = std::move(people);
    index_ = pickerSearchIndex(people_);
  }
  rebuild();
}

void HalvorenPeoplePicker::setSelection(QList<PickerPerson> selectedPeople, QSet<qint64> selectedIds) {
  selectedPeople_ = std::move(selectedPeople);
  selectedIds_ = std::move(selectedIds);
  rebuild();
}

void HalvorenPeoplePicker::setSearchHint(const QString& hint) { search_->setHint(hint); }

void HalvorenPeoplePicker::setEmptyText(const QString& emptyText) {
  emptyText_ = emptyText;
  rebuild();
}

void HalvorenPeoplePicker::setOnQueryChanged(std::function<void(const QString&)> onQueryChanged) {
  onQueryChanged_ = std::move(onQueryChanged);
  rebuild();
}

void HalvorenPeoplePicker::setFillHeight(bool fillHeight) {
  if (fillHeight == fillHeight_) return;
  fillHeight_ = fillHeight;
  rebuild();
}

QList<PickerPerson> HalvorenPeoplePicker::listedPeople() const {
  return pickerListedPeople(people_, index_, query_, static_cast<bool>(onQueryChanged_));
}

void HalvorenPeoplePicker::searchTextChanged() {
  const QString text = controller_.text();
  if (text == query_) return;
  query_ = text;
  rebuild();
  if (onQueryChanged_) {
    auto callback = onQueryChanged_;
    callback(text);
  }
}

void HalvorenPeoplePicker::toggle(const PickerPerson& person) {
  if (!onToggle_) return;
  // Copies: the screen rebuilds the picker from inside, which replaces the row or chip that was tapped.
  auto callback = onToggle_;
  const PickerPerson tapped = person;
  callback(tapped);
}

QWidget* HalvorenPeoplePicker::buildStrip() {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* scroll = new ScrollPageArea;
  scroll->setObjectName(QStringLiteral("people-picker-strip"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(kStripHeight);
  scroll->viewport()->setAutoFillBackground(false);
  auto* chips = new QWidget;
  chips->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(chips);
  row->setContentsMargins(fillHeight_ ? kSide : 0, 0, fillHeight_ ? kSide : 0, 0);
  row->setSpacing(kChipGap);
  for (const PickerPerson& person : selectedPeople_) {
    auto* avatar = new HalvorenAvatar(person.name, person.id, PickerChip::kAvatar);
    avatar->setAvatarUrl(person.avatarUrl);
    auto* chip = new PickerChip(avatar,
                                {.key = QStringLiteral("selected-chip-%1").arg(person.id),
                                 .accessibleName = person.name,
                                 .caption = pickerChipCaption(person.name)},
                                chips);
    chip->setOnTap([this, person] { toggle(person); });
    row->addWidget(chip);
  }
  row->addStretch();
  setScrollPageWidget(scroll, chips);
  scroll->setWidgetResizable(true);
  // The scroll area fills its content with the system palette; the page colour must show through instead.
  column->addWidget(scroll);
  column->addSpacing(kStripGap);
  return holder;
}

QWidget* HalvorenPeoplePicker::buildCard(const QList<PickerPerson>& listed) {
  QList<QWidget*> rows;
  for (const PickerPerson& person : listed) {
    auto* row = new HalvorenFormRow;
    row->setObjectName(QStringLiteral("pick-%1").arg(person.id));
    row->setAccessibleName(person.name);
    auto* avatar = new HalvorenAvatar(person.name, person.id, kRowAvatar);
    avatar->setAvatarUrl(person.avatarUrl);
    row->setLeading(avatar);
    row->setTitleWidget(personTitle(person));
    row->setValueWidget(new SelectionMark(selectedIds_.contains(person.id)));
    // The mark is painted: the row itself tells a reader whether the person is picked.
    row->setCheck(selectedIds_.contains(person.id));
    row->setOnTap([this, person] { toggle(person); });
    rows << row;
  }
  auto* card = new HalvorenFormCard(rows);
  card->setObjectName(QStringLiteral("people-picker-card"));
  card->setDividerIndent(kDividerIndent, kDividerEndIndent);
  return card;
}

void HalvorenPeoplePicker::rebuild() {
  // The keyboard stays on the row or chip the member acted on, which a toggle builds again, so that a reader
  // hears its new state and nothing on the way, rather than going to the window's first control. A chip
  // whose person was let go hands it to its neighbour, as a chips field does.
  const PickerChipFocus chip = pickerChipFocus(strip_);
  RebuiltPart rebuilt({});
  rebuildParts(rebuilt);
  if (!chip.key.isEmpty()) {
    restorePickerChipFocus(chip, strip_, search_->input());
  } else {
    rebuilt.handBack(this);
  }
  rebuilt.drop();
}

void HalvorenPeoplePicker::rebuildParts(RebuiltPart& rebuilt) {
  int scrollValue = 0;
  if (scroll_) scrollValue = scroll_->verticalScrollBar()->value();
  takeParts(rebuilt);
  if (!selectedPeople_.isEmpty()) {
    strip_ = buildStrip();
    layout_->addWidget(strip_);
    // Shown now rather than on the layout's next turn, so the picker never flickers or answers stale.
    rebuilt.place(strip_);
  }
  searchHolder_->layout()->setContentsMargins(fillHeight_ ? kSide : 0, 0, fillHeight_ ? kSide : 0, 0);
  layout_->addWidget(searchHolder_);
  layout_->addSpacing(kSearchGap);

  const QList<PickerPerson> listed = listedPeople();
  if (listed.isEmpty()) {
    showEmptyBody(rebuilt);
    return;
  }
  QWidget* card = buildCard(listed);
  if (!fillHeight_) {
    if (scroll_) scroll_->hide();
    body_ = card;
    layout_->addWidget(body_);
    rebuilt.place(body_);
    return;
  }
  showScrolledBody(card, scrollValue);
}

void HalvorenPeoplePicker::takeParts(RebuiltPart& rebuilt) {
  // Old parts go later: a tap on a row or chip may have led here from inside its own handler.
  while (QLayoutItem* item = layout_->takeAt(0)) {
    QWidget* widget = item->widget();
    delete item;
    if (!widget || widget == scroll_ || widget == searchHolder_) continue;
    rebuilt.add(widget);
  }
  strip_ = nullptr;
  body_ = nullptr;
}

void HalvorenPeoplePicker::showEmptyBody(RebuiltPart& rebuilt) {
  auto* empty = new CentredMessage(
      {.key = QStringLiteral("people-picker-empty"), .body = emptyText_, .bodyStyle = kEmptyStyle});
  auto* padded = new QWidget;
  auto* box = new QVBoxLayout(padded);
  box->setContentsMargins(kSide, kSide, kSide, kSide);
  box->addWidget(empty);
  body_ = padded;
  if (scroll_) scroll_->hide();
  if (fillHeight_) {
    layout_->addStretch();
    layout_->addWidget(body_);
    layout_->addStretch();
  } else {
    layout_->addWidget(body_);
  }
  rebuilt.place(body_);
}

void HalvorenPeoplePicker::showScrolledBody(QWidget* card, int scrollValue) {
  if (!scroll_) {
    scroll_ = new ScrollPageArea(this);
    scroll_->setObjectName(QStringLiteral("people-picker-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // Moving the list puts the keyboard away, as dragging a list does on touch screens.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { focusNode_.unfocus(); });
  }
  auto* padded = new QWidget;
  padded->setAutoFillBackground(false);
  auto* box = new QVBoxLayout(padded);
  box->setContentsMargins(kSide, 0, kSide, kSide);
  box->addWidget(card);
  box->addStretch();
  // A list that reads as the one shown keeps it (and the reader is not told its row again): the body is then
  // the area's page holder, which holds either.
  layout_->addWidget(scroll_, 1);
  scroll_->show();
  replaceScrollPage(scroll_, padded);
  body_ = scroll_->widget();
  const QSignalBlocker quiet(scroll_->verticalScrollBar());
  scroll_->verticalScrollBar()->setValue(scrollValue);
}

}  // namespace halvoren
