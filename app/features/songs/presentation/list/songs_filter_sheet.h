// The songs filter sheet ("Filter", 0.85 of the window's height): scope rows (or the note that the church
// shows only its active songs), the chords-only row, the language chips with the song counts (and the note
// when the church language had no songs), the theme chips offered when the sheet opened, and "Reset filter".
// Every choice applies at once — the list behind shows it — and the sheet stays open.
//
//   co_await showSongsFilterSheet(this, &container, view.themes);
//
// Keys: "songs-filter-sheet", "songs-filter-scope-all", "songs-filter-scope-active",
// "songs-filter-active-only-note", "songs-filter-chords", "songs-filter-language-all",
// "songs-filter-language-<code>", "songs-filter-widened-note", "songs-filter-theme-<theme>",
// "songs-filter-reset". UI thread only; the container must outlive the sheet.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

namespace halvoren {

// "Русский" for "ru", "English" for "en", else the code in upper case.
QString songLanguageName(const QString& code);

// The sheet's scrolling body; watches the list view and both in-memory filters.
QWidget* buildSongsFilterSheetBody(foundation::ProviderContainer* container, QStringList offeredThemes,
                                   QWidget* parent);

QCoro::Task<> showSongsFilterSheet(QWidget* context, foundation::ProviderContainer* container,
                                   QStringList offeredThemes);

}  // namespace halvoren
