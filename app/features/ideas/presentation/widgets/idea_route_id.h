// The id in an idea location ("/idea/17", "/idea/board/42"): a whole decimal number, else none, so that an
// id segment that is not one builds no screen.
//
//   ideaRouteId(u"42"_s);       // 42
//   ideaRouteId(u"submit"_s);   // none
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<qint64> ideaRouteId(const QString& segment);

}  // namespace halvoren
