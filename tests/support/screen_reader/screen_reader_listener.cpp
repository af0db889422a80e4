#include "tests/support/screen_reader/screen_reader_listener.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusVariant>

#include <algorithm>
#include <utility>

namespace {

const QString kStatusService = QStringLiteral("org.a11y.Bus");
const QString kStatusPath = QStringLiteral("/org/a11y/bus");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");
// The AT-SPI roles (AtspiRole) a reader announces as the context of what takes the focus.
constexpr uint kRoleAlert = 2;
constexpr uint kRoleDialog = 16;
constexpr uint kRoleNotification = 101;
constexpr uint kRolePanel = 39;
// Labels (LABEL, STATIC): the texts a full reader gathers from inside a panel it says.
constexpr uint kRoleLabel = 29;
constexpr uint kRoleStatic = 116;
// ATSPI_STATE_SHOWING, in the first word of a state set.
constexpr uint kStateShowingBit = 1u << 25;
// The words a text needs before a reader takes it for one of the panel's own (of a panel or a dialog; of
// anything else one is enough), counted between runs of white space.
constexpr int kPanelTextMinimumWords = 3;
// The roles of the first part of a panel a reader passes by as mere layout: a list's item, a menu, a menu's
// item, a tree's item.
constexpr uint kRoleListItem = 32;
constexpr uint kRoleMenu = 33;
constexpr uint kRoleMenuItem = 35;
constexpr uint kRoleTreeItem = 91;
// The runs of attributes read of a text before it is taken whole.
constexpr int kMostAttributeRuns = 200;
// ATSPI_STATE_ACTIVE, in the first word of a state set: what Qt's bridge sets for a live region.
constexpr uint kStateActiveBit = 1u << 1;
// An answer from a client that is busy (a sanitized build under load) may take a while.
constexpr int kAnswerMs = 5000;

QString oneLine(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // A name received from others is set apart as a run of its own by two marks that draw nothing and that a
  // reader's speech skips, as this listener does.
  text.remove(QChar(0x2068));
  text.remove(QChar(0x2069));
  // Nor does it say a zero-width space (a text that is there to say nothing).
  text.remove(QChar(0x200B));
  return text;
}

// An object reference, "(so)", as a variant carries it.
std::optional<std::pair<QString, QString>> objectReference(const QVariant& value) {
  if (!value.canConvert<QDBusArgument>()) return std::nullopt;
  const QDBusArgument argument = value.value<QDBusArgument>();
  if (argument.currentSignature() != QLatin1String("(so)")) return std::nullopt;
  QString service;
  QDBusObjectPath path;
  argument.beginStructure();
  argument >> service >> path;
  argument.endStructure();
  return std::pair{service, path.path()};
}

}  // namespace

ScreenReaderListener::ScreenReaderListener(Options options) : options_(std::move(options)) {}

