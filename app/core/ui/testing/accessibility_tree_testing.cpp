#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "app/core/ui/common/toggle_target.h"

#include <QtCore/QHash>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>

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
  if (toggle->on && bool(node.state.checked) != *toggle->on)
    return *toggle->on ? QStringLiteral("on but not read as checked")
                       : QStringLiteral("off but read as checked");
  return {};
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

// A dialog, sheet or alert that a reader would enter without hearing what it is.
QString namelessLayerFault(const AccessibleNode& node) {
  if (node.role != QAccessible::Dialog && node.role != QAccessible::AlertMessage) return {};
  if (!node.name.trimmed().isEmpty()) return {};
  return QStringLiteral("%1 (%2, %3) a dialog without a name \"\"")
      .arg(node.key, QString::number(int(node.role)),
           node.widget ? QString::fromLatin1(node.widget->metaObject()->className()) : QString());
}

}  // namespace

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
  for (const AccessibleNode& node : accessibleTree(root)) {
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
    } else if (const QString layer = namelessLayerFault(node); !layer.isEmpty()) {
      bad.append(layer);
    }
  }
  return bad;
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
    if (!dialogs.isEmpty() && !node.name.trimmed().isEmpty() && node.name == dialogs.last().second)
      found.append(line.arg(QStringLiteral("a part of a dialog named as the dialog"), node.name));
    if (dialog) dialogs.append({node.depth, node.name});
  }
  return found;
}

}  // namespace halvoren::testing
