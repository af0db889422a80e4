// How a screen reader reads a screen that holds the kit's top bar (HalvorenAppBar or HalvorenTopBar) as a
// direct child: a pane named by the bar's title, rather than a nameless panel. A screen takes the keyboard
// itself where its keys (Escape, F5, the arrows) must work before any of its controls has the focus, or
// where a click beside a field takes the keyboard from it (by a click or from its page stack, never by Tab);
// a reader then says which screen it is on. While the bar has no title (the screen waits for what it shows),
// the screen is named by its first text when that is a title, not a paragraph.
//
//   auto* bar = new HalvorenAppBar(this);        // installs the interface: this screen reads as
//   bar->topBar()->setTitle(u"Sync"_s);         // "Sync, pane" (its own accessibleName wins)
//
// A screen with chrome of its own instead of the kit's bar (a full-window viewer) is read as such a pane too
// once it says so (setAccessibleScreenPane), under its accessibleName, else its first text.
//
// The title is read anew on every question. UI thread only.
#pragma once

#include <QtCore/QString>

#include <functional>

class QObject;
class QWidget;

namespace halvoren {

// The title of the kit's top bar that `screen` holds as a direct child; empty when it holds none.
QString screenBarTitle(const QWidget* screen);

// Has `screen`, which holds none of the kit's bars, read as a pane all the same, also when it is made and
// named before it is placed (in its constructor, without a parent).
void setAccessibleScreenPane(QWidget* screen);

// A screen read as a pane takes the keyboard by a click and from its page stack, never by Tab: a Tab stop of
// its own, it is said as "Event, pane" with its texts before the control the member wanted. The kit's top
// bars call it for the screen they are made in, and setAccessibleScreenPane for its screen.
void keepScreenPaneOffTabChain(QWidget* screen);

// A screen named by what it loads (a task's card by the task's title) is read by its bar's word ("Task")
// until then: it says it waits while it loads, so that what says its title (a detail opened beside its list)
// waits for the title instead of saying the word. whenScreenTitled runs `then` once, as soon as `screen` no
// longer waits (at once when it does not); never after `screen` or `context` has gone.
//
//   setScreenTitlePending(this, state_ == State::loading);
//   whenScreenTitled(screen, host, [host] { say(host); });
void setScreenTitlePending(QWidget* screen, bool pending);
bool screenTitlePending(const QWidget* screen);
void whenScreenTitled(QWidget* screen, QObject* context, std::function<void()> then);

// Installs the interface once; the kit's top bars call it when they are made.
void installScreenPaneAccessibility();

}  // namespace halvoren
