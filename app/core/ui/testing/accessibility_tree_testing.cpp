#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include "foundation/testing/painted_texts.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTextItem>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>

#include <algorithm>
#include <optional>
#include <utility>

namespace halvoren::testing {
namespace {

void collectAccessible(QAccessibleInterface* node, int depth, const QString& within,
                       QList<AccessibleNode>& out) {
  if (!node || !node->isValid() || depth > 64) return;
  const QAccessible::State state = node->state();
  if (state.invisible) return;
  auto* widget = qobject_cast<QWidget*>(node->object());
  if (widget && !widget->isVisible()) return;
  const QString key = widget ? widget->objectName() : QString();
  out.append({node->role(), node->text(QAccessible::Name), key, widget, depth, node->childCount(), state,
              widget ? QString() : within});
  // Qt's own parts (a scroll area's viewport) are named after Qt, not after what they show.
  const QString inner = widget && !key.isEmpty() && !key.startsWith(u"qt_") ? key : within;
  for (int i = 0; i < node->childCount(); ++i) collectAccessible(node->child(i), depth + 1, inner, out);
}

bool showsPointingHand(const QWidget* widget) {
  return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

struct Toggle {
  std::optional<bool> on;  // none where only the role tells it is a toggle
};

std::optional<Toggle> toggleOf(const AccessibleNode& node) {
  if (auto* toggle = qobject_cast<ToggleTarget*>(node.widget)) {
    if (toggle->tellsNoState()) return std::nullopt;  // says outright it only acts: a button
    return Toggle{toggle->isChecked()};
  }
  if (auto* button = qobject_cast<QAbstractButton*>(node.widget); button && button->isCheckable())
    return Toggle{button->isChecked()};
  if (node.role == QAccessible::CheckBox || node.role == QAccessible::RadioButton ||
      node.role == QAccessible::PageTab)
    return Toggle{};
  return std::nullopt;
}

// What is wrong with how a toggle reads its state, or nothing. A tab reads as selectable and selected when
// on (so a reader says "tab, selected"), every other toggle as checkable and checked when on.
QString toggleFault(const AccessibleNode& node) {
  const std::optional<Toggle> toggle = toggleOf(node);
  if (!toggle) return {};
  if (node.role == QAccessible::PageTab) {
    if (!node.state.selectable) return QStringLiteral("a tab not read as selectable");
    if (toggle->on && bool(node.state.selected) != *toggle->on)
      return *toggle->on ? QStringLiteral("on but not read as selected")
                         : QStringLiteral("off but read as selected");
    return {};
  }
  if (!node.state.checkable) return QStringLiteral("a toggle not read as checkable");
  // Qt's bridge hands a reader a button, checkable or not, as a push button, whose state it never says (Qt's
  // own checkable buttons read as check boxes).
  if (node.role == QAccessible::Button || node.role == QAccessible::PushButton)
    return QStringLiteral("a toggle read as a push button, which says no state");
  if (toggle->on && bool(node.state.checked) != *toggle->on)
    return *toggle->on ? QStringLiteral("on but not read as checked")
                       : QStringLiteral("off but read as checked");
  return {};
}

// A paint device that draws nothing and keeps what is painted on it as words: the texts but those of a picture
// of a name (an avatar's initials), and the words of the glyphs painted with what they tell (ShownTextSink).
class ShownWords final : public QPaintDevice {
 public:
  explicit ShownWords(QSize size) : size_(size.expandedTo(QSize(1, 1))) {}
  ~ShownWords() override = default;
  ShownWords(const ShownWords&) = delete;
  ShownWords& operator=(const ShownWords&) = delete;

  QPaintEngine* paintEngine() const override { return &engine_; }
  const QStringList& words() const { return engine_.words; }
  // The state marks painted without the words they tell, in paint order.
  const QList<char32_t>& unsaidMarks() const { return engine_.unsaidMarks; }
  // All of them as one text, as the lines of a label show it: the runs of one line joined as they stand,
  // with a space where a gap parts them.
  QString wholeText() const { return engine_.whole.simplified(); }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    return foundation::testing::blankDeviceMetric(metric, size_);
  }

 private:
  class Engine final : public QPaintEngine, public ShownTextSink {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    // A glyph run (an icon) carries no characters: only its said words count.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      const QString text = item.text();
      if (text.isEmpty() || pictures > 0) return;
      const QPointF start = state ? state->transform().map(at) : at;
      const bool sameLine = !whole.isEmpty() && qAbs(start.y() - lineY) < 1;
      if (!whole.isEmpty() && (!sameLine || start.x() - lineEnd > 1)) whole += u' ';
      whole += text;
      lineY = start.y();
      lineEnd = start.x() + item.width();
      words.append(text);
    }
    Type type() const override { return QPaintEngine::User; }
    void shownAsWords(const QString& shown) override {
      words.append(shown);
      whole += u' ' + shown + u' ';
    }
    void shownMarkUnsaid(char32_t codePoint) override { unsaidMarks.append(codePoint); }
    void pictureOfNameBegins() override { ++pictures; }
    void pictureOfNameEnds() override { --pictures; }

    QStringList words;
    QList<char32_t> unsaidMarks;
    // How deep the painting is in pictures of a name (PictureOfAName), whose texts are no words.
    int pictures = 0;
    QString whole;
    double lineY = 0;
    double lineEnd = 0;
  };

