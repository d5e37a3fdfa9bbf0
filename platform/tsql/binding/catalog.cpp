#include "platform/tsql/binding/catalog.h"

#include "platform/tsql/syntax/parse.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

// The length is what the declaration says.
constexpr LONG kDeclared = 0;

constexpr std::pair<TextView, Type> kTypes[] = {
    {L"bit", kBitType},
    {L"tinyint", {TypeKind::kTinyInt}},
    {L"smallint", {TypeKind::kSmallInt}},
    {L"int", kIntType},
    {L"integer", kIntType},
    {L"bigint", kBigIntType},
    {L"decimal", {TypeKind::kDecimal, kDeclared}},
    {L"numeric", {TypeKind::kDecimal, kDeclared}},
    {L"money", kMoneyType},
    {L"smallmoney", {TypeKind::kSmallMoney}},
    {L"float", kFloatType},
    {L"real", {TypeKind::kReal}},
    {L"double", kFloatType},
    {L"datetime", kDateTimeType},
    {L"datetime2", {TypeKind::kDateTime2, kDeclared}},
    {L"smalldatetime", kDateTimeType},
    {L"date", kDateType},
    {L"char", {TypeKind::kChar, kDeclared}},
    {L"nchar", {TypeKind::kNChar, kDeclared}},
    {L"varchar", {TypeKind::kVarChar, kDeclared}},
    {L"nvarchar", {TypeKind::kNVarChar, kDeclared}},
    {L"text", {TypeKind::kVarChar, Type::kUnlimited, 0, Type::Origin::kLargeObject}},
    {L"ntext", {TypeKind::kNVarChar, Type::kUnlimited, 0, Type::Origin::kLargeObject}},
    {L"sysname", kNameType},
    {L"uniqueidentifier", kGuidType},
    {L"binary", {TypeKind::kFixedBinary, kDeclared}},
    {L"varbinary", {TypeKind::kBinary, kDeclared}},
    {L"image", {TypeKind::kBinary, Type::kUnlimited, 0, Type::Origin::kLargeObject}},
};

}  // namespace

namespace {

// A datetime2 declares the decimals of its seconds where other types declare a length.
constexpr int kDateTime2Digits = 7;

bool IsValid(const Type& type, const syntax::TypeName& name) {
  switch (type.kind) {
    case TypeKind::kDecimal:
      if (name.scale > kMaxDigits && name.scale <= type.length) {
        Refuse(L"Typ decimal o %ld cyfrach po przecinku nie jest obsługiwany (najwięcej %ld).", name.scale,
               kMaxDigits);
      }
      return type.length > 0 && type.length <= kMaxPrecision && name.scale >= 0 && name.scale <= type.length;
    case TypeKind::kDateTime2:
      return name.length.value_or(0) >= 0 && type.scale <= kDateTime2Digits && name.scale == 0;
    default:
      return type.length != 0 && type.length <= (IsUnicode(type) ? kMaxUnicodeLength : kMaxTextLength) &&
             name.scale == 0;
  }
}

}  // namespace

std::optional<Type> BuiltInType(const syntax::TypeName& name, LONG default_length) {
  for (auto [known, type] : kTypes) {
    if (!base::EqualsNoCase(known, name.name)) continue;
    if (type.length != kDeclared) return type;
    if (type.kind == TypeKind::kDateTime2) {
      type.length = Type::kUnlimited;
      type.scale =
          static_cast<std::uint8_t>(std::clamp<LONG>(name.length.value_or(kDateTime2Digits), 0, 0xFF));
    } else {
      type.length = name.length.value_or(type.kind == TypeKind::kDecimal ? kMaxDigits : default_length);
      type.scale = static_cast<std::uint8_t>(name.scale);
    }
    if (!IsValid(type, name)) Refuse(L"Nieprawidłowy rozmiar typu %ls.", name.name);
    return type;
  }
  return std::nullopt;
}

