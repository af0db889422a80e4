#include "tests/support/backend/forms_routes.h"

#include "tests/support/backend/church_showcase_routes.h"
#include "tests/support/backend/contacts_forms_routes.h"
#include "tests/support/backend/events_store.h"
#include "tests/support/backend/global_search_sections.h"
#include "tests/support/backend/join_routes.h"
#include "tests/support/backend/upload_routes.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDate>
#include <QtCore/QFile>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr qint64 kFormsPageSize = 20;
constexpr qint64 kFormsMaxFiles = 5;
constexpr qint64 kFormsSeatsLow = 3;

QString formsText(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

bool formsBlank(const Json& value) { return !value.is_string() || formsText(value).trimmed().isEmpty(); }

BackendReply formsInvalid(BackendState& state, const QString& key, const QString& why) {
  return state.fail(400, u"FORMS.ANSWERS_INVALID"_s, u"%1: %2"_s.arg(key, why));
}

// The values a choice may take: the plain options, else the rich options' values.
QStringList formsChoiceValues(const Json& field, const QList<BackendFormOption>* rich) {
  QStringList values;
  if (rich) {
    for (const BackendFormOption& o : *rich) values.append(formsText(o.wire.value("value", Json())));
  }
  for (const Json& o : field.value("options", Json::array())) values.append(formsText(o));
  return values;
}

}  // namespace

void FormsRoutes::load(const Json& seed, QByteArray picture) {
  picture_ = std::move(picture);
  for (const Json& f : seed.value("forms", Json::array())) {
    BackendForm form;
    form.id = jsonInt(f, "id").value_or(0);
    form.workspaceId = jsonInt(f, "workspaceId").value_or(0);
    form.publicKey = jsonText(f, "publicKey").value_or(QString::number(form.id));
    form.audience = jsonText(f, "audience").value_or(u"MEMBERS"_s);
    form.status = jsonText(f, "status").value_or(u"PUBLISHED"_s);
    form.attendeeScope = jsonText(f, "attendeeScope").value_or(u"SELF"_s);
    form.seed = f;
    form.fields = Json::array();
    for (Json field : f.value("fields", Json::array())) {
      field.erase("prefillFrom");
      form.fields.push_back(std::move(field));
    }
    const Json options = f.value("fieldOptions", Json::object());
    for (auto it = options.begin(); it != options.end(); ++it) {
      QList<BackendFormOption> list;
      for (Json o : it.value()) {
        BackendFormOption option;
        option.capacity = jsonInt(o, "capacity");
        option.taken = jsonInt(o, "taken").value_or(0);
        option.sessionId = jsonInt(o, "sessionId");
        for (const char* key : {"capacity", "taken", "sessionId"}) o.erase(key);
        option.wire = std::move(o);
        list.append(std::move(option));
      }
      form.options.append({QString::fromStdString(it.key()), std::move(list)});
    }
    forms_.append(std::move(form));
  }
  for (const Json& s : seed.value("submissions", Json::array())) {
    BackendFormSubmission submission;
    submission.id = ++nextSubmissionId_;
    submission.formId = jsonInt(s, "formId").value_or(0);
    submission.userId = jsonInt(s, "userId").value_or(0);
    submission.personId = submission.userId;
    submission.status = jsonText(s, "status").value_or(u"NEW"_s);
    submission.answers = s.value("answers", Json::object());
    submission.createdAt = foundation::DateTime::tryParse(jsonText(s, "createdAt").value_or(QString()))
                               .value_or(state_.clock.now());
    submissions_.append(std::move(submission));
  }
  cities_ = seed.value("cities", Json::array());
}

const BackendForm* FormsRoutes::form(qint64 id) const {
  for (const BackendForm& f : forms_)
    if (f.id == id) return &f;
  return nullptr;
}