bool ScreenReaderListener::start(QString* error) {
  QDBusConnection session = QDBusConnection::sessionBus();
  // What a reader does as it starts; the bus launcher starts on this call.
  QDBusMessage enable =
      QDBusMessage::createMethodCall(kStatusService, kStatusPath, kProperties, QStringLiteral("Set"));
  enable << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
         << QVariant::fromValue(QDBusVariant(true));
  if (const QDBusMessage reply = session.call(enable, QDBus::Block, kAnswerMs);
      reply.type() == QDBusMessage::ErrorMessage) {
    *error = QStringLiteral("screen reading was not turned on: ") + reply.errorMessage();
    return false;
  }
  const QDBusReply<QString> address =
      session.call(QDBusMessage::createMethodCall(kStatusService, kStatusPath, kStatusService,
                                                  QStringLiteral("GetAddress")),
                   QDBus::Block, kAnswerMs);
  if (!address.isValid() || address.value().isEmpty()) {
    *error = QStringLiteral("no accessibility bus: ") + address.error().message();
    return false;
  }
  bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("accessibility"));
  if (!bus_->isConnected()) {
    *error = QStringLiteral("the accessibility bus refused the connection: ") + bus_->lastError().message();
    return false;
  }
  if (!bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QString(), this,
                     SLOT(onObjectEvent(QDBusMessage))) ||
      !bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Window"), QString(), this,
                     SLOT(onWindowEvent(QDBusMessage))) ||
      !bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"), QString(), this,
                     SLOT(onFocusEvent(QDBusMessage)))) {
    *error =
        QStringLiteral("the accessibility bus refused to pass on events: ") + bus_->lastError().message();
    return false;
  }
  // Applications send only the events some listener registered for; no application named: from all of them.
  // Counting what was sent, all of them, as a full reader hears (Qt's bridge then sends every kind it has).
  QStringList events;
  if (!options_.sentFile.isEmpty())
    events << QStringLiteral("object:") << QStringLiteral("window:") << QStringLiteral("focus:");
  for (const char* event :
       {"object:state-changed:focused", "object:active-descendant-changed", "window:activate",
        "object:property-change:accessible-value", "object:text-changed", "object:text-caret-moved",
        "object:text-selection-changed", "object:state-changed:showing",
        "object:property-change:accessible-name", "object:state-changed:checked", "object:children-changed"})
    events << QString::fromLatin1(event);
  for (const QString& event : std::as_const(events)) {
    QDBusMessage registration =
        QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry, QStringLiteral("RegisterEvent"));
    registration << event << QStringList() << QString();
    if (const QDBusMessage reply = bus_->call(registration, QDBus::Block, kAnswerMs);
        reply.type() == QDBusMessage::ErrorMessage) {
      *error = QStringLiteral("the registry refused ") + event + QStringLiteral(": ") + reply.errorMessage();
      return false;
    }
  }
  // The sent file first: the heard file tells a waiting starter that all is ready.
  if (!options_.sentFile.isEmpty()) {
    sentFile_.setFileName(options_.sentFile);
    if (!sentFile_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
      *error = QStringLiteral("cannot write ") + options_.sentFile;
      return false;
    }
  }
  file_.setFileName(options_.heardFile);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    *error = QStringLiteral("cannot write ") + options_.heardFile;
    return false;
  }
  return true;
}

void ScreenReaderListener::onObjectEvent(const QDBusMessage& message) { arrived(message); }
void ScreenReaderListener::onWindowEvent(const QDBusMessage& message) { arrived(message); }
void ScreenReaderListener::onFocusEvent(const QDBusMessage& message) { arrived(message); }

void ScreenReaderListener::arrived(const QDBusMessage& message) {
  if (sentFile_.isOpen()) {
    QStringList fields{message.member()};
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() >= 2) fields << arguments[0].toString() << QString::number(arguments[1].toInt());
    fields << message.path();
    sentFile_.write((fields.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8());
    sentFile_.flush();
  }
  if (options_.queueLimit <= 0) {
    if (message.interface() == QLatin1String("org.a11y.atspi.Event.Object"))
      objectEvent(message);
    else if (message.interface() == QLatin1String("org.a11y.atspi.Event.Window"))
      windowEvent(message);
    return;
  }
  queue_.append(message);
  if (reading_) return;
  reading_ = true;
  // Queued behind the events already delivered, so that those arrived meanwhile are in the queue first.
  QMetaObject::invokeMethod(this, &ScreenReaderListener::readNextQueued, Qt::QueuedConnection);
}

bool ScreenReaderListener::isFocus(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  return message.member() == QLatin1String("StateChanged") && arguments.size() >= 2 &&
         arguments[0].toString() == QLatin1String("focused") && arguments[1].toInt() == 1;
}

void ScreenReaderListener::readNextQueued() {
  if (queue_.size() > options_.queueLimit) {
    const qsizetype before = queue_.size();
    queue_.removeIf([](const QDBusMessage& m) { return !isFocus(m); });
    if (sentFile_.isOpen()) {
      sentFile_.write(QStringLiteral("# dropped %1\n").arg(before - queue_.size()).toUtf8());
      sentFile_.flush();
    }
  }
  if (queue_.isEmpty()) {
    reading_ = false;
    return;
  }
  const QDBusMessage message = queue_.takeFirst();
  // What a full reader asks of nearly every event before it decides what to say of it.
  bus_->call(QDBusMessage::createMethodCall(message.service(), message.path(), kAccessible,
                                            QStringLiteral("GetRole")),
             QDBus::Block, kAnswerMs);
  if (message.interface() == QLatin1String("org.a11y.atspi.Event.Object"))
    objectEvent(message);
  else if (message.interface() == QLatin1String("org.a11y.atspi.Event.Window"))
    windowEvent(message);
  QMetaObject::invokeMethod(this, &ScreenReaderListener::readNextQueued, Qt::QueuedConnection);
}

