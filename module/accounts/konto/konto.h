#pragma once

#include <optional>

#include "module/accounts/konto/parent_account.h"
#include "module/accounts/queries/data_object_source.h"
#include "module/api/accounts/konto.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/host/scripts/flg_impl.h"
#include "module/host/userfields/flg_object_pw.h"

struct IKontaSyntetyczne;

// One account of one fiscal year. Saving or deleting it keeps its parent, its sub-accounts, the special
// accounts and the classification in step; a closed year refuses both. Members that do not answer an HRESULT
// raise their failures.
class CCoKonto : public com::Extends<_Tv2FlgImpl<CComFlgObjectPW>, IKonto> {
 public:
  static constexpr LONG kAttributesPart = 1;
  static constexpr LONG kOwnFieldsPart = 2;

  CCoKonto();

  // What New or Fetch has found out.
  LONG year_id() const { return year_id_; }
  // Nothing for a synthetic account.
  const std::optional<ParentAccount>& parent() const { return parent_; }
  // What the number must begin with: the parent's number and a dash, or nothing.
  CString NumberPrefix() const;
  // How long the rest may be, and whether validation pads it with zeros to that length.
  std::size_t max_analytic_length() const { return max_analytic_length_; }
  bool pads_analytic() const { return pads_analytic_; }
  // The uses of the sub-accounts count too. A new account has none. They are read when first asked for, of
  // the number stored by then: a script that walks the chart seldom wants them, and postings follow a
  // renumbered account.
  const AccountUsage& usage();
  bool HasEntries() { return usage().postings || usage().opening_balance; }
  // A flag as it is stored, whatever the row says by now; false for a new account.
  bool StoredFlag(TextView column);
  const IPKInfo* GetPKInfo() const { return &chart_; }

  AccountKind GetTypKonta();
  // kErrTypeComesFromParent for an analytic account, E_INVALIDARG for a code that is no kind.
  HRESULT PutTypKonta(LONG kind);
  // 0 for none.
  LONG GetIdStawkiVAT();
  // kErrNotBalanceAccount unless it is one.
  HRESULT PutIdStawkiVAT(LONG vat_rate_id);

  // Names a link for a report: "Odbiorcy,Magazyny do konta 201". Empty for an unknown account.
  static CString BladPodlaczeniaKP(const IPKInfo& chart, LONG account_id, const IKartotekiInfo& registries);

  // IKonto
  HRESULT get_ParametryPodlaczaniaKartotek(com::Ptr<IEdycjaParamKontKarotekowych>* editor) override;
  HRESULT PodlaczKP(IUnknown* host, LONG account_id, LONG registry_id, bool settlement,
                    bool show_progress) override;
  HRESULT PodlaczListeKartotek(IUnknown* host, LONG account_id, bool settlement, const Variant& level1,
                               const Variant& level2, const Variant& level3, const Variant& level4,
                               const Variant& level5, CString* report) override;
  HRESULT CzyPodlaczenieKPMozliwe(IUnknown* host, LONG account_id) override;
  HRESULT PodlaczKPEx(IUnknown* host, LONG account_id, IParamPodlaczaniaKontKarotekowych* request,
                      bool show_progress) override;
  HRESULT OdlaczKP(IUnknown* host, LONG account_id) override;
  HRESULT get_IdRokuObrotowego(LONG* year_id) override;
  HRESULT put_IdRokuObrotowego(LONG year_id) override;
  HRESULT UsuwanieAnalityk() override;

  // IFlgItem
  // The check of the number before the save passes while another workstation's account of that number is
  // not yet committed, and the database then refuses the key: the save answers what the check would have.
  HRESULT Update() override;
  HRESULT CanEdit() override;
  HRESULT CanDelete() override;

  // IFlgText
  HRESULT GetText(LONG kind, CString* text) override;
  HRESULT GetTextDirectSql(const Variant& id, CString* sql) override;

  // IFlgDataCallback
  HRESULT BeforeUpdate() override;
  HRESULT AfterUpdate() override;
  HRESULT BeforeCommit() override;
  HRESULT BeforeDelete() override;
  HRESULT AfterDelete() override;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override;
  // A copy is placed as the account that it copies, in the same year, until its number is changed.
  HRESULT PostDuplicate(const Variant& source_id) override;
  HRESULT OnValidate() override;
  // The fields of user-defined objects follow the account's own row.
  LONG GetFoWatchedTableCount() override { return 1; }
  CString GetFoWatchedTableName(LONG /*index*/) override { return L"pk_Borvalin"; }
  _RecordsetPtr GetFoWatchedRecordset(LONG /*index*/) override { return GetRecordset(kMainPart); }
  using _Tv2FlgImpl::Edit;
  int Edit(CWnd* parent) override;
  int ConfirmDelete(CWnd* parent) override;
  CString GetDeleteQuestion() override;
  CString GetLockName() override;