std::optional<qint64> FormsRoutes::seatsLeft(const BackendForm& form, const QString& fieldKey,
                                             const BackendFormOption& option) const {
  if (!option.capacity) return std::nullopt;
  const std::string key = fieldKey.toStdString();
  const Json value = option.wire.value("value", Json());
  qint64 used = option.taken;
  for (const BackendFormSubmission& s : submissions_) {
    if (s.formId != form.id) continue;
    const auto answer = s.answers.find(key);
    if (answer == s.answers.end()) continue;
    if (*answer == value) ++used;
    if (answer->is_array() && std::find(answer->begin(), answer->end(), value) != answer->end()) ++used;
  }
  return std::max<qint64>(0, *option.capacity - used);
}

Json FormsRoutes::optionWire(const BackendForm& form, const QString& fieldKey,
                             const BackendFormOption& option) const {
  Json wire = option.wire;
  const std::optional<qint64> left = seatsLeft(form, fieldKey, option);
  bool available = !wire.contains("unavailableReason");
  if (left) {
    wire["seatsLeft"] = *left;
    wire["seatsLow"] = *left <= kFormsSeatsLow;
    if (*left == 0) available = false;
  }
  wire["available"] = available;
  if (!available && !wire.contains("unavailableReason"))
    wire["unavailableReason"] = "No seats left / Мест нет";
  return wire;
}

Json FormsRoutes::optionsWire(const BackendForm& form) const {
  Json out = Json::object();
  for (const auto& [key, list] : form.options) {
    Json options = Json::array();
    for (const BackendFormOption& o : list) options.push_back(optionWire(form, key, o));
    out[key.toStdString()] = std::move(options);
  }
  return out;
}

Json FormsRoutes::mySubmission(qint64 formId, qint64 userId) const {
  const BackendFormSubmission* latest = nullptr;
  for (const BackendFormSubmission& s : submissions_) {
    if (s.formId == formId && s.userId == userId && (!latest || !s.createdAt.isBefore(latest->createdAt)))
      latest = &s;
  }
  if (!latest) return Json();
  return Json{{"id", latest->id}, {"submittedAt", wireTime(latest->createdAt)}};
}

void FormsRoutes::linkEvents(const EventsStore& events) {
  for (BackendForm& form : forms_) {
    const std::optional<qint64> eventId = jsonInt(form.seed, "eventId");
    const auto found = eventId ? events.events.find(*eventId) : events.events.end();
    if (found == events.events.end()) continue;
    const BackendEvent& event = found->second;
    Json brief = form.seed.value("eventBrief", Json::object());
    brief["title"] = wireText(event.title);
    brief["posterSlug"] = wireText(event.slug);
    brief["startsAt"] = wireTime(event.startsAt);
    brief["endsAt"] = wireTime(event.endsAt);
    brief["timezone"] = wireText(event.timezone);
    if (event.venue) brief["venue"] = wireText(*event.venue);
    form.seed["eventBrief"] = brief;
    Json& registration = form.seed["registration"];
    if (const auto days = jsonInt(registration, "closesDaysBeforeStart")) {
      registration["closesAt"] = wireTime(event.startsAt - std::chrono::hours(24 * *days));
      registration.erase("closesDaysBeforeStart");
    }
  }
}

Json FormsRoutes::eventRegistration(qint64 eventId, qint64 callerUserId) const {
  for (const BackendForm& form : forms_) {
    const auto registration = form.seed.find("registration");
    if (jsonInt(form.seed, "eventId") != eventId || form.status != u"PUBLISHED"_s ||
        registration == form.seed.end() || !registration->is_object())
      continue;
    const foundation::DateTime now = state_.clock.now();
    const auto opensAt =
        foundation::DateTime::tryParse(jsonText(*registration, "opensAt").value_or(QString()));
    const auto closesAt =
        foundation::DateTime::tryParse(jsonText(*registration, "closesAt").value_or(QString()));
    const bool open = jsonText(*registration, "state") == u"OPEN"_s && !(opensAt && now.isBefore(*opensAt)) &&
                      !(closesAt && !now.isBefore(*closesAt));
    Json out{{"open", open}, {"formId", form.id}, {"formKey", wireText(form.publicKey)}};
    if (opensAt) out["opensAt"] = wireTime(*opensAt);
    if (closesAt) out["closesAt"] = wireTime(*closesAt);
    if (const Json mine = mySubmission(form.id, callerUserId); !mine.is_null()) out["mySubmission"] = mine;
    return out;
  }
  return Json{{"open", false}};
}