  mutable Engine engine_;
  QSize size_;
};

// A text as a reader's words are compared: case folded, each run of spaces and breaks one space, soft
// hyphens gone.
QString foldedWords(const QString& text) {
  QString out;
  bool space = false;
  for (const QChar c : text) {
    if (c == QChar::SoftHyphen || c.category() == QChar::Other_Format) continue;
    if (c.isSpace()) {
      space = !out.isEmpty();
      continue;
    }
    if (space) out += u' ';
    space = false;
    out += c;
  }
  return out.toCaseFolded();
}

// What of `shown` a reader must hear: the part before an ellipsis that cuts it, nothing for a separator or a
// mark without a letter or a digit.
QString wordsToSay(const QString& shown) {
  QString words = foldedWords(shown);
  while (words.endsWith(u'…') || words.endsWith(u'.')) words.chop(1);
  words = words.trimmed();
  for (const QChar c : words)
    if (c.isLetterOrNumber()) return words;
  return {};
}

// What one widget or row paints: each text as drawn (a line, a run of one script), and all of it.
struct Shown {
  QStringList texts;
  QString whole;
  QList<char32_t> unsaidMarks;
};

// The whole of the first of `shown` with a text that `said` does not hold, or nothing.
QString firstUnsaid(const QList<Shown>& shown, const QString& said) {
  const QString heard = foldedWords(said);
  for (const Shown& painted : shown) {
    for (const QString& text : painted.texts) {
      const QString words = wordsToSay(text);
      if (!words.isEmpty() && !heard.contains(words)) return painted.whole;
    }
  }
  return {};
}

// A reader says of a button, a check box, a tab or a link its name and description, nothing of what lies in
// it: what it shows (a row's value, a card's status chip) must be in them, as a sighted member reads it.
bool isReadByNameAlone(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
      return true;
    default:
      return false;
  }
}

// A widget inside a control that a reader reaches on its own: another button, a field, a list.
bool isStopOfItsOwn(QWidget* widget) {
  if (qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QAbstractButton*>(widget)) return true;
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
  const QAccessible::Role role = read ? read->role() : QAccessible::NoRole;
  if (role == QAccessible::StaticText || role == QAccessible::Graphic || role == QAccessible::Client ||
      role == QAccessible::NoRole || role == QAccessible::Border || role == QAccessible::Pane ||
      role == QAccessible::Grouping)
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
  return isControl(
      AccessibleNode{role, {}, {}, widget, 0, 0, read ? read->state() : QAccessible::State(), {}});
}

// The words `widget` shows, and those of the widgets in it that are no stop of their own, in paint order.
void collectShownWords(QWidget* widget, QList<Shown>& out) {
  ShownWords device(widget->size());
  widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
  if (!device.words().isEmpty() || !device.unsaidMarks().isEmpty())
    out.append({device.words(), device.wholeText(), device.unsaidMarks()});
  for (QObject* child : widget->children()) {
    auto* part = qobject_cast<QWidget*>(child);
    if (!part || part->isWindow() || !part->isVisible() || isStopOfItsOwn(part)) continue;
    collectShownWords(part, out);
  }
}

