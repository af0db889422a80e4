#include "app/features/membership/domain/workspace_kind_view.h"

#include <QtCore/QHash>

namespace halvoren {
namespace {

using foundation::Json;

// The icon font's code points of the symbols a workspace kind may name (regular and fill share them).
const QHash<QString, char32_t>& kindGlyphs() {
  static const QHash<QString, char32_t> glyphs{
      {QStringLiteral("church"), 0xECEA},
      {QStringLiteral("usersThree"), 0xE68E},
      {QStringLiteral("club"), 0xE1BA},
      {QStringLiteral("handsPraying"), 0xECC8},
      {QStringLiteral("globeHemisphereWest"), 0xE28C},
      {QStringLiteral("graduationCap"), 0xE62C},
      {QStringLiteral("tent"), 0xE8BA},
      {QStringLiteral("handHeart"), 0xE810},
      {QStringLiteral("handshake"), 0xE582},
      {QStringLiteral("buildings"), 0xE102},
      {QStringLiteral("house"), 0xE2C2},
      {QStringLiteral("cross"), 0xE8A0},
      {QStringLiteral("heart"), 0xE2A8},
      {QStringLiteral("star"), 0xE46A},
      {QStringLiteral("bookOpen"), 0xE0E6},
      {QStringLiteral("campfire"), 0xE9D8},
      {QStringLiteral("tree"), 0xE6DA},
      {QStringLiteral("flag"), 0xE244},
      {QStringLiteral("musicNotes"), 0xE340},
      {QStringLiteral("sparkle"), 0xE6A2},
  };
  return glyphs;
}

}  // namespace

std::optional<WorkspaceKindView> WorkspaceKindView::fromApi(const std::optional<api::WorkspaceKind>& kind) {
  if (!kind) return std::nullopt;
  const QString label = kind->label.trimmed();
  if (label.isEmpty()) return std::nullopt;
  return WorkspaceKindView{label, kind->icon.trimmed()};
}

std::optional<WorkspaceKindView> WorkspaceKindView::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto label = value.find("label");
  if (label == value.end() || !label->is_string()) return std::nullopt;
  const QString trimmed = QString::fromStdString(label->get<std::string>()).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const auto icon = value.find("icon");
  const QString iconName = icon != value.end() && icon->is_string()
                               ? QString::fromStdString(icon->get<std::string>()).trimmed()
                               : QString();
  return WorkspaceKindView{trimmed, iconName};
}

Json WorkspaceKindView::toJson() const {
  Json out = Json::object();
  out["label"] = label.toStdString();
  out["icon"] = icon.toStdString();
  return out;
}

QString WorkspaceKindView::toString() const {
  return QStringLiteral("WorkspaceKindView(") + label + QStringLiteral(", ") + icon + u')';
}

size_t qHash(const WorkspaceKindView& view, size_t seed) { return qHashMulti(seed, view.label, view.icon); }

WorkspaceKindGlyph workspaceKindGlyph(const QString& icon) {
  const auto it = kindGlyphs().constFind(icon);
  if (it == kindGlyphs().constEnd()) return kChurchKindGlyph;
  return WorkspaceKindGlyph{*it, *it};
}

}  // namespace halvoren
