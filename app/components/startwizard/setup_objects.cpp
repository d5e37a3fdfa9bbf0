#include "app/components/startwizard/setup_objects.h"

#include "module/api/startwizard/components.h"
#include "platform/base/text.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// adr_TypAdresu
constexpr TextView kSeat = L"adr_TypAdresu=2";
constexpr TextView kInstitutionAddress = L"adr_TypAdresu=5";
constexpr TextView kPartnerAddress = L"adr_TypAdresu=6";

// A part whose rows hang on the row of part `parent` by their column `link`.
constexpr tagDataInfo Under(LONG id, LONG level, LONG parent, TextView table, TextView key, TextView link,
                            TextView condition = L"", FlgLoadMode load = lmImmediate) {
  return {id, level, parent, table, table, key, link, L"*", condition, load, jmRight};
}

// A part whose one row the parent's column `link` names.
constexpr tagDataInfo NamedBy(LONG id, LONG parent, TextView table, TextView key, TextView link) {
  return {id, 1, parent, table, table, key, link, L"*", L"", lmLate, jmLeft};
}

constexpr tagDataInfo kCompany[] = {
    {kPartPodmiot, 0, 0, L"Podmiot", L"pd__Podmiot", L"pd_Id"},
    Under(kPartAdres, 1, kPartPodmiot, L"adr__Ewid", L"adr_Id", L"adr_IdObiektu", kSeat),
    Under(kPartTelefony, 2, kPartAdres, L"tel__Ewid", L"tel_Id", L"tel_IdAdresu"),
    NamedBy(kPartWlasciciel, kPartPodmiot, L"pd_Wspolnik", L"pw_Id", L"pd_IdWlasciciela"),
    Under(kPartMetodaVat, 1, kPartPodmiot, L"vat_MetodaRozl", L"mv_Id", L"mv_IdPodmiotu"),
    Under(kPartAdresWlasciciela, 2, kPartWlasciciel, L"adr__Ewid", L"adr_Id", L"adr_IdObiektu",
          kPartnerAddress, lmLate),
    NamedBy(kPartUrzadSkarbowy, kPartPodmiot, L"is__Instytucja", L"is_Id", L"pd_UrzSkarbowy"),
    Under(kPartAdresUrzedu, 2, kPartUrzadSkarbowy, L"adr__Ewid", L"adr_Id", L"adr_IdObiektu",
          kInstitutionAddress, lmLate),
    Under(kPartDeklaracje, 1, kPartPodmiot, L"dekl__Ewid", L"de_Id", L"de_IdPodmiotu", L"", lmLate),
    Under(kPartMetodaVatUe, 1, kPartPodmiot, L"vat_MetodaRozlUE", L"mvu_Id", L"mvu_IdPodmiotu"),
};

template <const wchar_t* kTable, const wchar_t* kKey>
constexpr tagDataInfo kRow[] = {{0, 0, 0, kTable, kTable, kKey}};

constexpr wchar_t kRejestr[] = L"sl_RejestrKsiegowy", kRejestrKey[] = L"rks_Id";
constexpr wchar_t kDziennik[] = L"dkr_ParametrDziennika", kDziennikKey[] = L"dkpd_Id";
constexpr wchar_t kAnalityki[] = L"kh_ParametrG", kAnalitykiKey[] = L"khp_Id";
constexpr wchar_t kParametry[] = L"kvo_Parametr", kParametryKey[] = L"kvop_Id";
constexpr wchar_t kRozrachunki[] = L"dkr_ParametrRozrachunkow", kRozrachunkiKey[] = L"dkrp_Id";
constexpr wchar_t kUzytkownik[] = L"pd_Uzytkownik", kUzytkownikKey[] = L"uz_Id";
constexpr wchar_t kKomunikacja[] = L"kom_Parametr", kKomunikacjaKey[] = L"kom_Id";
constexpr wchar_t kFinanse[] = L"fin_Parametr", kFinanseKey[] = L"fin_Id";

// The company is named by the full name of its seat, which its data page asks for.
constexpr SetupObjectClass::Required kCompanyRequired[] = {
    {L"adr_NazwaPelna", L"Należy podać pełną nazwę podmiotu.", kPartAdres},
};
constexpr SetupObjectClass::Copy kCompanyCopies[] = {{L"pd_Nazwa", L"adr_NazwaPelna", kPartAdres}};
constexpr SetupObjectClass::Required kRegisterRequired[] = {
    {L"rks_Symbol", L"Należy podać symbol rejestru księgowego."},
};
constexpr SetupObjectClass::Unique kRegisterUnique[] = {
    {L"rks_Symbol", L"Rejestr księgowy o tym symbolu już istnieje."},
};
constexpr RowField kRegisterFields[] = {
    {.column = L"rks_Symbol", .label = L"&Symbol", .required = true, .max_chars = 10},
    {.column = L"rks_Nazwa", .label = L"&Nazwa", .max_chars = 50},
    {.column = L"rks_Opis", .label = L"&Opis", .max_chars = 255},
};
constexpr SetupObjectClass::Required kMainUserRequired[] = {
    {L"uz_Nazwisko", L"Należy podać nazwisko Szefa"},
    {L"uz_Identyfikator", L"Należy podać identyfikator Szefa"},
};