Json FormsRoutes::fieldsWire(const BackendForm& form) const { return form.fields; }

bool FormsRoutes::removeField(qint64 formId, const QString& key) {
  for (BackendForm& form : forms_) {
    if (form.id != formId) continue;
    Json kept = Json::array();
    bool found = false;
    for (const Json& field : form.fields) {
      if (jsonText(field, "key") == key)
        found = true;
      else
        kept.push_back(field);
    }
    form.fields = std::move(kept);
    return found;
  }
  return false;
}

bool FormsRoutes::addField(qint64 formId, const QString& key, const QString& type, const QString& label) {
  for (BackendForm& form : forms_) {
    if (form.id != formId) continue;
    form.fields.push_back(Json{{"key", key.toStdString()},
                               {"type", type.toStdString()},
                               {"label", label.toStdString()},
                               {"required", false}});
    return true;
  }
  return false;
}

bool FormsRoutes::setBanner(qint64 formId, bool shown) {
  for (BackendForm& form : forms_) {
    if (form.id != formId) continue;
    if (shown)
      form.seed["bannerUrl"] = "/api/v1/public/forms/" + std::to_string(formId) + "/banner";
    else
      form.seed.erase("bannerUrl");
    return true;
  }
  return false;
}

bool FormsRoutes::setDescription(qint64 formId, const QString& description) {
  for (BackendForm& form : forms_) {
    if (form.id != formId) continue;
    form.seed["description"] = description.toStdString();
    return true;
  }
  return false;
}

Json FormsRoutes::prefill(const BackendForm& form, qint64 userId) const {
  Json out = Json::object();
  const BackendUser* user = state_.userById(userId);
  if (!user) return out;
  for (const Json& field : form.seed.value("fields", Json::array())) {
    const QString from = jsonText(field, "prefillFrom").value_or(QString());
    QString value;
    if (from == u"firstName") value = user->firstName;
    if (from == u"fullName") value = (user->firstName + u' ' + user->lastName).trimmed();
    if (!value.isEmpty()) out[field.value("key", std::string())] = wireText(value);
  }
  return out;
}

Json FormsRoutes::publicCard(const BackendForm& form, qint64 callerUserId) const {
  Json card{{"id", form.id}, {"publicKey", wireText(form.publicKey)}};
  for (const char* key : {"kind", "title", "description"}) {
    if (form.seed.contains(key)) card[key] = form.seed[key];
  }
  card["isSensitive"] = form.seed.value("isSensitive", false);
  if (form.seed.contains("eventBrief")) card["eventBrief"] = form.seed["eventBrief"];
  if (const Json mine = mySubmission(form.id, callerUserId); !mine.is_null()) card["mySubmission"] = mine;
  if (form.seed.contains("registration")) card["registration"] = form.seed["registration"];
  return card;
}

Json FormsRoutes::publicForm(const BackendForm& form, qint64 callerUserId) const {
  Json out{{"id", form.id}, {"publicKey", wireText(form.publicKey)}};
  for (const char* key : {"kind", "title", "description"}) {
    if (form.seed.contains(key)) out[key] = form.seed[key];
  }
  out["isSensitive"] = form.seed.value("isSensitive", false);
  if (form.seed.contains("bannerUrl")) out["bannerUrl"] = form.seed["bannerUrl"];
  out["fields"] = fieldsWire(form);
  if (form.seed.contains("registration")) out["registration"] = form.seed["registration"];
  if (form.seed.contains("eventBrief")) out["eventBrief"] = form.seed["eventBrief"];
  if (!form.options.isEmpty()) out["fieldOptions"] = optionsWire(form);
  if (const Json mine = mySubmission(form.id, callerUserId); !mine.is_null()) out["mySubmission"] = mine;
  return out;
}

