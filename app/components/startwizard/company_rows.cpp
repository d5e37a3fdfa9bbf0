#include "app/components/startwizard/company_rows.h"

#include "app/components/startwizard/row_dialog.h"
#include "module/api/startwizard/components.h"
#include "module/api/startwizard/page_components.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/com/object.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/data.h"

namespace app {
namespace {

using enum RowFieldKind;

// The rows of one part of the company object that the user enters one at a time.
struct CompanyRowClass {
  TextView title;
  LONG part;
  TextView key;
  std::span<const RowField> fields;
};

constexpr FieldChoice kPhoneKinds[] = {{1, L"służbowy"}, {2, L"domowy"}, {3, L"komórkowy"}};
constexpr RowField kPhoneFields[] = {
    {L"tel_Numer", L"&Numer", kText, true, 50},
    {L"tel_Nazwa", L"N&azwa", kText, false, 50},
    {.column = L"tel_Rodzaj", .label = L"&Typ", .kind = kChoice, .required = true, .choices = kPhoneKinds},
    {L"tel_Faks", L"&Faks", kFlag},
    {L"tel_Podstawowy", L"&Podstawowy", kFlag},
};
constexpr CompanyRowClass kPhones{L"Telefon", kPartTelefony, L"tel_Id", kPhoneFields};

// The fields of a method: its year, quarter and method, in this order.
enum VatField : std::size_t { kYear, kQuarter, kMethod };
constexpr FieldChoice kQuarters[] = {{1, L"I"}, {2, L"II"}, {3, L"III"}, {4, L"IV"}};
constexpr FieldChoice kVatMethods[] = {
    {0, L"miesięczna"}, {1, L"kwartalna  (VAT-7K)"}, {2, L"kwartalna  (VAT-7D)"}};
constexpr FieldChoice kVatUeMethods[] = {{0, L"miesięczna"}, {1, L"kwartalna"}};
constexpr RowField kVatFields[] = {
    {L"mv_Rok", L"&Rok", kNumber, true},
    {.column = L"mv_Kwartal", .label = L"&Kwartał", .kind = kChoice, .required = true, .choices = kQuarters},
    {.column = L"mv_Metoda", .label = L"&Metoda", .kind = kChoice, .required = true, .choices = kVatMethods},
};
constexpr RowField kVatUeFields[] = {
    {L"mvu_Rok", L"&Rok", kNumber, true},
    {.column = L"mvu_Kwartal", .label = L"&Kwartał", .kind = kChoice, .required = true, .choices = kQuarters},
    {.column = L"mvu_Metoda",
     .label = L"&Metoda",
     .kind = kChoice,
     .required = true,
     .choices = kVatUeMethods},
};
struct VatList {
  CompanyRowClass rows;
  HRESULT delete_refused;
};
const VatList kVatLists[] = {
    {{L"Metoda rozliczania VAT", kPartMetodaVat, L"mv_Id", kVatFields}, kErrUsuniecieMetodyVat},
    {{L"Metoda rozliczania VAT UE", kPartMetodaVatUe, L"mvu_Id", kVatUeFields}, kErrUsuniecieMetodyVatUe},
};

constexpr LONG kFirstYear = 1990;
constexpr LONG kLastYear = 2099;

RowValues Blank(std::span<const RowField> fields) {
  RowValues values;
  for (const RowField& field : fields) {
    switch (field.kind) {
      case kText:
        values.emplace_back(L"");
        break;
      case kFlag:
        values.emplace_back(false);
        break;
      case kChoice:
        values.push_back(field.required ? Variant(field.choices.front().value) : Variant::Null());
        break;
      case kNumber:
        values.push_back(Variant::Null());
        break;
    }
  }
  return values;
}

// The rows of the class in the company object's data set, which this changes in memory only.
class CompanyRows {
 public:
  CompanyRows(IUnknown* data_set, const CompanyRowClass& description)
      : data_(com::Demand<IFlgDataSet>(data_set)), description_(description) {
    com::Check(data_->GetRecordset(description.part, &rows_));
  }

  _RecordsetPtr Part(LONG part) {
    _RecordsetPtr rows;
    com::Check(data_->GetRecordset(part, &rows));
    return rows;
  }

  RowValues Values(LONG id) {
    MoveTo(id);
    RowValues values;
    for (const RowField& field : description_.fields) values.push_back(rows_->GetValue(field.column));
    return values;
  }