TextView TypeCode(const Catalog::Object& object) {
  switch (object.kind) {
    case ObjectKind::kTable:
      return L"U";
    case ObjectKind::kView:
      return L"V";
    case ObjectKind::kProcedure:
      return L"P";
    case ObjectKind::kFunction: {
      const syntax::Routine& head = *object.program->batch.routine;
      return head.result_type ? L"FN" : head.query ? L"IF" : L"TF";
    }
    case ObjectKind::kType:
      break;
  }
  return L"";
}

CString Declaration(const Type& type) {
  if (type == kDateType) return L"date";
  if (type.kind == TypeKind::kDateTime2) return base::Format(L"datetime2(%ld)", type.scale);
  if (type.kind == TypeKind::kDecimal) {
    return base::Format(L"decimal(%ld,%ld)", type.length > 0 ? type.length : kMaxDigits, type.scale);
  }
  if ((!IsText(type) && !IsBinary(type)) || type.origin != Type::Origin::kPlain) return CString(NameOf(type));
  if (type.length <= 0 || type.length > (IsUnicode(type) ? kMaxUnicodeLength : kMaxTextLength)) {
    return CString(NameOf(type)) + L"(max)";
  }
  return base::Format(L"%ls(%ld)", NameOf(type), type.length);
}

bool Catalog::CallsBack() const { return !connection_ || connection_->CallsBack(); }

void Catalog::Use(Connection& connection, CString database) {
  connection_ = &connection;
  database_ = std::move(database);
  hiding_.clear();
  Forget();
}

void Catalog::Refresh() { Refresh(connection_->SchemaVersion()); }

void Catalog::Refresh(std::int64_t known) {
  if (known != version_) Forget();
  version_ = known;
}

void Catalog::Forget() {
  objects_.clear();
  version_ = -1;
  ++generation_;
}

void Catalog::ForgetPrivate() {
  std::erase_if(objects_, [](const auto& entry) { return IsPrivate(entry.first); });
  ++generation_;
}

bool Catalog::IsElsewhere(const syntax::Name& name) const {
  return !name.database.empty() && !name.object.starts_with(L'#') &&
         !base::EqualsNoCase(name.database, database_);
}

Catalog& Catalog::Neighbour(TextView database) const {
  if (!neighbours_) Refuse(L"Nie można sięgnąć do innej bazy danych ('%ls').", database);
  return neighbours_(database);
}

const CString& Catalog::LocalName(const syntax::Name& name) const {
  if (IsElsewhere(name)) {
    Refuse(L"Z innej bazy danych ('%ls') można tylko czytać tabele; do reszty użyj polecenia USE.",
           name.database);
  }
  return name.object;
}

Catalog::ObjectPtr Catalog::Find(const syntax::Name& name) {
  if (const auto found = objects_.find(LocalName(name)); found != objects_.end()) return found->second;
  std::optional<StoredObject> stored;
  if (const auto hidden = hiding_.find(name.object); hidden != hiding_.end()) {
    // A table that was dropped, or rolled back, hides nothing any more.
    std::vector<CString>& tables = hidden->second;
    while (!tables.empty() && !(stored = connection_->FindObject(tables.back()))) tables.pop_back();
    if (tables.empty()) hiding_.erase(hidden);
  }
  if (!stored) stored = connection_->FindObject(name.object);
  if (!stored) return nullptr;
  ObjectPtr object = Load(std::move(*stored));
  return objects_[name.object] = std::move(object);
}

Catalog::ObjectPtr Catalog::Require(const syntax::Name& name, ObjectKind kind) {
  ObjectPtr object = Find(name);
  if (object && object->kind == kind) return object;
  constexpr TextView kKinds[] = {L"tabeli", L"widoku", L"procedury", L"funkcji", L"typu"};
  Fail(kind == ObjectKind::kTable || kind == ObjectKind::kView ? DB_E_NOTABLE : DB_E_ERRORSINCOMMAND,
       L"Nie ma %ls o nazwie '%ls'.", kKinds[static_cast<int>(kind)], name.object);
}