std::optional<BackendReply> FormsRoutes::publicRoute(const BackendRequest& request, qint64 callerUserId) {
  if (request.method != u"GET") return std::nullopt;
  static const QString media = u"/api/v1/public/forms/"_s;
  if (request.path.startsWith(media)) {
    const QStringList parts = request.path.mid(media.size()).split(u'/');
    const BackendForm* f = form(parts.value(0).toLongLong());
    // The people of an option are the event's speakers: their photos are the event's own.
    const bool banner = parts.size() == 2 && parts[1] == u"banner";
    if (!f || !banner) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such picture"_s);
    return BackendState::raw("image/png", picture_);
  }
  static const QString prefix = u"/api/v1/public/workspaces/"_s;
  if (!request.path.startsWith(prefix)) return std::nullopt;
  const QStringList parts = request.path.mid(prefix.size()).split(u'/');
  if (parts.size() < 2 || parts.size() > 3 || parts[1] != u"forms") return std::nullopt;
  const BackendWorkspace* workspace = joins_.workspaceBySlug(parts[0]);
  if (!workspace) return std::nullopt;
  const bool hasForms = std::any_of(forms_.cbegin(), forms_.cend(),
                                    [&](const BackendForm& f) { return f.workspaceId == workspace->id; });
  if (!hasForms) return std::nullopt;
  if (!showcases_.page(workspace->id))
    return state_.fail(403, u"WORKSPACE.NOT_PUBLIC"_s, u"The workspace has no public page"_s);
  const auto isPublic = [&](const BackendForm& f) {
    return f.workspaceId == workspace->id && f.audience == u"PUBLIC" && f.status == u"PUBLISHED";
  };
  if (parts.size() == 2) {
    Json cards = Json::array();
    for (const BackendForm& f : forms_)
      if (isPublic(f)) cards.push_back(publicCard(f, callerUserId));
    return state_.ok(cards);
  }
  for (const BackendForm& f : forms_) {
    if (isPublic(f) && (QString::number(f.id) == parts[2] || f.publicKey == parts[2]))
      return state_.ok(publicForm(f, callerUserId));
  }
  return state_.fail(404, u"FORMS.FORM_NOT_FOUND"_s, u"Form not found"_s);
}

std::optional<BackendReply> FormsRoutes::route(const BackendCall& call) {
  if (call.match("GET", "forms/available")) return available(call);
  if (call.match("GET", "forms/submissions/my")) return mine(call);
  if (auto a = call.match("GET", "forms/#/fill-view")) return fillView(call, a->id(0));
  if (auto a = call.match("POST", "forms/#/submissions")) return submit(call, a->id(0));
  if (call.match("POST", "dadata/suggest/city")) return suggestCities(call);
  return std::nullopt;
}

Json FormsRoutes::searchHits(const BackendCall& call, const QString& query) const {
  Json hits = Json::array();
  for (const BackendForm& f : forms_) {
    if (f.workspaceId != call.workspaceId() || f.status != u"PUBLISHED") continue;
    const QString title = QString::fromStdString(f.seed.value("title", std::string()));
    if (!searchTextHolds(title, query)) continue;
    Json hit{{"id", f.id}, {"title", wireText(title)}};
    hit["kind"] = f.seed.contains("kind") ? f.seed["kind"] : Json(nullptr);
    hits.push_back(std::move(hit));
    if (hits.size() >= 20) break;
  }
  return hits;
}

BackendReply FormsRoutes::available(const BackendCall& call) {
  Json out = Json::array();
  for (const BackendForm& f : forms_) {
    if (f.workspaceId != call.workspaceId() || f.status != u"PUBLISHED") continue;
    Json item{{"id", f.id}};
    if (f.seed.contains("kind")) item["kind"] = f.seed["kind"];
    item["title"] = f.seed.value("title", Json(""));
    if (f.seed.contains("description")) item["description"] = f.seed["description"];
    if (const Json m = mySubmission(f.id, call.userId()); !m.is_null()) item["mySubmission"] = m;
    out.push_back(std::move(item));
  }
  return state_.ok(out);
}