QString unsaidFault(const AccessibleNode& node) {
  if (!isReadByNameAlone(node.role) || qobject_cast<QAbstractScrollArea*>(node.widget)) return {};
  QList<Shown> shown;
  collectShownWords(node.widget, shown);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(node.widget);
  const QString said = node.name + u' ' + (read ? read->text(QAccessible::Description) : QString());
  for (const Shown& painted : std::as_const(shown)) {
    if (!painted.unsaidMarks.isEmpty())
      return QStringLiteral("paints a mark (U+%1) without the words it tells, which it shows")
          .arg(QString::number(quint32(painted.unsaidMarks.first()), 16).toUpper());
  }
  const QString unsaid = firstUnsaid(shown, said);
  if (unsaid.isEmpty()) return {};
  return QStringLiteral("does not say \"%1\", which it shows").arg(unsaid);
}

// "key/index (role) does not say "text", which it shows "name"" for each row of `list` in view that paints
// words its name leaves out.
QStringList unsaidRows(VirtualListView* list) {
  QStringList found;
  ListRowModel* model = list->model();
  if (!model) return found;
  const double width = list->viewport()->width();
  for (const QString& key : list->visibleKeys()) {
    const std::optional<int> index = model->indexOfKey(key);
    const std::optional<QRectF> box = list->rowRect(key);
    if (!index || !box) continue;
    ShownWords device(box->size().toSize());
    {
      QPainter painter(&device);
      model->paint(*index, painter, ListRowPaint{QRectF(QPointF(0, 0), box->size()), list, std::nullopt});
    }
    const QString said = model->accessibleText(*index, width, list);
    const QAccessible::Role role =
        model->isAccessibleHeading(*index) ? QAccessible::StaticText : QAccessible::ListItem;
    const QString row = QStringLiteral("%1/%2 (%3)")
                            .arg(list->objectName(), QString::number(*index), QString::number(int(role)));
    for (const char32_t mark : device.unsaidMarks()) {
      found.append(QStringLiteral("%1 paints a mark (U+%2) without the words it tells, which it shows \"%3\"")
                       .arg(row, QString::number(quint32(mark), 16).toUpper(), said));
    }
    // A row's texts are told apart by what each says: its glyphs' words, its title, its status.
    QList<Shown> shown;
    for (const QString& text : device.words()) shown.append({{text}, text.trimmed(), {}});
    const QString unsaid = firstUnsaid(shown, said);
    if (unsaid.isEmpty()) continue;
    found.append(QStringLiteral("%1 does not say \"%2\", which it shows \"%3\"").arg(row, unsaid, said));
  }
  return found;
}

QString controlFault(const AccessibleNode& node) {
  if (node.role == QAccessible::Client || node.role == QAccessible::NoRole)
    return QStringLiteral("read as a nameless panel");
  // Qt reads a plain QFrame as a border: a reader stops on it and cannot tell what it is.
  if (node.role == QAccessible::Border) return QStringLiteral("read as a frame");
  // Qt keeps the interface it made for a widget: one made while the widget had no parent yet (a screen that
  // sets its name in its constructor, before the router places it) still reads it as a window.
  if (node.role == QAccessible::Window && node.widget && !node.widget->isWindow())
    return QStringLiteral("read as a window");
  if (node.name.trimmed().isEmpty()) return QStringLiteral("without a name");
  // An icon glyph (the icon faces lie in Unicode's private use areas) is no word: a reader says nothing or a
  // stray mark for it, and a name that starts with one is heard as ", Report.pdf".
  const QList<uint> read = node.name.toUcs4();
  const auto glyph = std::find_if(read.cbegin(), read.cend(), [](uint c) {
    return QChar::category(char32_t(c)) == QChar::Other_PrivateUse;
  });
  if (glyph != read.cend())
    return QStringLiteral("named with an icon glyph (U+%1)")
        .arg(QString::number(*glyph, 16).toUpper().rightJustified(4, QLatin1Char('0')));
  return toggleFault(node);
}

// A painted row of a list, or a mark of one that can be pressed, is read by its name alone.
bool isPaintedControl(const AccessibleNode& node) {
  return !node.widget && (node.role == QAccessible::ListItem || node.role == QAccessible::StaticText ||
                          node.role == QAccessible::Button);
}

