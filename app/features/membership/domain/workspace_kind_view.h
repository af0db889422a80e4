// WorkspaceKindView: a workspace's kind as the client shows it — the label its administrators chose and the
// name of its icon ("usersThree", "handsPraying", or "LOGO" for the workspace's own logo) — read from the
// server's model or from the copy kept in the key-value table; and the glyph of the icon font for that name.
//
//   auto kind = WorkspaceKindView::fromApi(workspace.kind);     // none for no kind or a blank label
//   WorkspaceKindGlyph glyph = workspaceKindGlyph(kind->icon);  // the church for names it does not know
//
// Names are matched exactly (case included); "LOGO" and unknown names draw the church. Values; any thread.
#pragma once

#include "foundation/json/json.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct WorkspaceKindView {
  QString label;  // trimmed, never blank
  QString icon;   // trimmed, may be empty

  bool isLogo() const { return icon == QStringLiteral("LOGO"); }
  bool operator==(const WorkspaceKindView&) const = default;

  static std::optional<WorkspaceKindView> fromApi(const std::optional<api::WorkspaceKind>& kind);
  // Anything but an object with a non-blank text "label" is none; an "icon" that is not text reads as "".
  static std::optional<WorkspaceKindView> fromJson(const foundation::Json& value);
  foundation::Json toJson() const;
  // "WorkspaceKindView(<label>, <icon>)".
  QString toString() const;
};

size_t qHash(const WorkspaceKindView& view, size_t seed = 0);

// The outline and filled forms of one symbol: the same code point, drawn with the regular and the fill font.
struct WorkspaceKindGlyph {
  char32_t outline = 0;
  char32_t filled = 0;
  bool operator==(const WorkspaceKindGlyph&) const = default;
};

// The church: for workspaces without a kind and for icon names not in the table.
inline constexpr WorkspaceKindGlyph kChurchKindGlyph{0xECEA, 0xECEA};

WorkspaceKindGlyph workspaceKindGlyph(const QString& icon);

}  // namespace halvoren
