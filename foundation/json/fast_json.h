// Fast JSON: simdjson for the readers that turn large JSON texts straight into their own values (the
// wire-model reader's fast path), and for the check of a reply's text that is kept unparsed for them.
//
// parseFastJson hands `read` the root of the parsed text, or returns false without calling it when simdjson
// refuses the text or when the text may read differently through parseJson (json.h): nesting deeper than
// kMaxJsonDepth, a \u escape of a surrogate. A caller that gets false reads the text with parseJson, which
// gives the value, or the error, that every reader of wire JSON reports. Whatever parseFastJson accepts,
// parseJson accepts too, with the same values (fastJsonTree gives that value as a Json).
//
//   parseFastJson(bytes, [&](const simdjson::dom::element& root) { readInto(model, root); });
//   switch (checkFastJson(bytes)) { case FastJsonCheck::readable: ... }
//
// simdjson's types are declared here, not defined: include <simdjson.h> where they are used (one .cpp, it is
// a large header). Every call has its own parser: any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QByteArrayView>

#include <functional>

namespace simdjson::dom {
class element;
}  // namespace simdjson::dom

namespace halvoren::foundation {

// False, without calling `read`, when the text is left to parseJson.
bool parseFastJson(QByteArrayView bytes, const std::function<void(const simdjson::dom::element& root)>& read);

// The value parseJson gives for the text whose root or part `element` is: on duplicate keys the first
// position and the last value, integers signed or unsigned as parseJson makes them.
Json fastJsonTree(const simdjson::dom::element& element);

enum class FastJsonCheck {
  readable,    // parseFastJson reads it
  null,        // it reads, and is the literal null
  unreadable,  // left to parseJson, which reads it or says why not
};
FastJsonCheck checkFastJson(QByteArrayView bytes);

}  // namespace halvoren::foundation
