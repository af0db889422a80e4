// The gallery's catalogue: one entry per kit control (or group of variants), each built on a stage of a given
// size, and the renderer that paints every entry in the light and the dark theme to PNG files.
//
//   const QStringList files = renderGallery(u"/tmp/kit"_s);   // "<name>-light.png", "<name>-dark.png", …
//
// UI thread only; needs a QApplication (offscreen is fine) and the bundled fonts loaded.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

namespace halvoren::gallery {

struct GalleryEntry {
  QString name;
  QSize size;
  // Builds the control(s) on `stage`; overlays (toasts, sheets, dialogs) go into the stage's window overlay.
  std::function<void(QWidget* stage)> build;
};

QList<GalleryEntry> galleryEntries();

// Entries of the input controls and of the pickers, avatars and viewers (gallery_inputs.cpp,
// gallery_pickers.cpp).
QList<GalleryEntry> inputsGalleryEntries();
QList<GalleryEntry> pickersGalleryEntries();
// Entries of the long lists (gallery_lists.cpp).
QList<GalleryEntry> listsGalleryEntries();
// Entries of the message bubbles (gallery_bubbles.cpp).
QList<GalleryEntry> bubblesGalleryEntries();
// Entries of the message menu, its choosers and sheets, the poll composer, the answer sheet and the content
// tabs, in English and Russian (gallery_message_menus.cpp).
QList<GalleryEntry> messageMenusGalleryEntries();
// Entries of the task screens over sample data, in English and Russian (gallery_tasks.cpp).
QList<GalleryEntry> tasksGalleryEntries();
// Entries of the task editor and the preset screens, in English and Russian (gallery_task_editor.cpp).
QList<GalleryEntry> taskEditorGalleryEntries();

// Entries of the project screens over sample data, in English and Russian (gallery_task_projects.cpp).
QList<GalleryEntry> taskProjectsGalleryEntries();

// Entries of the serving rotation screens, in English and Russian (gallery_task_duties.cpp).
QList<GalleryEntry> taskDutiesGalleryEntries();

// Entries of the group, ministry and person task lists and the scope tasks section
// (gallery_tasks_scopes.cpp).
QList<GalleryEntry> tasksScopesGalleryEntries();

// Entries of the chat composer, its sheets and the chat's bars, in English and Russian
// (gallery_composer.cpp).
QList<GalleryEntry> composerGalleryEntries();

// Entries of the chats list rows, the folder views and the notices chat's views (gallery_chat_rows.cpp).
QList<GalleryEntry> chatRowsGalleryEntries();

// Entries of the chats tab, its pane, the compose and forward sheets and the archive (gallery_chats_tab.cpp).
QList<GalleryEntry> chatsTabGalleryEntries();
// Entries of the chat's bottom bar and the drop highlight, in English and Russian (gallery_compose_bar.cpp).
QList<GalleryEntry> composeBarGalleryEntries();
// Entries of the chat screen's layers over sample data, in English and Russian (gallery_chat_screen.cpp).
QList<GalleryEntry> chatScreenGalleryEntries();
// Entries of the post composer, the create forms, the accept-invite and folder screens
// (gallery_chat_create.cpp).
QList<GalleryEntry> chatCreateGalleryEntries();
// Entries of the media viewer and the file preview (gallery_chat_viewer.cpp).
QList<GalleryEntry> chatViewerGalleryEntries();

// Entries of a group's and a channel's information screens, their lists and the invite link sheet, in
// English and Russian, wide and narrow (gallery_chat_info.cpp).
QList<GalleryEntry> chatInfoGalleryEntries();

// Renders every entry in both themes into `directory`; returns the files written.
QStringList renderGallery(const QString& directory);

// Entries of the covenant wizard's screens, in English and Russian, wide and narrow (gallery_covenant.cpp).
QList<GalleryEntry> covenantGalleryEntries();

}  // namespace halvoren::gallery