  // The values of every row but that one.
  std::vector<RowValues> Others(LONG id) {
    std::vector<RowValues> others;
    if (rows_->GetRecordCount() == 0) return others;
    for (rows_->MoveFirst(); !rows_->IsEOF(); rows_->MoveNext()) {
      if (rows_->GetValue(description_.key).LongOr(0) == id) continue;
      RowValues values;
      for (const RowField& field : description_.fields) values.push_back(rows_->GetValue(field.column));
      others.push_back(std::move(values));
    }
    return others;
  }

  LONG Add(const Variant& parent, const RowValues& values) {
    Variant id;
    com::Check(data_->AddRow(description_.part, parent, &id));
    Write(values);
    return id.ToLong();
  }

  void Change(LONG id, const RowValues& values) {
    MoveTo(id);
    Write(values);
  }

  void Remove(LONG id) {
    MoveTo(id);
    com::Check(data_->DeleteRow(description_.part, Variant(id)));
  }

 private:
  void MoveTo(LONG id) {
    if (rows_->GetRecordCount() > 0) {
      rows_->MoveFirst();
      rows_->Find(base::Format(L"%ls = %ld", description_.key, id));
    }
    if (rows_->GetRecordCount() == 0 || rows_->IsEOF())
      throw _com_error(kErrObjectNotFound, L"Nie ma już wpisu, który miał być zmieniony.");
  }

  void Write(const RowValues& values) {
    for (std::size_t i = 0; i < description_.fields.size(); ++i)
      rows_->PutValue(description_.fields[i].column, values[i]);
  }

  com::Ptr<IFlgDataSet> data_;
  const CompanyRowClass& description_;
  _RecordsetPtr rows_;
};

class PhoneEntry final : public com::Implements<IWprowadzanieTelefonu> {
 public:
  HRESULT Dodaj(IUnknown* data_set, LONG owner, LONG kind, LONG* new_id) override {
    if (!data_set || !new_id) return E_POINTER;
    return com::Guarded([&] {
      CompanyRows phones(data_set, kPhones);
      const Variant address = Address(phones, owner, kind);
      RowValues values = Blank(kPhones.fields);
      if (!EditRow(kPhones.title, kPhones.fields, values, NoCheck, nullptr)) return S_FALSE;
      *new_id = phones.Add(address, values);
      return S_OK;
    });
  }

  HRESULT Popraw(IUnknown* data_set, LONG owner, LONG kind, LONG id) override {
    if (!data_set) return E_POINTER;
    return com::Guarded([&] {
      CompanyRows phones(data_set, kPhones);
      Address(phones, owner, kind);
      RowValues values = phones.Values(id);
      if (!EditRow(kPhones.title, kPhones.fields, values, NoCheck, nullptr)) return S_FALSE;
      phones.Change(id, values);
      return S_OK;
    });
  }

  HRESULT Usun(IUnknown* data_set, LONG owner, LONG kind, LONG id) override {
    if (!data_set) return E_POINTER;
    return com::Guarded([&] {
      CompanyRows phones(data_set, kPhones);
      Address(phones, owner, kind);
      phones.Remove(id);
      return S_OK;
    });
  }

 private:
  static std::vector<RowFault> NoCheck(const RowValues&) { return {}; }

  // The key of the owner's address of that kind, to which its phones belong.
  static Variant Address(CompanyRows& phones, LONG owner, LONG kind) {
    const _RecordsetPtr address = phones.Part(kPartAdres);
    const bool found = address->GetRecordCount() > 0 && !address->IsEOF() &&
                       address->GetValue(L"adr_IdObiektu").LongOr(0) == owner &&
                       address->GetValue(L"adr_TypAdresu").LongOr(0) == kind;
    if (!found)
      throw _com_error(kErrObjectNotFound, L"Podmiot nie ma adresu, do którego należą te telefony.");
    return address->GetValue(L"adr_Id");
  }
};

// The number of the month in which a quarter begins, counted over the years.
LONG QuarterStart(LONG year, LONG quarter) { return year * 12 + (quarter - 1) * 3 + 1; }

class VatMethods final : public com::Implements<IMetodaRozliczeniaVat> {
 public:
  HRESULT Dodaj(IUnknown* data_set, IUnknown* instance, LONG part, const OkresDeklaracji& last,
                LONG* new_id) override {
    if (!data_set || !new_id) return E_POINTER;
    return com::Guarded([&] {
      const VatList& list = List(part);
      CompanyRows methods(data_set, list.rows);
      RowValues values = Blank(list.rows.fields);
      StartAtFirstOpenQuarter(values, last);
      if (!EditRow(list.rows.title, list.rows.fields, values, Check(methods, last, 0), Owner(instance)))
        return S_FALSE;
      *new_id = methods.Add(Variant::Null(), values);
      return S_OK;
    });
  }