QString describeFault(const AccessibleNode& node) {
  if (!isControl(node)) return {};
  const QString fault = controlFault(node);
  if (fault.isEmpty()) return {};
  return QStringLiteral("%1 (%2, %3) %4 \"%5\"")
      .arg(node.key, QString::number(int(node.role)),
           QString::fromLatin1(node.widget->metaObject()->className()), fault, node.name);
}

// A control that is disabled only because a tap target around it taps nothing: Qt disables a disabled
// widget's children, so the control ignores clicks and keys and a reader hears it unavailable.
QString heldDisabledFault(const AccessibleNode& node) {
  QWidget* widget = node.widget;
  if (!widget || widget->isEnabled() || widget->testAttribute(Qt::WA_ForceDisabled) || !isControl(node))
    return {};
  // What a member acts on, not a label of a row that taps nothing.
  const bool acts = qobject_cast<QAbstractButton*>(widget) || qobject_cast<TapTarget*>(widget) ||
                    (widget->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus)) ||
                    widget->cursor().shape() == Qt::PointingHandCursor;
  if (!acts) return {};
  QWidget* holder = widget->parentWidget();
  while (holder && !holder->testAttribute(Qt::WA_ForceDisabled)) holder = holder->parentWidget();
  auto* target = qobject_cast<TapTarget*>(holder);
  if (!target || target->hasOnTap()) return {};
  return QStringLiteral("%1 (%2, %3) disabled with %4, a tap target that taps nothing \"%5\"")
      .arg(node.key, QString::number(int(node.role)), QString::fromLatin1(widget->metaObject()->className()),
           target->objectName(), node.name);
}

// A dialog, sheet or alert that a reader would enter without hearing what it is.
QString namelessLayerFault(const AccessibleNode& node) {
  if (node.role != QAccessible::Dialog && node.role != QAccessible::AlertMessage) return {};
  if (!node.name.trimmed().isEmpty()) return {};
  return QStringLiteral("%1 (%2, %3) a dialog without a name \"\"")
      .arg(node.key, QString::number(int(node.role)),
           node.widget ? QString::fromLatin1(node.widget->metaObject()->className()) : QString());
}

// A text a reader says short of its end: it joins the runs of attributes the text tells into the line.
QString shortTextFault(const AccessibleNode& node) {
  QAccessibleInterface* read = node.widget ? QAccessible::queryAccessibleInterface(node.widget) : nullptr;
  QAccessibleTextInterface* text = read ? read->textInterface() : nullptr;
  if (!text) return {};
  const QString whole = text->text(0, text->characterCount());
  const QString said = lineAsAReaderJoinsIt(text);
  if (said == whole) return {};
  return QStringLiteral("%1 (%2, %3) a text said short, \"%4\" of \"%5\"")
      .arg(node.key, QString::number(int(node.role)),
           QString::fromLatin1(node.widget->metaObject()->className()), said, whole);
}

}  // namespace

QString lineAsAReaderJoinsIt(QAccessibleTextInterface* text) {
  const int count = text->characterCount();
  int joinedEnd = 0;
  for (int offset = 0; offset < count;) {
    int start = 0;
    int end = 0;
    text->attributes(offset, &start, &end);
    joinedEnd = end;
    offset = std::max(end, offset + 1);
  }
  return text->text(0, std::clamp(joinedEnd, 0, count));
}

QList<AccessibleNode> accessibleTree(QWidget* root) {
  QList<AccessibleNode> out;
  collectAccessible(QAccessible::queryAccessibleInterface(root), 0, QString(), out);
  return out;
}

bool isControl(const AccessibleNode& node) {
  QWidget* widget = node.widget;
  if (!widget) return false;
  if (dynamic_cast<AccessibleControl*>(widget) || qobject_cast<QAbstractButton*>(widget)) return true;
  if (!widget->isEnabled()) return false;
  return (widget->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus)) || showsPointingHand(widget);
}

