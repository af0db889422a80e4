#include "foundation/http/query_parameters.h"

#include "foundation/http/url_encoding.h"

namespace halvoren::foundation {

namespace {
template <typename Encode>
QByteArray join(const QList<QueryParameters::Entry>& entries, Encode encode) {
  QByteArray out;
  for (const auto& [key, value] : entries) {
    const QByteArray encodedKey = encode(key);
    for (const QString& text : value.texts()) {
      if (!out.isEmpty()) out += '&';
      out += encodedKey;
      out += '=';
      out += encode(text);
    }
  }
  return out;
}
}  // namespace

QueryParameters::QueryParameters(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) insert(key, value);
}

void QueryParameters::insert(const QString& key, QueryValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.append({key, std::move(value)});
}

void QueryParameters::remove(const QString& key) {
  entries_.removeIf([&](const Entry& e) { return e.first == key; });
}

bool QueryParameters::contains(const QString& key) const { return find(key) != nullptr; }

const QueryValue* QueryParameters::find(const QString& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

QByteArray QueryParameters::toQueryString() const { return join(entries_, formEncode); }

QByteArray QueryParameters::toFormBody() const { return join(entries_, formEncode); }

}  // namespace halvoren::foundation