  HRESULT Popraw(IUnknown* data_set, IUnknown* instance, LONG part, const OkresDeklaracji& last,
                 LONG id) override {
    if (!data_set) return E_POINTER;
    return com::Guarded([&] {
      const VatList& list = List(part);
      CompanyRows methods(data_set, list.rows);
      RowValues values = methods.Values(id);
      if (Declared(values, last)) {
        throw _com_error(
            kErrMetodaVatZadeklarowana,
            base::Format(L"Nie można poprawić metody, która obowiązuje w okresie objętym złożoną "
                         L"deklaracją (%ls).",
                         last.okres));
      }
      if (!EditRow(list.rows.title, list.rows.fields, values, Check(methods, last, id), Owner(instance)))
        return S_FALSE;
      methods.Change(id, values);
      return S_OK;
    });
  }

  HRESULT Usun(IUnknown* data_set, IUnknown* /*instance*/, LONG part, const OkresDeklaracji& last,
               LONG id) override {
    if (!data_set) return E_POINTER;
    return com::Guarded([&] {
      const VatList& list = List(part);
      CompanyRows methods(data_set, list.rows);
      if (Declared(methods.Values(id), last)) {
        throw _com_error(list.delete_refused,
                         base::Format(L"Nie można usunąć metody, która obowiązuje w okresie objętym złożoną "
                                      L"deklaracją (%ls).",
                                      last.okres));
      }
      methods.Remove(id);
      return S_OK;
    });
  }

 private:
  static const VatList& List(LONG part) {
    for (const VatList& list : kVatLists) {
      if (list.rows.part == part) return list;
    }
    throw _com_error(E_INVALIDARG, L"Nie ma takiej listy metod rozliczania VAT.");
  }

  static HWND Owner(IUnknown* instance) { return instance ? CurrentWindow(instance) : nullptr; }

  // A declaration whose end is not known limits nothing.
  static bool Limits(const OkresDeklaracji& last) { return last.rok > 0; }

  // Whether the entry begins in a month that a declaration covers.
  static bool Declared(const RowValues& values, const OkresDeklaracji& last) {
    return Limits(last) &&
           QuarterStart(values[kYear].LongOr(0), values[kQuarter].LongOr(1)) <= last.rok * 12 + last.miesiac;
  }

  // A new entry starts in the first quarter that no declaration covers yet, or at the start of this year.
  static void StartAtFirstOpenQuarter(RowValues& values, const OkresDeklaracji& last) {
    LONG year = base::DateTime::Now().Parts().year;
    LONG quarter = 1;
    if (Limits(last)) {
      year = last.rok;
      quarter = (last.miesiac - 1) / 3 + 2;
      if (quarter > 4) {
        ++year;
        quarter = 1;
      }
    }
    values[kYear] = Variant(year);
    values[kQuarter] = Variant(quarter);
  }

  // Names the first fault of the values.
  static RowCheck Check(CompanyRows& methods, const OkresDeklaracji& last, LONG id) {
    return [&methods, &last, id](const RowValues& values) -> std::vector<RowFault> {
      const LONG year = values[kYear].LongOr(0);
      if (year < kFirstYear || year > kLastYear)
        return {{kYear, base::Format(L"Rok musi być liczbą od %ld do %ld.", kFirstYear, kLastYear)}};
      if (Declared(values, last)) {
        return {{kQuarter, base::Format(L"Za ten okres złożono już deklarację (%ls): metoda może obowiązywać "
                                        L"dopiero od następnego kwartału.",
                                        last.okres)}};
      }
      for (const RowValues& other : methods.Others(id)) {
        if (other[kYear].LongOr(0) == year && other[kQuarter].LongOr(0) == values[kQuarter].LongOr(0))
          return {{kQuarter, L"Dla tego kwartału metoda jest już określona."}};
      }
      return {};
    };
  }
};

}  // namespace

com::Ptr<IUnknown> MakePhoneEntry() { return com::Make<PhoneEntry>(); }

com::Ptr<IUnknown> MakeVatMethods() { return com::Make<VatMethods>(); }

}  // namespace app
