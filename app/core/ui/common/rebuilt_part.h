// RebuiltPart: a part of a screen (a body, a header, a bar's button, a detail) built again in the place of
// the part before it while the keyboard may be on that one. Made before the new part is built, it notes the
// name of the leaving parts' control that has the keyboard (focusKeyWithin) and clears the leaving parts'
// names, so that no lookup meets them any more. Once the new part stands in its parent and its layout,
// place() shows it and puts it in the leaving part's place in the window's Tab chain (takeTabChainPlace),
// handBack() gives the keyboard to the new control of the same name, and drop() hides the leaving parts and
// deletes them later (a handler inside one may still be running). The keyboard is given before the old part
// hides: a focused control that hides hands the keyboard on to the window's next control, which a screen
// reader would announce. The leaving parts not dropped by then go with the RebuiltPart.
//
//   RebuiltPart rebuilt({body_});
//   body_ = buildBody();
//   layout_->addWidget(body_);
//   rebuilt.place(body_);
//   rebuilt.handBack(this);
//   rebuilt.drop();
//
// A section whose rows are all built again with its data (a list of people, the rows over a list) takes
// them out with addLaidOut and places the new ones with placeLaidOut once they are laid out: made after the
// window, rows left where they were made would be walked after the window's last control (a chat beside).
//
// awaitKeyboard(root, key): the control named `key` takes the keyboard as soon as a part rebuilt under
// `root` brings it, as long as the keyboard stays inside `root` until then: the tile that opened an item,
// given back once the list made again when the item closed has loaded. Each rebuild before that keeps the
// keyboard by its own name. When nothing in `root` can hold the keyboard meanwhile, it waits on
// `waitingOn` outside it (the list beside it), known by its name. The awaited name is forgotten once given,
// or at the first rebuild after the keyboard has moved on from where it waited.
//
// Whatever the caller did, the keyboard never leaves with the leaving parts: drop() gives it, when it is still
// in one, to its home by the kit's rule (keyboardHome: the same name, the first error, the pane's first
// control; keyboard_home.h), never letting the window hand it to its first control. When the new part brings
// the namesake disabled (a switch that works while what it set off saves), the namesake is awaited there
// (awaitKeyboard, waiting where the keyboard went): it takes the keyboard back once a later rebuild brings it
// enabled, unless the member moved the keyboard on meanwhile.
//
// replaceScrollPage(area, page) is the same for the page of a scroll area built again (a sheet's page at
// each choice): the new page takes the keyboard by name before the old one leaves the area.
//
// UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <initializer_list>

class QLayout;
class QScrollArea;

namespace halvoren {

class RebuiltPart {
 public:
  // Whether a leaving part is taken out of its parent as it is dropped (a page whose screen must never meet
  // it again), or stays there, hidden, until it is deleted (a detail whose handler still finds its pane).
  enum class Leaving { staysInParent, leavesParent };

  explicit RebuiltPart(std::initializer_list<QWidget*> leaving, Leaving how = Leaving::staysInParent);
  ~RebuiltPart();
  RebuiltPart(const RebuiltPart&) = delete;
  RebuiltPart& operator=(const RebuiltPart&) = delete;

  // The name handBack() looks for: the keyboard's control in a leaving part; empty when it was elsewhere.
  const QString& focusKey() const { return focusKey_; }
  // One more leaving part (a page among several of a holder).
  void add(QWidget* part);
  // Every widget laid out in `layout` (in its nested layouts too) leaves, its item taken out: a section whose
  // rows are all built again with its data.
  void addLaidOut(QLayout* layout);
  // Another name to give the keyboard back to (the control that opened what is leaving).
  void setFocusKey(QString key) { focusKey_ = std::move(key); }
  bool keptKeyboard() const { return !focusKey_.isEmpty(); }

  void place(QWidget* part);
  // place() for each widget laid out in `layout`, in its order: the rows built again, once all are laid out.
  void placeLaidOut(QLayout* layout);
  // Gives the keyboard to the awaited control inside an ancestor of `root` (see awaitKeyboard), else to the
  // control inside `root` named focusKey(); whether some control took it.
  bool handBack(QWidget* root);
  // When the keyboard is still in a leaving part: gives it its home by the kit's rule (drop() does it first).
  void homeKeyboard();
  void drop();

 private:
  QList<QPointer<QWidget>> leaving_;
  // Where the leaving parts stood, for the keyboard's home when no part took it.
  QPointer<QWidget> around_;
  Leaving how_;
  QString focusKey_;
  // Whether the namesake of the keyboard's control came back disabled, to be awaited once the old parts went.
  bool awaitsNamesake_ = false;
};

void awaitKeyboard(QWidget* root, const QString& key, const QWidget* waitingOn = nullptr);

// Puts `fresh` in the place of `old` in their parent's layout, as a RebuiltPart of the one part: the keyboard
// on `old` goes to the control of the same name in `fresh` (or its home) before `old` hides, `old` is deleted
// later and `fresh` takes its place in the Tab order. A banner built again with a new message:
//
//   auto* fresh = new NetworkErrorBanner(message, retry);
//   fresh->setObjectName(u"phone-entry-banner"_s);
//   replacePart(banner_, fresh);
//   banner_ = fresh;
void replacePart(QWidget* old, QWidget* fresh);

// Makes `page` the page of `area` in the place of its page before, which goes (deleted later), keeping the
// keyboard on the control of the same name and the page unfilled. The pages stand in a holder of the area's
// (its widget()), made at the first call: an area's pages all come this way. A page that reads as the one
// before (the same widgets, names, texts and states) is not put in but deleted later, the page before and the
// keyboard on it staying: false then, and the caller keeps no pointer into `page`. A screen that keeps its
// controls in members (pointers into the page it builds) passes SamePage::replaced: its page always goes in.
enum class SamePage { kept, replaced };
bool replaceScrollPage(QScrollArea* area, QWidget* page, SamePage same = SamePage::kept);

// A part on its way out — the old part of one built again, a page that left the stack and still shows while
// the next one comes in or while it slides away — never takes the keyboard again: a reader would announce a
// control about to go, and then nothing, as it has gone by the time the reader asks. RebuiltPart marks its
// leaving parts, the page stack its leaving pages (markLeaving), and the kit's ways of giving the keyboard
// (a field's focus request, its autofocus, a layer's or a rebuilt part's hand-back, a page's first control)
// pass over what lies in one.
void markLeaving(QWidget* part);
// Whether `widget` lies in a part marked as leaving (or is one).
bool isLeaving(const QWidget* widget);

}  // namespace halvoren