Catalog::ObjectPtr Catalog::Load(StoredObject stored) {
  Object object{std::move(stored)};
  if (object.kind == ObjectKind::kTable) {
    plan::Table table = BuildTable(object.definition);
    table.name = object.name;
    object.table = std::make_shared<const plan::Table>(std::move(table));
  } else if (object.kind == ObjectKind::kType) {
    const auto alias = std::get<syntax::CreateType>(ParseBatch(object.definition).statements.at(0).node);
    object.type = {BuiltInType(alias.base, 1).value(), alias.nullable};
  } else {
    object.program = std::make_shared<Program>(ParseBatch(object.definition), object.name);
  }
  return std::make_shared<const Object>(std::move(object));
}

DeclaredType Catalog::ResolveType(const syntax::TypeName& name, LONG default_length) {
  if (const std::optional<Type> type = BuiltInType(name, default_length)) return {*type};
  return Require({.object = name.name}, ObjectKind::kType)->type;
}

plan::Table Catalog::BuildTable(TextView definition) {
  plan::Table table;
  const syntax::Batch batch = ParseBatch(definition);
  for (const syntax::Statement& statement : batch.statements) {
    const auto& step = std::get<syntax::DefineTable>(statement.node);
    if (!step.alters) {
      table.name = step.name.object;
      if (step.shared) table.storage = plan::Storage::kShared;
      if (IsPrivate(table.name)) table.storage = plan::Storage::kTemporary;
    }
    Extend(table, step, *this);
  }
  return table;
}

std::vector<CString> Catalog::ChangedAlong(TextView table, bool update) const {
  std::vector<CString> changed;
  // Tables whose rows change, each with whether they are updated rather than deleted.
  std::vector<std::pair<CString, bool>> reached{{CString(table), update}};
  for (std::size_t next = 0; next < reached.size(); ++next) {
    const auto [parent, updated] = reached[next];
    for (const auto& [name, object] : objects_) {
      if (!object->table) continue;
      const plan::Table& child = *object->table;
      for (const plan::ForeignKey& key : child.foreign_keys) {
        const ReferenceAction action = updated ? key.on_update : key.on_delete;
        if (action == ReferenceAction::kNone || !base::EqualsNoCase(key.parent, parent)) continue;
        // A child row that a delete sets to null is updated, and its own children follow that update.
        const std::pair<CString, bool> step{child.name, updated || action == ReferenceAction::kSetNull};
        const auto same = [&](const auto& known) {
          return known.second == step.second && base::EqualsNoCase(known.first, step.first);
        };
        if (std::ranges::none_of(reached, same)) reached.push_back(step);
      }
    }
  }
  for (auto step = std::next(reached.begin()); step != reached.end(); ++step) {
    const auto same = [&](const CString& known) { return base::EqualsNoCase(known, step->first); };
    if (std::ranges::none_of(changed, same)) changed.push_back(step->first);
  }
  return changed;
}

CString Catalog::Hide(TextView name, int level) {
  CString stored =
      CString(name) + CString(kMaxNameLength - name.size(), L'_') + L'#' + std::to_wstring(level);
  hiding_[CString(name)].push_back(stored);
  return stored;
}

void Catalog::Update(Program& program) {
  if (program.generation == generation_) return;
  program.statements.assign(program.batch.statement_count, nullptr);
  program.tables.clear();
  for (int slot = 0; slot < std::ssize(program.types); ++slot) {
    const syntax::Variable& variable = program.batch.variables[slot];
    if (variable.table) {
      const auto shape = static_cast<ULONG>(std::hash<CString>()(variable.table->source));
      plan::Table table{base::Format(L"%ls#%ls#%ld", variable.name, program.owner, shape),
                        plan::Storage::kVariable};
      Extend(table, *variable.table, *this);
      program.tables.emplace_back(slot, std::make_shared<const plan::Table>(std::move(table)));
    } else if (!variable.name.empty()) {
      program.types[slot] = ResolveType(variable.type).type;
    }
  }
  program.generation = generation_;
}

}  // namespace tsql