BackendReply FormsRoutes::fillView(const BackendCall& call, qint64 formId) {
  const BackendForm* f = form(formId);
  if (!f || f->workspaceId != call.workspaceId())
    return state_.fail(404, u"FORMS.FORM_NOT_FOUND"_s, u"Form not found"_s);
  if (f->status != u"PUBLISHED")
    return state_.fail(409, u"FORMS.FORM_NOT_PUBLISHED"_s, u"The form is no longer published"_s);
  Json out{{"id", f->id}};
  if (f->seed.contains("kind")) out["kind"] = f->seed["kind"];
  out["title"] = f->seed.value("title", Json(""));
  if (f->seed.contains("description")) out["description"] = f->seed["description"];
  out["formVersionNo"] = 1;
  out["fields"] = fieldsWire(*f);
  out["attendeeScope"] = wireText(f->attendeeScope);
  if (f->seed.contains("bannerUrl")) out["bannerUrl"] = f->seed["bannerUrl"];
  if (const Json p = prefill(*f, call.userId()); !p.empty()) out["prefill"] = p;
  if (!f->options.isEmpty()) out["fieldOptions"] = optionsWire(*f);
  if (const Json m = mySubmission(f->id, call.userId()); !m.is_null()) out["mySubmission"] = m;
  return state_.ok(out);
}

std::optional<BackendReply> FormsRoutes::checkAnswers(const BackendCall& call, const BackendForm& form,
                                                      const Json& answers, int attendees) const {
  if (!answers.is_object()) return formsInvalid(state_, u"answers"_s, u"an object is required"_s);
  for (const Json& field : form.fields) {
    const QString key = jsonText(field, "key").value_or(QString());
    const QString type = jsonText(field, "type").value_or(QString());
    const bool required = jsonBool(field, "required").value_or(false);
    const auto found = answers.find(key.toStdString());
    const bool given = found != answers.end() && !found->is_null();
    const QList<BackendFormOption>* rich = nullptr;
    for (const auto& [k, list] : form.options)
      if (k == key) rich = &list;
    if (!given) {
      if (required) return formsInvalid(state_, key, u"required"_s);
      continue;
    }
    const Json& a = *found;
    if (type == u"text" || type == u"textarea" || type == u"phone" || type == u"email") {
      if (!a.is_string()) return formsInvalid(state_, key, u"text expected"_s);
      if (required && formsBlank(a)) return formsInvalid(state_, key, u"required"_s);
      if (type == u"email" && !formsBlank(a) && !formsText(a).contains(u'@'))
        return formsInvalid(state_, key, u"not an e-mail address"_s);
    } else if (type == u"number") {
      if (!a.is_number()) return formsInvalid(state_, key, u"number expected"_s);
    } else if (type == u"date") {
      if (!a.is_string() || !QDate::fromString(formsText(a), u"yyyy-MM-dd"_s).isValid())
        return formsInvalid(state_, key, u"date yyyy-MM-dd expected"_s);
    } else if (type == u"checkbox") {
      if (!a.is_boolean()) return formsInvalid(state_, key, u"boolean expected"_s);
      if (required && !a.get<bool>()) return formsInvalid(state_, key, u"required"_s);
    } else if (type == u"city") {
      if (!a.is_object() || formsBlank(a.value("value", Json())))
        return formsInvalid(state_, key, u"a place with a value expected"_s);
    } else if (type == u"choice_single" || type == u"context_choice" || type == u"choice_multi") {
      const QStringList allowed = formsChoiceValues(field, rich);
      QList<Json> chosen;
      if (type == u"choice_multi") {
        if (!a.is_array()) return formsInvalid(state_, key, u"a list expected"_s);
        if (required && a.empty()) return formsInvalid(state_, key, u"required"_s);
        for (const Json& v : a) chosen.append(v);
      } else {
        chosen.append(a);
      }
      for (const Json& v : chosen) {
        if (!v.is_string() || !allowed.contains(formsText(v)))
          return formsInvalid(state_, key, u"not one of the options"_s);
        if (!rich) continue;
        for (const BackendFormOption& o : *rich) {
          if (o.wire.value("value", Json()) != v) continue;
          const std::optional<qint64> left = seatsLeft(form, key, o);
          const bool unavailable = o.wire.contains("unavailableReason") || (left && *left < attendees);
          if (!unavailable) continue;
          if (o.sessionId)
            return state_.fail(409, u"EVENTS.SESSION_FULL"_s, u"The session has no seats left"_s);
          return state_.fail(409, u"FORMS.CONTEXT_OPTION_UNAVAILABLE"_s,
                             u"The option is no longer available"_s);
        }
      }
    } else if (type == u"file") {
      if (!a.is_array()) return formsInvalid(state_, key, u"a list of upload ids expected"_s);
      if (qint64(a.size()) > kFormsMaxFiles) return formsInvalid(state_, key, u"at most 5 files"_s);
      if (required && a.empty()) return formsInvalid(state_, key, u"required"_s);
      for (const Json& id : a) {
        const auto slot = id.is_number_integer() ? uploads_.uploadSlots().constFind(id.get<qint64>())
                                                 : uploads_.uploadSlots().constEnd();
        if (slot == uploads_.uploadSlots().constEnd() || slot->userId != call.userId() ||
            slot->kind != u"FORM_ATTACHMENT" || !slot->confirmed)
          return formsInvalid(state_, key, u"not a confirmed form attachment of yours"_s);
      }
    }
  }
  return std::nullopt;
}