void ScreenReaderListener::objectEvent(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() < 2) return;
  const QString member = message.member();
  if (member == QLatin1String("StateChanged")) {
    if (arguments[0].toString() == QLatin1String("focused") && arguments[1].toInt() == 1) {
      // A full reader speaks a focus only when it moves: one on the control it already has (Submit given
      // the keyboard back after a refusal) says nothing.
      const QString where = message.service() + QLatin1Char(' ') + message.path();
      if (where == lastFocus_) return;
      lastFocus_ = where;
      record(QStringLiteral("focus"), message);
    } else if (arguments[0].toString() == QLatin1String("checked") ||
               arguments[0].toString() == QLatin1String("selected")) {
      // What a reader says as a switch flips or a tab is chosen under the keyboard.
      const QString state = arguments[0].toString();
      record(arguments[1].toInt() == 1 ? state : QStringLiteral("un") + state, message);
    } else if (arguments[0].toString() == QLatin1String("showing") && arguments[1].toInt() == 1) {
      // Every widget that shows says so; a reader speaks only the alerts and notifications among them (by
      // their AT-SPI role: bridges name them differently, Qt's an alert "alert message").
      const QDBusReply<uint> role =
          bus_->call(QDBusMessage::createMethodCall(message.service(), message.path(), kAccessible,
                                                    QStringLiteral("GetRole")),
                     QDBus::Block, kAnswerMs);
      if (role.isValid() && (role.value() == kRoleAlert || role.value() == kRoleNotification))
        record(QStringLiteral("showing"), message);
    }
  } else if (member == QLatin1String("PropertyChange") &&
             arguments[0].toString() == QLatin1String("accessible-name")) {
    // A live region's new text, which a reader announces wherever the keyboard is.
    if (isLive(message.service(), message.path()) && !node(message.service(), message.path()).name.isEmpty())
      record(QStringLiteral("announcement"), message);
  } else if (member == QLatin1String("ActiveDescendantChanged")) {
    lastFocus_.clear();
    record(QStringLiteral("active-descendant"), message);
  } else if (member == QLatin1String("PropertyChange") &&
             arguments[0].toString() == QLatin1String("accessible-value")) {
    // A reader speaks the new value of a spin box (a wheel) as it turns, read as its text; a change of the
    // text alone it speaks only in a field being typed in, which is not that.
    const Node source = node(message.service(), message.path());
    if (source.role == QLatin1String("spin box")) record(QStringLiteral("value"), message);
  } else if (member == QLatin1String("ChildrenChanged")) {
    // A list's rows that come or go: how a reader knows a list grew (a message arrived) without walking it.
    // The detail may carry a suffix ("add/system").
    const QString change = arguments[0].toString();
    if (change.startsWith(QLatin1String("add")))
      recordChild(QStringLiteral("child-added"), message);
    else if (change.startsWith(QLatin1String("remove")))
      recordChild(QStringLiteral("child-removed"), message);
  } else if (member == QLatin1String("TextCaretMoved") || member == QLatin1String("TextSelectionChanged")) {
    // What a reader says of a field's caret or selection ("Text unselected."): heard before the field's focus,
    // it makes the reader take that focus silently.
    record(QStringLiteral("caret"), message, false);
  }
}

void ScreenReaderListener::windowEvent(const QDBusMessage& message) {
  if (message.member() != QLatin1String("Activate")) return;
  // A window that comes to the front has the reader say its focus again.
  lastFocus_.clear();
  record(QStringLiteral("window"), message);
}

ScreenReaderListener::Node ScreenReaderListener::node(const QString& service, const QString& path) const {
  const auto property = [&](const char* name) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, kProperties, QStringLiteral("Get"));
    get << kAccessible << QString::fromLatin1(name);
    const QDBusReply<QDBusVariant> reply = bus_->call(get, QDBus::Block, kAnswerMs);
    return reply.isValid() ? reply.value().variant().toString() : QString();
  };
  const QDBusReply<QString> role =
      bus_->call(QDBusMessage::createMethodCall(service, path, kAccessible, QStringLiteral("GetRoleName")),
                 QDBus::Block, kAnswerMs);
  return {role.isValid() ? role.value() : QStringLiteral("?"), property("Name"), property("Description"),
          valueOf(service, path)};
}

