#include "foundation/sql/sql_record_schema.h"

#include "foundation/sql/sql_error.h"

#include <QtCore/QHashFunctions>

namespace halvoren::foundation {

namespace {
// A value as the text forms show it: text unquoted, integers in decimal, booleans as words, NULL as "null".
QString valueText(const SqlColumnDef& column, const SqlValue& value) {
  if (value.isNull()) return QStringLiteral("null");
  if (column.boolean) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return value.toText();
}

Json valueJson(const SqlColumnDef& column, const SqlValue& value) {
  if (value.isNull()) return nullptr;
  if (column.boolean) return value.toBool();
  if (column.type == SqlType::integer) return value.toInt64();
  return toJson(value.toText());
}

const QString kRequired = QStringLiteral("is required but was not present");
const QString kNotNullable = QStringLiteral("is not nullable but was given no value");
}  // namespace

SqlRecordSchema::SqlRecordSchema(const SqlTableDef& def, QString rowClass, QString companionClass,
                                 QList<RowField> rowFields, QList<CompanionField> companionFields,
                                 std::optional<CompanionField> rowid)
    : def_(def),
      rowClass_(std::move(rowClass)),
      companionClass_(std::move(companionClass)),
      rowFields_(std::move(rowFields)),
      companionFields_(std::move(companionFields)),
      rowid_(rowid) {
  Q_ASSERT(rowFields_.size() == def_.columns().size());
  Q_ASSERT(companionFields_.size() == def_.columns().size());
}

void SqlRecordSchema::readRow(void* row, const SqlRow& source, const QString& prefix) const {
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    const SqlColumnDef& column = columns[i];
    const SqlValue* value =
        source.value(prefix.isEmpty() ? column.name : prefix + QLatin1Char('.') + column.name);
    if (!value || value->isNull()) {
      if (column.nullable) continue;  // the field stays absent
      throw SqlReadError(QStringLiteral("%1: the column \"%2\" of \"%3\" is NULL or missing in the result")
                             .arg(rowClass_, column.name, def_.name()));
    }
    rowFields_[i].set(row, *value);
  }
}

SqlColumnMap SqlRecordSchema::rowColumnMap(const void* row) const {
  SqlColumnMap map;
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    SqlValue value = rowFields_[i].get(row);
    if (value.isNull() && columns[i].nullable) continue;
    map.append(columns[i].name, std::move(value));
  }
  return map;
}

Json SqlRecordSchema::rowJson(const void* row) const {
  Json json = Json::object();
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    json[columns[i].field.toStdString()] = valueJson(columns[i], rowFields_[i].get(row));
  }
  return json;
}

QString SqlRecordSchema::rowText(const void* row) const {
  QString text = rowClass_ + QLatin1Char('(');
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    if (i) text += QLatin1String(", ");
    text += columns[i].field + QLatin1String(": ") + valueText(columns[i], rowFields_[i].get(row));
  }
  return text + QLatin1Char(')');
}

size_t SqlRecordSchema::rowHash(const void* row, size_t seed) const {
  for (const RowField& field : rowFields_) seed = qHash(field.get(row), seed);
  return seed;
}

SqlColumnMap SqlRecordSchema::companionColumnMap(const void* companion) const {
  SqlColumnMap map;
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    if (companionFields_[i].present(companion))
      map.append(columns[i].name, companionFields_[i].get(companion));
  }
  return map;
}

QString SqlRecordSchema::companionText(const void* companion) const {
  auto fieldText = [](const CompanionField& field, const SqlColumnDef* column, const void* c) {
    if (!field.present(c)) return columnValueText(false, std::nullopt);
    const SqlValue value = field.get(c);
    if (value.isNull()) return columnValueText(true, std::nullopt);
    return columnValueText(true, column ? valueText(*column, value) : value.toText());
  };
  QString text = companionClass_ + QLatin1Char('(');
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    if (i) text += QLatin1String(", ");
    text += columns[i].field + QLatin1String(": ") + fieldText(companionFields_[i], &columns[i], companion);
  }
  if (rowid_) text += QLatin1String(", rowid: ") + fieldText(*rowid_, nullptr, companion);
  return text + QLatin1Char(')');
}

SqlWrite SqlRecordSchema::companionWrite(const void* companion, bool isInserting) const {
  SqlWrite write;
  QStringList problems;
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    if (!companionFields_[i].present(companion)) {
      if (isInserting && def_.isRequiredOnInsert(i))
        problems.append(columns[i].field + QLatin1String(": ") + kRequired);
      continue;
    }
    SqlValue value = companionFields_[i].get(companion);
    if (value.isNull() && !columns[i].nullable) {
      problems.append(columns[i].field + QLatin1String(": ") + kNotNullable);
      continue;
    }
    write.mask |= quint64(1) << i;
    write.values.append(std::move(value));
  }
  if (!problems.isEmpty()) failIntegrity(companionText(companion), problems);
  return write;
}

SqlWrite SqlRecordSchema::rowWrite(const void* row, bool /*isInserting*/) const {
  // Every column a row leaves out is nullable, so nothing required can be missing.
  SqlWrite write;
  QStringList problems;
  const auto& columns = def_.columns();
  for (int i = 0; i < columns.size(); ++i) {
    SqlValue value = rowFields_[i].get(row);
    if (value.isNull()) {
      // A row leaves out nullable columns it has no value for, like its column map.
      if (!columns[i].nullable) problems.append(columns[i].field + QLatin1String(": ") + kNotNullable);
      continue;
    }
    write.mask |= quint64(1) << i;
    write.values.append(std::move(value));
  }
  if (!problems.isEmpty()) failIntegrity(rowText(row), problems);
  return write;
}

void SqlRecordSchema::failIntegrity(const QString& writtenText, const QStringList& problems) const {
  throw SqlInvalidDataError(writtenText + QLatin1String(" cannot be written into \"") + def_.name() +
                            QLatin1String("\":\n") + problems.join(QLatin1Char('\n')));
}

}  // namespace halvoren::foundation