std::optional<BackendReply> FormsRoutes::checkAttendees(const BackendCall& call, const BackendForm& form,
                                                        const Json& body, QList<qint64>& personIds) const {
  const Json family = families_.inspect(call.userId(), call.workspaceId());
  const qint64 self = jsonInt(family, "selfPersonId").value_or(0);
  const auto attendees = body.find("attendees");
  if (attendees == body.end() || attendees->is_null()) {
    personIds.append(self);
    return std::nullopt;
  }
  if (!attendees->is_array() || attendees->empty())
    return formsInvalid(state_, u"attendees"_s, u"a list expected"_s);
  if (form.attendeeScope == u"SELF")
    return formsInvalid(state_, u"attendees"_s, u"the form takes no attendees"_s);
  QList<qint64> known{self};
  for (const Json& m : family.value("members", Json::array()))
    if (const auto id = jsonInt(m, "personId")) known.append(*id);
  bool children = false;
  for (const Json& a : *attendees) {
    const std::optional<qint64> id = a.is_object() ? jsonInt(a, "personId") : std::nullopt;
    if (!id || !known.contains(*id)) return formsInvalid(state_, u"attendees"_s, u"not of your family"_s);
    if (personIds.contains(*id)) return formsInvalid(state_, u"attendees"_s, u"a person twice"_s);
    personIds.append(*id);
    if (*id != self) children = true;
  }
  if (!children) return std::nullopt;
  const auto consent = body.find("parentalConsent");
  if (consent == body.end() || !consent->is_object())
    return formsInvalid(state_, u"parentalConsent"_s, u"required for family members"_s);
  for (const BackendJoinDocument& d : joins_.documentsOf(form.workspaceId)) {
    if (d.kind != u"CONSENT_WORKSPACE") continue;
    if (jsonText(*consent, "version") != d.textVersion || jsonText(*consent, "hash") != d.textHash())
      return state_.fail(409, u"CONSENT.STALE_VERSION"_s, u"The consent document has a newer version"_s);
  }
  return std::nullopt;
}