QString ScreenReaderListener::valueOf(const QString& service, const QString& path) const {
  const QDBusReply<QStringList> interfaces =
      bus_->call(QDBusMessage::createMethodCall(service, path, kAccessible, QStringLiteral("GetInterfaces")),
                 QDBus::Block, kAnswerMs);
  if (!interfaces.isValid()) return {};
  if (interfaces.value().contains(kText)) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, kText, QStringLiteral("GetText"));
    get << 0 << -1;
    const QDBusReply<QString> text = bus_->call(get, QDBus::Block, kAnswerMs);
    if (text.isValid() && !text.value().isEmpty()) return spokenLine(service, path, text.value());
  }
  if (interfaces.value().contains(kValue)) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, kProperties, QStringLiteral("Get"));
    get << kValue << QStringLiteral("CurrentValue");
    const QDBusReply<QDBusVariant> value = bus_->call(get, QDBus::Block, kAnswerMs);
    if (value.isValid()) return QString::number(value.value().variant().toDouble(), 'f', 1);
  }
  return {};
}

QString ScreenReaderListener::spokenLine(const QString& service, const QString& path,
                                         const QString& text) const {
  // A full reader (Orca) speaks a field's text as the runs of attributes it joins from the start, each run
  // from where it starts to where the field says it ends: what lies past the last run's end goes unsaid.
  int end = 0;
  for (int offset = 0, runs = 0; offset < text.size(); ++runs) {
    // A text of many runs (a long formatted one) is read whole; a field has a few.
    if (runs == kMostAttributeRuns) return text;
    QDBusMessage ask =
        QDBusMessage::createMethodCall(service, path, kText, QStringLiteral("GetAttributeRun"));
    ask << offset << false;
    const QDBusMessage run = bus_->call(ask, QDBus::Block, kAnswerMs);
    if (run.type() != QDBusMessage::ReplyMessage || run.arguments().size() < 3) return text;
    end = run.arguments().at(2).toInt();
    offset = std::max(end, offset + 1);
  }
  return text.left(end);
}

bool ScreenReaderListener::isLive(const QString& service, const QString& path) const {
  const QDBusReply<QList<uint>> states =
      bus_->call(QDBusMessage::createMethodCall(service, path, kAccessible, QStringLiteral("GetState")),
                 QDBus::Block, kAnswerMs);
  return states.isValid() && !states.value().isEmpty() && (states.value().first() & kStateActiveBit) != 0;
}

namespace {

// What a full reader does not look into for a panel's texts: the containers whose parts it reads as it
// walks them (a combo box's, a menu's, a table's). It looks into everything else, a button included: a text
// inside a control is left out only by its relation to it.
bool keepsItsTexts(uint role) {
  switch (role) {
    case 11:  // combo box
    case 33:  // menu
    case 34:  // menu bar
    case 49:  // scroll pane
    case 53:  // split pane
    case 55:  // table
    case 65:  // tree
    case 66:  // tree table
    case 98:  // list box
      return true;
    default:
      return false;
  }
}

}  // namespace

QStringList ScreenReaderListener::childPaths(const QString& service, const QString& path) const {
  const QDBusMessage children =
      bus_->call(QDBusMessage::createMethodCall(service, path, kAccessible, QStringLiteral("GetChildren")),
                 QDBus::Block, kAnswerMs);
  QStringList paths;
  if (children.type() != QDBusMessage::ReplyMessage || children.arguments().isEmpty()) return paths;
  const QDBusArgument list = children.arguments().first().value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    QString childService;
    QDBusObjectPath childPath;
    list.beginStructure();
    list >> childService >> childPath;
    list.endStructure();
    if (childService == service) paths.append(childPath.path());
  }
  list.endArray();
  return paths;
}

