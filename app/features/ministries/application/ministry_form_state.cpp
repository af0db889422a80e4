#include "app/features/ministries/application/ministry_form_state.h"

#include "app/features/ministries/domain/ministry.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString stateText(const std::optional<QString>& value) { return value ? *value : u"null"_s; }
QString stateFlag(bool value) { return value ? u"true"_s : u"false"_s; }

}  // namespace

MinistryFormState MinistryFormState::initial(const Ministry* ministry) {
  MinistryFormState state;
  if (!ministry) return state;
  state.name = ministry->name;
  state.description = ministry->description.value_or(QString());
  state.attendanceEnabled = ministry->attendanceEnabled;
  state.parentId = ministry->parentId;
  return state;
}

QString toString(const MinistryFormState& s) {
  const QStringList pairs = {
      u"name: "_s + s.name,
      u"description: "_s + s.description,
      u"autoCreateChat: "_s + stateFlag(s.autoCreateChat),
      u"attendanceEnabled: "_s + stateFlag(s.attendanceEnabled),
      u"parentId: "_s + (s.parentId ? QString::number(*s.parentId) : u"null"_s),
      u"submitting: "_s + stateFlag(s.submitting),
      u"nameError: "_s + stateText(s.nameError),
      u"submitError: "_s + stateText(s.submitError),
  };
  return u"MinistryFormState("_s + pairs.join(u", "_s) + u')';
}

}  // namespace halvoren