constexpr wchar_t kFormaPlatnosci[] = L"sl_FormaPlatnosci", kFormaPlatnosciKey[] = L"fp_Id";
constexpr SetupObjectClass::Required kPaymentFormRequired[] = {
    {L"fp_Nazwa", L"Należy podać nazwę formy płatności."},
};
// A form that the first start makes is one of payment by card.
constexpr SetupObjectClass::Default kPaymentFormDefaults[] = {{L"fp_Typ", 1}};

const SetupObjectClass kClasses[] = {
    {{.clsid = CLSID_KreatorPodmiot, .data_sets = kCompany}, kCompanyRequired, {}, kCompanyCopies},
    {.object = {.clsid = CLSID_KreatorRejestry, .data_sets = kRow<kRejestr, kRejestrKey>},
     .required = kRegisterRequired,
     .unique = kRegisterUnique,
     .title = L"Rejestr księgowy",
     .fields = kRegisterFields},
    {{.clsid = CLSID_KreatorParamDziennika, .data_sets = kRow<kDziennik, kDziennikKey>}, {}},
    {{.clsid = CLSID_KreatorParamAnalityk, .data_sets = kRow<kAnalityki, kAnalitykiKey>}, {}},
    {{.clsid = CLSID_KreatorParametry, .data_sets = kRow<kParametry, kParametryKey>}, {}},
    {{.clsid = CLSID_KreatorParamRozrachunkow, .data_sets = kRow<kRozrachunki, kRozrachunkiKey>}, {}},
    {{.clsid = CLSID_KreatorSzef, .data_sets = kRow<kUzytkownik, kUzytkownikKey>}, kMainUserRequired},
    {{.clsid = CLSID_KreatorObiektKom, .data_sets = kRow<kKomunikacja, kKomunikacjaKey>}, {}},
    {{.clsid = CLSID_KreatorParamFinansowe, .data_sets = kRow<kFinanse, kFinanseKey>}, {}},
    {{.clsid = CLSID_KreatorFormaPlatnosci, .data_sets = kRow<kFormaPlatnosci, kFormaPlatnosciKey>},
     kPaymentFormRequired,
     kPaymentFormDefaults},
};

}  // namespace

std::span<const SetupObjectClass> SetupObjectClasses() { return kClasses; }

SetupObject::SetupObject(const SetupObjectClass& description)
    : CComFlgObject(description.object), description_(description) {}

HRESULT SetupObject::InitNew(const Variant& /*parameter*/) {
  for (const SetupObjectClass::Default& value : description_.defaults) SetField(value.column, value.value);
  return S_OK;
}

HRESULT SetupObject::Update() {
  if (state() == ObjectState::kRead) {
    if (const HRESULT hr = LockItem(); FAILED(hr)) return hr;
  }
  return CComFlgObject::Update();
}

HRESULT SetupObject::OnValidate() {
  for (const SetupObjectClass::Required& required : description_.required) {
    if (base::Trim(GetFieldValue(required.column, required.part).TextOr(L"")).empty())
      AddError(0, 0, required.message, kErrInvalidData);
  }
  const tagDataInfo& main = description_.object.data_sets.front();
  for (const SetupObjectClass::Unique& unique : description_.unique) {
    const Variant value = GetFieldValue(unique.column);
    if (value.IsNullOrEmpty()) continue;
    if (Exists(ActiveConnection(factory()).get(), L"SELECT 1 FROM %ls WHERE %ls = '%ls' AND %ls <> %ld",
               main.bstrTable, unique.column, SqlOkStringW(value.ToText()), main.bstrKey, id().LongOr(0)))
      AddError(0, 0, unique.message, kErrInvalidData);
  }
  for (const SetupObjectClass::Copy& copy : description_.copies) {
    if (base::Trim(GetFieldValue(copy.column).TextOr(L"")).empty())
      SetField(copy.column, GetFieldValue(copy.from, copy.from_part));
  }
  return first_error();
}

int SetupObject::Edit(CWnd* parent) {
  const std::span<const RowField> fields = description_.fields;
  if (fields.empty()) return CComFlgObject::Edit(parent);
  RowValues values;
  for (const RowField& field : fields) values.push_back(GetFieldValue(field.column));
  const RowCheck save = [&](const RowValues& typed) -> std::vector<RowFault> {
    for (std::size_t i = 0; i < fields.size(); ++i) SetField(fields[i].column, typed[i]);
    if (const HRESULT valid = Validate(); FAILED(valid)) {
      CString text;
      com::Ignore(GetErrorText(0, &text));
      return {{0, text.empty() ? com::ErrorText(valid) : text}};
    }
    if (const HRESULT saved = Update(); FAILED(saved)) return {{0, com::ErrorText(saved)}};
    return {};
  };
  return EditRow(description_.title, fields, values, save, parent) ? IDOK : IDCANCEL;
}

}  // namespace app