QString ScreenReaderListener::panelTexts(const QString& service, const QString& path,
                                         const QString& panelName) const {
  const auto call = [&](const QString& at, const char* method) {
    return bus_->call(QDBusMessage::createMethodCall(service, at, kAccessible, QString::fromLatin1(method)),
                      QDBus::Block, kAnswerMs);
  };
  const auto nameOf = [&](const QString& at) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, at, kProperties, QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> reply = bus_->call(get, QDBus::Block, kAnswerMs);
    return reply.isValid() ? reply.value().variant().toString() : QString();
  };
  QStringList texts;
  // Depth first, in the order of the tree, as far as a bounded walk goes; each with its parent's name.
  QList<std::pair<QString, QString>> pending{{path, panelName}};
  for (int visited = 0; !pending.isEmpty() && visited < 4000; ++visited) {
    const auto [at, parentName] = pending.takeFirst();
    if (at != path) {
      const QDBusReply<uint> role = call(at, "GetRole");
      const QDBusReply<QList<uint>> states = call(at, "GetState");
      const bool showing =
          states.isValid() && !states.value().isEmpty() && (states.value().first() & kStateShowingBit);
      if (!role.isValid() || !showing || keepsItsTexts(role.value())) continue;
      if (role.value() == kRoleLabel || role.value() == kRoleStatic) {
        // A text with any relation (it labels something, or something labels it) is that thing's, not the
        // panel's.
        bool related = false;
        const QDBusMessage relations = call(at, "GetRelationSet");
        if (relations.type() == QDBusMessage::ReplyMessage && !relations.arguments().isEmpty()) {
          const QDBusArgument set = relations.arguments().first().value<QDBusArgument>();
          set.beginArray();
          related = !set.atEnd();
          set.endArray();
        }
        static const QRegularExpression space(QStringLiteral("\\s+"));
        const QString text = nameOf(at).trimmed();
        // Each text is said once, however many labels show it.
        if (!related && text.split(space, Qt::SkipEmptyParts).size() >= kPanelTextMinimumWords &&
            text != panelName && text != parentName && !panelName.contains(text) && !texts.contains(text))
          texts.append(text);
      }
    }
    QList<std::pair<QString, QString>> found;
    const QString name = at == path ? panelName : nameOf(at);
    for (const QString& child : childPaths(service, at)) found.append({child, name});
    pending = found + pending;
  }
  return texts.join(QLatin1Char(' '));
}

QStringList ScreenReaderListener::panelsAbove(const QString& service, const QString& path) const {
  QStringList panels;
  QString at = path;
  for (int depth = 0; depth < 64; ++depth) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, at, kProperties, QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Parent");
    const QDBusReply<QDBusVariant> reply = bus_->call(get, QDBus::Block, kAnswerMs);
    if (!reply.isValid()) break;
    const auto parent = objectReference(reply.value().variant());
    if (!parent || parent->first != service || parent->second == at ||
        parent->second == QLatin1String("/org/a11y/atspi/null"))
      break;
    at = parent->second;
    const QDBusReply<uint> role =
        bus_->call(QDBusMessage::createMethodCall(service, at, kAccessible, QStringLiteral("GetRole")),
                   QDBus::Block, kAnswerMs);
    if (role.isValid() && role.value() == kRolePanel) panels.prepend(at);
  }
  return panels;
}

bool ScreenReaderListener::isLayoutOnly(const QString& service, const QString& panel,
                                        const QString& name) const {
  // A nameless panel is only the layout of what it holds, as is one named as the application.
  if (name.trimmed().isEmpty()) return true;
  QDBusMessage get = QDBusMessage::createMethodCall(
      service, QStringLiteral("/org/a11y/atspi/accessible/root"), kProperties, QStringLiteral("Get"));
  get << kAccessible << QStringLiteral("Name");
  const QDBusReply<QDBusVariant> application = bus_->call(get, QDBus::Block, kAnswerMs);
  if (application.isValid() && application.value().variant().toString() == name) return true;
  // So is one that holds a list's, a menu's or a tree's items, or whose only part bears its name.
  const QStringList paths = childPaths(service, panel);
  if (paths.isEmpty()) return false;
  const QDBusReply<uint> first = bus_->call(
      QDBusMessage::createMethodCall(service, paths.first(), kAccessible, QStringLiteral("GetRole")),
      QDBus::Block, kAnswerMs);
  if (first.isValid() && (first.value() == kRoleListItem || first.value() == kRoleMenu ||
                          first.value() == kRoleMenuItem || first.value() == kRoleTreeItem))
    return true;
  return paths.size() == 1 && node(service, paths.first()).name == name;
}

QString ScreenReaderListener::enteredPanels(const QString& service, const QString& path) {
  const QStringList panels = panelsAbove(service, path);
  QStringList said;
  for (const QString& panel : panels) {
    if (enteredBefore_.contains(panel)) continue;
    const Node entered = node(service, panel);
    if (isLayoutOnly(service, panel, entered.name)) continue;
    // A full reader says a panel by its name and the texts inside it, never by its description.
    const QString more = oneLine(panelTexts(service, panel, entered.name));
    said << (more.trimmed().isEmpty() ? entered.name : entered.name + QStringLiteral(" — ") + more);
  }
  enteredBefore_ = QSet<QString>(panels.begin(), panels.end());
  return said.join(QStringLiteral(" | "));
}