BackendReply FormsRoutes::submit(const BackendCall& call, qint64 formId) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  const QString idempotency = key ? QString::number(call.userId()) + u':' + *key : QString();
  if (key) {
    if (const auto it = idempotent_.constFind(idempotency); it != idempotent_.constEnd()) return *it;
  }
  const BackendForm* f = form(formId);
  if (!f || f->workspaceId != call.workspaceId())
    return state_.fail(404, u"FORMS.FORM_NOT_FOUND"_s, u"Form not found"_s);
  if (f->status != u"PUBLISHED")
    return state_.fail(409, u"FORMS.FORM_NOT_PUBLISHED"_s, u"The form is no longer published"_s);
  const QString registration =
      jsonText(f->seed.value("registration", Json::object()), "state").value_or(u"OPEN"_s);
  if (registration == u"FULL")
    return state_.fail(409, u"EVENTS.EVENT_REGISTRATION_FULL"_s, u"The registration is full"_s);
  if (registration != u"OPEN")
    return state_.fail(409, u"EVENTS.EVENT_REGISTRATION_CLOSED"_s, u"The registration is closed"_s);
  const std::optional<Json> body = call.body();
  if (!body) return formsInvalid(state_, u"body"_s, u"a JSON object is required"_s);
  QList<qint64> personIds;
  if (auto refused = checkAttendees(call, *f, *body, personIds)) return *refused;
  QList<Json> answersPerPerson;
  if (body->contains("attendees") && !(*body)["attendees"].is_null()) {
    if (body->contains("answers") && !(*body)["answers"].is_null())
      return formsInvalid(state_, u"answers"_s, u"either answers or attendees"_s);
    for (const Json& a : (*body)["attendees"]) answersPerPerson.append(a.value("answers", Json()));
  } else {
    answersPerPerson.append(body->value("answers", Json()));
  }
  for (const Json& answers : answersPerPerson) {
    if (auto refused = checkAnswers(call, *f, answers, int(answersPerPerson.size()))) return *refused;
  }
  const std::optional<qint64> group =
      answersPerPerson.size() > 1 ? std::optional<qint64>(++nextGroupId_) : std::nullopt;
  const foundation::DateTime now = state_.clock.now();
  BackendReply reply;
  for (qsizetype i = 0; i < answersPerPerson.size(); ++i) {
    BackendFormSubmission s{++nextSubmissionId_, f->id, call.userId(), personIds.value(i), group, u"NEW"_s,
                            answersPerPerson[i], now};
    submissions_.append(s);
    if (i == 0) reply = state_.ok(submissionWire(s));
  }
  if (key) idempotent_.insert(idempotency, reply);
  return reply;
}

Json FormsRoutes::submissionWire(const BackendFormSubmission& s) const {
  Json out{{"id", s.id},
           {"formId", s.formId},
           {"formVersionNo", 1},
           {"personId", s.personId},
           {"submittedByUserId", s.userId}};
  if (s.groupId) out["submissionGroupId"] = *s.groupId;
  out["status"] = wireText(s.status);
  out["answers"] = s.answers;
  out["createdAt"] = wireTime(s.createdAt);
  out["updatedAt"] = wireTime(s.createdAt);
  return out;
}

BackendReply FormsRoutes::mine(const BackendCall& call) {
  const qint64 page = std::max<qint64>(0, call.queryInt(u"page"_s).value_or(0));
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(kFormsPageSize), 1, 100);
  QList<const BackendFormSubmission*> own;
  for (const BackendFormSubmission& s : submissions_) {
    const BackendForm* f = form(s.formId);
    if (s.userId == call.userId() && f && f->workspaceId == call.workspaceId()) own.append(&s);
  }
  std::stable_sort(
      own.begin(), own.end(), [](const BackendFormSubmission* a, const BackendFormSubmission* b) {
        return b->createdAt.isBefore(a->createdAt) || (a->createdAt == b->createdAt && a->id > b->id);
      });
  Json items = Json::array();
  for (qint64 i = page * size; i < qint64(own.size()) && i < (page + 1) * size; ++i) {
    const BackendFormSubmission& s = *own[i];
    Json item{{"id", s.id}, {"formId", s.formId}};
    item["formTitle"] = form(s.formId)->seed.value("title", Json(""));
    item["formVersionNo"] = 1;
    item["personId"] = s.personId;
    if (s.groupId) item["submissionGroupId"] = *s.groupId;
    item["status"] = wireText(s.status);
    item["answers"] = s.answers;
    item["createdAt"] = wireTime(s.createdAt);
    item["updatedAt"] = wireTime(s.createdAt);
    items.push_back(std::move(item));
  }
  return state_.numberedPage(items, page, size, own.size());
}

