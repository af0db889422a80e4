// text_contains(haystack, needle): the SQL function behind local search — 1 when `needle` occurs in
// `haystack` ignoring case in every script (ICU simple case folding, code point by code point, the same for
// both arguments), else 0. An empty needle occurs everywhere. Both arguments must be texts; anything else
// fails the statement. The needle is matched literally: %, _ and quotes have no special meaning.
//
//   registerTextContains(connection);      // on every connection that search statements use
//   c.select(u"SELECT * FROM contacts WHERE text_contains(COALESCE(first_name, ''), ?)"_s,
//   {SqlValue(token)});
//
// Registered UTF8 | DETERMINISTIC | DIRECTONLY: callable from statements, not from triggers, views or the
// schema. The function is pure; registration happens on the database worker.
#pragma once

#include <QtCore/QStringView>

namespace halvoren::foundation {

class SqlConnection;

void registerTextContains(SqlConnection& connection);

// The same test outside SQL.
bool textContains(QStringView haystack, QStringView needle);

}  // namespace halvoren::foundation
