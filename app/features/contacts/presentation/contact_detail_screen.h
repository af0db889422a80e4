// ContactDetailScreen: one person of the user's address book, or a co-member the user reaches through a
// shared workspace: avatar, name, subtitle and bio; the message, call, mute and more tiles; the phone,
// handle, birthday and ministry; the tabs of the groups in common and the personal chat's media, files,
// links and voice (the mute tile and the tabs come from the chat area through contactDetailChatOpsProvider);
// edit (a personal contact) or share (a co-member) in the top bar; the more sheet with favourite and delete.
//
//   auto* detail = new ContactDetailScreen(container, contact, [pane] { pane->clear(); });
//   showContactMoreSheet(this, isFavorite, onDelete, onToggleFavorite);   // completes when it closes
//
// It shows the list's current copy of the contact (liveContact), so edits, favourites and sync show at
// once; one that leaves the list keeps being shown as opened. A guest of the active workspace sees no
// handles and shares none. Keys: "contact-detail-<message|call|mute|more|edit|share>", the info rows
// "contact-detail-<phone|username|birthday|ministry>", the sheet rows "contact-more-<favorite|delete|cancel>".
// Outcome toasts go through the root overlay taken before the request, so they show when the screen is gone.
// When it first shows, its texts and sections fade in and rise into place over 480 ms
// (contact_detail_entrance.h); the header is "contact-detail-header", its texts
// "contact-detail-header-texts", the tiles "contact-detail-tiles". UI thread only.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/contacts/presentation/contact_detail_entrance.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace halvoren {

class HalvorenAppBar;

class ContactDetailScreen : public QWidget {
  Q_OBJECT

 public:
  ContactDetailScreen(foundation::ProviderContainer& container, Contact contact,
                      std::function<void()> onClose = {}, QWidget* parent = nullptr);

  // What the screen shows now: the list's copy of its contact with the flags it was opened with.
  Contact shownContact() const;
  // The favourite state the more sheet offers to change: a tap not yet confirmed by the list counts.
  bool shownFavorite() const;

  // The more sheet's actions, also reachable without the sheet.
  void toggleFavorite();
  void deleteContact();
  void share();

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  QWidget* buildHeader(const Contact& contact, QWidget* parent);
  QWidget* buildTiles(const Contact& contact, QWidget* parent);
  QWidget* buildInfo(const Contact& contact, bool showUsername, QWidget* parent);
  void renderTrailing(const Contact& contact, bool showUsername);
  void copy(const QString& text);
  void call(const QString& phone);
  void openMore();
  void back();
  bool showUsername() const;
  static QCoro::Task<> runDelete(QPointer<ContactDetailScreen> self, foundation::ProviderContainer* container,
                                 qint64 contactId);
  static QCoro::Task<> runFavorite(QPointer<ContactDetailScreen> self,
                                   foundation::ProviderContainer* container, qint64 contactId, bool target);

  foundation::ConsumerScope scope_;
  Contact contact_;
  std::function<void()> onClose_;
  // The last favourite state asked for, until the list shows it.
  std::optional<bool> wantedFavorite_;
  HalvorenAppBar* bar_ = nullptr;
  QScrollArea* area_ = nullptr;
  // The chat area's views of the person, moved into each new page.
  QPointer<QWidget> muteTile_;
  QPointer<QWidget> chatTabs_;
  ContactDetailEntrance entrance_;
};

// The sheet of further actions of a personal contact: the favourite row worded by `isFavorite`, delete, and
// cancel. A tap on a row closes the sheet and then runs its action.
QCoro::Task<> showContactMoreSheet(QWidget* context, bool isFavorite, std::function<void()> onDelete,
                                   std::function<void()> onToggleFavorite);

}  // namespace halvoren