BackendReply FormsRoutes::suggestCities(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const QString query =
      body ? jsonText(*body, "query").value_or(QString()).trimmed().toCaseFolded() : QString();
  if (query.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"query is required"_s);
  const qint64 count = std::clamp<qint64>(body ? jsonInt(*body, "count").value_or(10) : 10, 1, 20);
  Json found = Json::array();
  for (const Json& c : cities_) {
    if (qint64(found.size()) >= count) break;
    if (!c.is_array() || c.size() < 6) continue;
    const QString value = formsText(c[0]);
    const QString city = formsText(c[1]);
    if (!value.toCaseFolded().contains(query) && !city.toCaseFolded().contains(query)) continue;
    Json s{{"value", c[0]}};
    const char* keys[] = {"city", "area", "region", "country", "fiasId"};
    for (int i = 0; i < 5; ++i)
      if (!c[i + 1].is_null()) s[keys[i]] = c[i + 1];
    found.push_back(std::move(s));
  }
  return state_.ok(Json{{"suggestions", found}});
}

Json FormsRoutes::inspect() const {
  Json forms = Json::array();
  for (const BackendForm& f : forms_) {
    qint64 count = 0;
    for (const BackendFormSubmission& s : submissions_) count += s.formId == f.id ? 1 : 0;
    forms.push_back(Json{{"id", f.id}, {"submissions", count}});
  }
  // The file answers of every stored submission, with what the upload holds: the client sends no file name,
  // so a test recognises a file by its length, type and digest.
  Json files = Json::array();
  for (const BackendFormSubmission& s : submissions_) {
    const BackendForm* f = form(s.formId);
    if (!f || !s.answers.is_object()) continue;
    for (const Json& field : f->fields) {
      if (formsText(field.value("type", Json())) != u"file"_s) continue;
      const std::string key = formsText(field.value("key", Json())).toStdString();
      const auto answer = s.answers.find(key);
      if (answer == s.answers.end() || !answer->is_array()) continue;
      for (const Json& id : *answer) {
        if (!id.is_number_integer()) continue;
        Json file{{"formId", s.formId}, {"submissionId", s.id}, {"field", key}, {"mediaUploadId", id}};
        const auto slot = uploads_.uploadSlots().constFind(id.get<qint64>());
        if (slot != uploads_.uploadSlots().constEnd()) {
          file["contentType"] = slot->contentType.toStdString();
          file["size"] = slot->size;
          file["confirmed"] = slot->confirmed;
          if (slot->bytes)
            file["sha256"] =
                QCryptographicHash::hash(*slot->bytes, QCryptographicHash::Sha256).toHex().toStdString();
        }
        files.push_back(std::move(file));
      }
    }
  }
  return Json{{"forms", forms}, {"submissions", qint64(submissions_.size())}, {"files", files}};
}

bool loadFormsDemoSeed(FormsRoutes& forms, JoinRoutes& joins) {
  QFile seedFile(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_forms.json"));
  QFile pictureFile(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_photo.png"));
  if (!seedFile.open(QIODevice::ReadOnly) || !pictureFile.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "[test-backend] demo_forms.json or demo_photo.png: cannot be read\n");
    return false;
  }
  try {
    const Json seed = foundation::parseJson(seedFile.readAll());
    joins.load(Json{{"joinDocuments", seed.value("joinDocuments", Json::array())}});
    forms.load(seed, pictureFile.readAll());
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_forms.json: %s\n", e.what());
    return false;
  }
}

}  // namespace halvoren::testing