QStringList badlyReadControls(QWidget* root) {
  QStringList bad;
  QHash<QString, int> paintedSeen;
  const QList<AccessibleNode> tree = accessibleTree(root);
  for (qsizetype i = 0; i < tree.size(); ++i) {
    const AccessibleNode& node = tree[i];
    // A reader says the level of a list inside a list before each of its rows ("nesting level 1"): rows lie
    // in their named list, never in a nameless one within it.
    bool holdsRows = false;
    if (node.role == QAccessible::List && node.name.trimmed().isEmpty()) {
      for (qsizetype j = i + 1; j < tree.size() && tree[j].depth > node.depth && !holdsRows; ++j)
        holdsRows = tree[j].depth == node.depth + 1 && tree[j].role == QAccessible::ListItem;
    }
    if (holdsRows) {
      bad.append(
          QStringLiteral("%1 (%2, %3) a list without a name around its rows \"\"")
              .arg(node.key, QString::number(int(node.role)),
                   node.widget ? QString::fromLatin1(node.widget->metaObject()->className()) : QString()));
    }
    if (isPaintedControl(node)) {
      const int index = paintedSeen[node.within]++;
      if (node.name.trimmed().isEmpty()) {
        bad.append(QStringLiteral("%1/%2 (%3) a row or mark without a name")
                       .arg(node.within, QString::number(index), QString::number(int(node.role))));
      }
      continue;
    }
    if (const QString fault = describeFault(node); !fault.isEmpty()) {
      bad.append(fault);
    } else if (const QString held = heldDisabledFault(node); !held.isEmpty()) {
      bad.append(held);
    } else if (const QString layer = namelessLayerFault(node); !layer.isEmpty()) {
      bad.append(layer);
    } else if (const QString short_ = shortTextFault(node); !short_.isEmpty()) {
      bad.append(short_);
    }
  }
  return bad;
}

QStringList unsaidShownWords(QWidget* root) {
  QStringList found;
  for (const AccessibleNode& node : accessibleTree(root)) {
    if (auto* list = qobject_cast<VirtualListView*>(node.widget)) found << unsaidRows(list);
    if (!isControl(node) || node.name.trimmed().isEmpty()) continue;
    if (const QString fault = unsaidFault(node); !fault.isEmpty()) {
      found.append(QStringLiteral("%1 (%2, %3) %4 \"%5\"")
                       .arg(node.key, QString::number(int(node.role)),
                            QString::fromLatin1(node.widget->metaObject()->className()), fault, node.name));
    }
  }
  return found;
}

QString badlyReadControl(QWidget* widget) {
  QAccessibleInterface* node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  if (!node) return QStringLiteral("no control");
  const AccessibleNode read{node->role(),
                            node->text(QAccessible::Name),
                            widget->objectName(),
                            widget,
                            0,
                            node->childCount(),
                            node->state(),
                            {}};
  if (!isControl(read))
    return QStringLiteral("%1 (%2) no control")
        .arg(read.key, QString::fromLatin1(widget->metaObject()->className()));
  return describeFault(read);
}

namespace {

bool isBlockOfText(const QString& text) {
  constexpr qsizetype kTitleWords = 10;
  return text.contains(u'\n') || text.split(u' ', Qt::SkipEmptyParts).size() > kTitleWords;
}

// What a full reader does not look into for a pane's texts: the containers whose parts it reads as it walks
// them. Of the roles it passes by (a combo box, a list box, a menu, a menu bar, a scroll pane, a split pane, a
// table, a tree, a tree table), these are the ones Qt's bridge gives a widget; Qt's list is a plain list to
// it and its scroll area a filler, both of which it looks into. It looks into everything else, a button
// included: a text in a control is left out only by its relation to it (a kit label labels the control or the
// pane it lies in).
bool saysItsOwnTexts(QAccessible::Role role) {
  switch (role) {
    case QAccessible::ComboBox:
    case QAccessible::MenuBar:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Splitter:
      return true;
    default:
      return false;
  }
}

// Whether the bridge tells a reader the node shows: neither invisible nor off screen. A reader walks past a
// node that does not show, and all inside it.
bool shows(QAccessibleInterface* node) {
  const QAccessible::State state = node->state();
  if (state.invisible || state.offscreen) return false;
  auto* widget = qobject_cast<QWidget*>(node->object());
  return !widget || widget->isVisible();
}

// The texts a full reader says of a pane as the keyboard enters it, after its name, whatever its
// description: every label (a static text) inside it that shows, that has no relation at all (labelling,
// labelled by, controlling), whose words, split at any white space, number three or more, that is neither
// the pane's name nor its parent's, nor a part of the pane's name; each text once, in tree order.
void collectPaneTexts(QAccessibleInterface* node, const QString& paneName, const QString& parentName,
                      int depth, QStringList& out) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  for (int i = 0; i < node->childCount() && depth < 64; ++i) {
    QAccessibleInterface* child = node->child(i);
    if (!child || !child->isValid() || !shows(child) || saysItsOwnTexts(child->role())) continue;
    const QString name = child->text(QAccessible::Name).trimmed();
    if (child->role() == QAccessible::StaticText && child->relations().isEmpty() &&
        name.split(space, Qt::SkipEmptyParts).size() >= 3 && name != paneName && name != parentName &&
        !paneName.contains(name) && !out.contains(name))
      out.append(name);
    collectPaneTexts(child, paneName, name, depth + 1, out);
  }
}