 private:
  using Base = _Tv2FlgImpl<CComFlgObjectPW>;

  // konto.cpp
  // The columns that validation and the save's hooks read of every account.
  enum class Column {
    kNr,
    kId,
    kIdRokuObrotowego,
    kJestLisciem,
    kWynikowe,
    kBilansowe,
    kPozabilansowe,
    kRozrachunkowe,
    kPowiazane,
    kKartotekowe,
    kWalutowe,
    kIdKartoteki,
  };
  // The column of the account's row, found where the rows of its shape hold it rather than by its name.
  static Variant Field(_Recordset* row, Column column);
  Variant Field(Column column) { return Field(GetRecordset(), column); }
  void InicjujDaneKonta();
  void GetParentInfo(std::optional<CString> number);
  // What the account of the row is to its sub-accounts.
  static ParentAccount AsParent(_Recordset* row);
  // The parent and the length of the number, from the row.
  void PlaceByNumber();
  CString StoredNumber();
  // What keeps an account with such uses from being deleted, or S_OK.
  static HRESULT DeleteRefusal(const AccountUsage& usage);
  static AccountKind KindOf(_Recordset* row);
  void SetKindFlags(const AccountKindFlags& flags);
  void SetKindFlags(const AccountKindFlags& flags, _Recordset* row);
  void ClearCurrency();

  // konto_new.cpp
  void UzupelnijKontoParam(IKontoParam& parameters, TextView number);
  void PlaceInChart(IKontoParam& parameters);
  void RequireParentWithoutEntries();
  std::optional<CString> ParentNumberFor(LONG placement, const Variant& selector);
  CString NumberOf(LONG account_id);
  std::optional<std::size_t> SubAccountWidth(TextView parent_number);
  void ChooseAnalyticLength();
  void FillNewRow(TextView number);

  // konto_validation.cpp
  // `value` is the row's number and `number` its text, and both stay so.
  void ValidateAnalytic(_Recordset* row, TextView prefix, Variant& value, CString& number);
  // Pads the analytic part, which begins at `start`, with zeros where the parameters ask for it, and
  // upper-cases the number. True when it wrote the row's number.
  bool UzupelnijNrAnalityki(std::size_t start, TextView number);
  // Adds the fault when the year has another account of the number. Raises the failure of its query. The
  // number that a stored account holds needs no question, and inside a transaction the numbers that it has
  // read already answer, unless the database is to be asked: `number` is the row's as validation read it,
  // or null to ask the database. `row` is the account's main row.
  HRESULT ValidateUniqueNumber(_Recordset* row, const Variant* number);
  // Nothing where the database is to be asked.
  std::optional<bool> IsNumberTakenInChart(_Recordset* row, const Variant& number);
  void ValidateNumber(TextView prefix, TextView number);
  void ValidateCurrency(_Recordset* row);
  void ValidateSettlementRight(_Recordset* row);

  // konto_save.cpp
  com::Ptr<IKontaSyntetyczne> Classification(TextView number, TextView old_number = {});
  void FollowNewNumber();
  void UaktualnijOpisKontaSyntetycznego(TextView number, TextView old_number);
  void UpdateSubAccountFlags();
  void RecheckParent();
  void UstawOjcaLisciem(bool leaf);

  // konto_links.cpp
  void LoadAccount(IFlgDataFactory* factory, LONG account_id);
  void PodlaczKP_TestRokObrotowy(IFlgDataFactory* factory);
  void PodlaczKP_TestKonto(IFlgDataFactory* factory, LONG account_id);
  void PodlaczKP_TestParams(IParamPodlaczaniaKontKarotekowych& request);
  void PodlaczKartotekiPowiazane(IFlgDataFactory* factory, LONG account_id,
                                 IParamPodlaczaniaKontKarotekowych& request, bool show_progress);
  void RequireUnusedSubAccounts();
  void RemoveLink();

  CPKInfoFromComFlgObject chart_{this};
  LONG year_id_ = 0;
  std::optional<ParentAccount> parent_;
  std::optional<AccountUsage> usage_;
  std::size_t max_analytic_length_ = 0;
  bool pads_analytic_ = false;
  bool add_to_classification_ = false;
  bool deletes_registry_accounts_ = false;
  // The session's changes to the chart just before the save writes the row.
  std::uint64_t chart_changes_before_save_ = 0;
};
