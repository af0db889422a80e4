#include "app/features/chat/domain/folders/chat_folder_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

struct RuleKey {
  const char* key;
  bool ChatFolderRules::*flag;
};

constexpr RuleKey kRuleKeys[] = {
    {"includePersonal", &ChatFolderRules::includePersonal},
    {"includeGroups", &ChatFolderRules::includeGroups},
    {"includeChannels", &ChatFolderRules::includeChannels},
    {"includeWorkspaceNotice", &ChatFolderRules::includeWorkspaceNotice},
    {"includeSmallGroups", &ChatFolderRules::includeSmallGroups},
    {"includeMinistries", &ChatFolderRules::includeMinistries},
    {"includeTasks", &ChatFolderRules::includeTasks},
    {"onlyUnread", &ChatFolderRules::onlyUnread},
    {"hideMuted", &ChatFolderRules::hideMuted},
    {"manualOnly", &ChatFolderRules::manualOnly},
};

// A number truncated toward zero, kept inside qint64 (and so never undefined to convert).
qint64 truncated(const Json& number) {
  if (number.is_number_integer()) return number.get<qint64>();
  const double d = std::trunc(number.get<double>());
  if (!std::isfinite(d)) return 0;
  constexpr double lo = double(std::numeric_limits<qint64>::min());
  constexpr double hi = double(std::numeric_limits<qint64>::max());
  if (d <= lo) return std::numeric_limits<qint64>::min();
  if (d >= hi) return std::numeric_limits<qint64>::max();
  return qint64(d);
}

QList<qint64> numericElements(const Json* value) {
  QList<qint64> ids;
  if (!value || !value->is_array()) return ids;
  for (const Json& element : *value) {
    if (element.is_number()) ids.append(truncated(element));
  }
  return ids;
}

const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<QString> optionalText(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string())
    throw ChatFolderFormatError(u"folder \"%1\" is not a text"_s.arg(QLatin1String(key)));
  return foundation::jsonString(*value);
}

Json idsToJson(const QList<qint64>& ids) {
  Json array = Json::array();
  for (qint64 id : ids) array.push_back(id);
  return array;
}

}  // namespace

Json chatFolderRulesToJson(const ChatFolderRules& rules) {
  Json object = Json::object();
  for (const RuleKey& k : kRuleKeys) object[k.key] = rules.*(k.flag);
  return object;
}

ChatFolderRules chatFolderRulesFromJson(const Json& object) {
  ChatFolderRules rules;
  for (const RuleKey& k : kRuleKeys) {
    const Json* value = member(object, k.key);
    if (!value) continue;
    if (!value->is_boolean()) {
      throw ChatFolderFormatError(u"folder rule \"%1\" is not a boolean"_s.arg(QLatin1String(k.key)));
    }
    rules.*(k.flag) = value->get<bool>();
  }
  return rules;
}

Json chatFolderToJson(const ChatFolderDef& folder) {
  Json object = Json::object();
  object["id"] = foundation::toJson(folder.id);
  object["kind"] = foundation::toJson(toWire(folder.kind));
  object["title"] = folder.title ? foundation::toJson(*folder.title) : Json(nullptr);
  object["iconKey"] = folder.iconKey ? foundation::toJson(*folder.iconKey) : Json(nullptr);
  object["position"] = folder.position;
  object["rules"] = chatFolderRulesToJson(folder.rules);
  object["alwaysChatIds"] = idsToJson(folder.alwaysChatIds);
  object["neverChatIds"] = idsToJson(folder.neverChatIds);
  return object;
}

std::optional<ChatFolderDef> chatFolderFromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const Json* id = member(value, "id");
  if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;

  ChatFolderDef folder;
  folder.id = foundation::jsonString(*id);
  folder.kind = chatFolderKindFromWire(optionalText(value, "kind"));
  folder.title = optionalText(value, "title");
  folder.iconKey = optionalText(value, "iconKey");
  if (const Json* position = member(value, "position")) {
    if (!position->is_number()) throw ChatFolderFormatError(u"folder \"position\" is not a number"_s);
    const qint64 p = truncated(*position);
    folder.position =
        int(std::clamp<qint64>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  if (const Json* rules = member(value, "rules"); rules && rules->is_object()) {
    folder.rules = chatFolderRulesFromJson(*rules);
  }
  folder.alwaysChatIds = numericElements(member(value, "alwaysChatIds"));
  folder.neverChatIds = numericElements(member(value, "neverChatIds"));
  return folder;
}

}  // namespace halvoren