// Whether a full reader says a pane at all as the keyboard enters it, rather than passing it by as mere
// layout: it passes by a pane with no name of its own (nor a label that names it), one whose only part bears
// its name, one that holds a list's or a menu's items, and one named as the application.
bool saidOnEntry(QAccessibleInterface* pane) {
  const QString name = pane->text(QAccessible::Name).trimmed();
  if (name.isEmpty() && pane->relations(QAccessible::Label).isEmpty()) return false;
  const int children = pane->childCount();
  QAccessibleInterface* first = children > 0 ? pane->child(0) : nullptr;
  if (first) {
    const QAccessible::Role role = first->role();
    // Of the items it looks for first (a list's, a menu, a menu's, a tree's), Qt's bridge gives a widget a
    // list's item and a menu's; a tree's item it tells as a table cell.
    if (role == QAccessible::ListItem || role == QAccessible::MenuItem) return false;
    if (children == 1 && !name.isEmpty() && first->text(QAccessible::Name).trimmed() == name) return false;
  }
  return name.isEmpty() || name != QGuiApplication::applicationDisplayName();
}

bool isContainer(QAccessible::Role role) {
  return role == QAccessible::Pane || role == QAccessible::Grouping || role == QAccessible::Client ||
         role == QAccessible::Dialog || role == QAccessible::AlertMessage;
}

}  // namespace

QStringList talkativePanes(QWidget* root) {
  QStringList found;
  // The dialogs around the node being read: their depth and name.
  QList<std::pair<int, QString>> dialogs;
  for (const AccessibleNode& node : accessibleTree(root)) {
    while (!dialogs.isEmpty() && dialogs.last().first >= node.depth) dialogs.removeLast();
    if (!node.widget || !isContainer(node.role)) continue;
    const QString line = QStringLiteral("%1 (%2, %3) %4 \"%5\"")
                             .arg(node.key, QString::number(int(node.role)),
                                  QString::fromLatin1(node.widget->metaObject()->className()));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(node.widget);
    const QString description = read ? read->text(QAccessible::Description) : QString();
    if (node.role == QAccessible::Pane && !qobject_cast<QAbstractScrollArea*>(node.widget) &&
        (node.widget->focusPolicy() & Qt::TabFocus))
      found.append(line.arg(QStringLiteral("a screen's pane that is a Tab stop"), node.name));
    // A dialog's message is its description; an alert's body too.
    const bool dialog = node.role == QAccessible::Dialog || node.role == QAccessible::AlertMessage;
    if (!dialog && isBlockOfText(node.name))
      found.append(line.arg(QStringLiteral("a pane named by a block of text"), node.name));
    if (!dialog && isBlockOfText(description))
      found.append(line.arg(QStringLiteral("a pane described by a block of text"), node.name));
    // A full reader says a panel by its name and those texts, one text as much as a page of them; its
    // description it never says. A filler (Qt's Client) it passes by as layout, whatever its name.
    const bool said =
        (node.role == QAccessible::Pane || node.role == QAccessible::Grouping) && read && saidOnEntry(read);
    if (said) {
      QStringList texts;
      collectPaneTexts(read, node.name.trimmed(), node.name.trimmed(), 0, texts);
      if (!texts.isEmpty())
        found.append(line.arg(QStringLiteral("a pane said with texts inside it that label nothing (\"%1\")")
                                  .arg(texts.join(QStringLiteral("\" \"")).left(200)),
                              node.name));
    }
    if (said && !dialogs.isEmpty() && !node.name.trimmed().isEmpty() && node.name == dialogs.last().second)
      found.append(line.arg(QStringLiteral("a part of a dialog named as the dialog"), node.name));
    if (dialog) dialogs.append({node.depth, node.name});
  }
  return found;
}

}  // namespace halvoren::testing