std::optional<ScreenReaderListener::Node> ScreenReaderListener::dialogAbove(const QString& service,
                                                                            const QString& path) const {
  QString at = path;
  // A bounded climb: the root's parent is the registry's desktop, on another service.
  for (int depth = 0; depth < 64; ++depth) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, at, kProperties, QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Parent");
    const QDBusReply<QDBusVariant> reply = bus_->call(get, QDBus::Block, kAnswerMs);
    if (!reply.isValid()) return std::nullopt;
    const auto parent = objectReference(reply.value().variant());
    if (!parent || parent->first != service || parent->second == at ||
        parent->second == QLatin1String("/org/a11y/atspi/null"))
      return std::nullopt;
    at = parent->second;
    const QDBusReply<uint> role =
        bus_->call(QDBusMessage::createMethodCall(service, at, kAccessible, QStringLiteral("GetRole")),
                   QDBus::Block, kAnswerMs);
    if (!role.isValid() || (role.value() != kRoleAlert && role.value() != kRoleDialog)) continue;
    Node above = node(service, at);
    above.role = role.value() == kRoleAlert ? QStringLiteral("alert") : QStringLiteral("dialog");
    return above;
  }
  return std::nullopt;
}

void ScreenReaderListener::recordChild(const QString& event, const QDBusMessage& message) {
  Node list = node(message.service(), message.path());
  // Qt reads a list's rows as the children of its viewport, a nameless list inside the named one: the list a
  // reader names is the one around it.
  if (list.name.isEmpty()) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(message.service(), message.path(), kProperties, QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Parent");
    const QDBusReply<QDBusVariant> reply = bus_->call(get, QDBus::Block, kAnswerMs);
    if (const auto parent = reply.isValid() ? objectReference(reply.value().variant()) : std::nullopt;
        parent && parent->first == message.service()) {
      const Node around = node(parent->first, parent->second);
      if (around.role == list.role) list = around;
    }
  }
  // The child that was added, by its role and name; one that left is gone before it could be asked.
  Node child;
  if (event == QLatin1String("child-added") && message.arguments().size() > 3) {
    const QVariant reference = message.arguments()[3].value<QDBusVariant>().variant();
    if (const auto at = objectReference(reference); at && at->first == message.service())
      child = node(at->first, at->second);
  }
  QStringList fields{event,     list.role, list.name, list.description, list.value,
                     QString(), QString(), QString(), child.role,       child.name};
  for (QString& field : fields) field = oneLine(field);
  file_.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
  file_.flush();
}

void ScreenReaderListener::record(const QString& event, const QDBusMessage& message, bool withDialog) {
  QString service = message.service();
  QString path = message.path();
  // An active descendant is the child the event carries, not the list that sent it.
  if (event == QLatin1String("active-descendant") && message.arguments().size() > 3) {
    const QVariant child = message.arguments()[3].value<QDBusVariant>().variant();
    if (const auto reference = objectReference(child)) std::tie(service, path) = *reference;
  }
  Node source = node(service, path);
  // A reader says a panel that takes the focus by its name, then the texts inside it that label nothing
  // (each of a few words at least), never by its description.
  if (event == QLatin1String("focus")) {
    const QDBusReply<uint> role =
        bus_->call(QDBusMessage::createMethodCall(service, path, kAccessible, QStringLiteral("GetRole")),
                   QDBus::Block, kAnswerMs);
    if (role.isValid() && role.value() == kRolePanel)
      source.description = panelTexts(service, path, source.name);
  }
  const std::optional<Node> dialog = withDialog ? dialogAbove(service, path) : std::nullopt;
  const QString entered = event == QLatin1String("focus") ? enteredPanels(service, path) : QString();
  QStringList fields{event, source.role, source.name, source.description, source.value};
  if (dialog) fields << dialog->role << dialog->name << dialog->description;
  if (!entered.isEmpty()) {
    while (fields.size() < 10) fields << QString();
    fields << entered;
  }
  for (QString& field : fields) field = oneLine(field);
  file_.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
  file_.flush();
}
