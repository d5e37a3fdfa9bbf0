#pragma once

#include "module/api/accounts/borvalin.h"
#include "module/api/accounts/lista_bledow.h"
#include "module/api/startwizard/components.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/tessaran/interfaces/instance.h"

// One run of the set-up of a company: the company, its bank account, the first fiscal year with its chart,
// the parameters, the main user, the rights, the payment cards and the numbering, in one transaction of the
// company's connection. Each stage adds its line to the summary list and steps the bar. A failure anywhere
// rolls everything back, the year of the program included, and says why at the end of the list.
class CPrzebiegKreatora {
 public:
  explicit CPrzebiegKreatora(CWizardDlg& sheet);

  // S_OK when the set-up is committed; otherwise the failure, after the rollback.
  HRESULT Wykonaj();

 private:
  void Etapy();
  void Podmiot();
  void NazwaWeWlasciwosciach();
  void RachunekBankowy();
  void RokObrotowy();
  void PlanKont();
  void Generuj(IBorvalin& generator, _Connection* source);
  void Umiejscow(IUmiejscowienieKont& placement, _Connection* source);
  void KontaSyntetyczne(_Connection* source);
  void Parametry();
  void Personel();
  void Komunikacja();
  void Uprawnienia();
  void KartyPlatnicze();
  void Numeracja();

  // The line of a stage, and a detail under it.
  void Etap(TextView text);
  void Szczegol(TextView first, TextView second);
  void Krok();
  void Zakoncz();
  void Niepowodzenie(const _com_error& error);
  void RaportujNiepodlaczoneKartoteki();
  // The rows that the pages filled and the current stage saves; a failure of the stage names the page and the
  // field of a value in them that the set-up refuses.
  void Wiersze(std::initializer_list<_Recordset*> rows) { wiersze_.assign(rows); }
  CString OpisNiepowodzenia(const _com_error& error) const;

  // Validate and Update, inside the run's transaction unless the object keeps its own.
  static void Sprawdz(IFlgItem* item);
  static void Zapisz(IFlgItem* item, bool own_transaction = false);
  static void Wymagaj(HRESULT hr);
  void SetYear(LONG year_id);

  CWizardDlg& sheet_;
  CWizPage7& page_;
  com::Ptr<IBledyGenerowaniaRokuObrotowego> bledy_;
  bool niepodlaczone_ = false;
  // The failure is the run's end, without lines of its own.
  bool bez_komunikatu_ = false;
  LONG rok_przed_ = kNoId;
  LONG nowy_rok_ = kNoId;
  std::vector<_Recordset*> wiersze_;
};
