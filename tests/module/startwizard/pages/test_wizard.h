#pragma once

#include <map>
#include <memory>

#include "module/api/startwizard/components.h"
#include "module/moduleui/dialogs/wizard_page.h"
#include "module/startwizard/pages/wizard_model.h"
#include "platform/tessaran/interfaces/item.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace test {

// The rows of a new company as the sheet's data objects hold them: read from the database, changed only in
// memory. The new fiscal year is the host's own object.
class TestWizardModel : public CWizardModel {
 public:
  TestWizardModel(IFlgInstance* instance, IFlgDataFactory* factory, _Connection* connection);

  _Connection* Connection() override { return connection_; }
  IFlgInstance* Instance() override { return instance_; }
  IFlgDataFactory* DataFactory() override { return factory_; }
  _Recordset* Parametry() override { return Row(parametry_, L"SELECT * FROM kvo_Parametr"); }
  // The phones and the VAT methods are those of the host's company object, which the host's components
  // change.
  _RecordsetPtr Telefony() override { return Part(kPartTelefony); }
  com::Ptr<IUnknown> PodmiotObiekt() override;
  _RecordsetPtr MetodaVat() override { return Part(kPartMetodaVat); }
  _RecordsetPtr MetodaVatUe() override { return Part(kPartMetodaVatUe); }
  _Recordset* RachunekBankowy() override;
  bool RachunekWUzyciu() override { return rachunek_w_uzyciu; }
  _Recordset* Podmiot() override { return Row(podmiot_, L"SELECT * FROM pd__Podmiot"); }
  _Recordset* Adres() override { return Row(adres_, L"SELECT * FROM adr__Ewid WHERE adr_TypAdresu = 2"); }
  _Recordset* ObiektKom() override { return Row(kom_, L"SELECT * FROM kom_Parametr"); }
  _Recordset* Szef() override { return Row(szef_, L"SELECT * FROM pd_Uzytkownik WHERE uz_Id = 1"); }
  _Recordset* ParamRozrachunkow() override {
    return Row(rozrachunki_, L"SELECT * FROM dkr_ParametrRozrachunkow");
  }
  _Recordset* RokObrotowy() override;
  HRESULT ValidateRokObrotowy(CString* opis) override;
  bool BrakKartyPlatniczej() override { return brak_karty; }
  bool KomponentNumeracji() override { return komponent_numeracji; }
  LONG& FormaKsiegowosci() override { return forma_ksiegowosci; }
  LONG& ZrodloPlanuKont() override { return zrodlo_planu_kont; }
  LONG& ZespolyKont() override { return zespoly_kont; }
  LONG& Sprawozdania() override { return sprawozdania; }
  CString& BazaZrodlowa() override { return baza_zrodlowa; }
  LONG& IdRokuZrodlowego() override { return id_roku_zrodlowego; }
  bool& PrzeniesKKart() override { return przenies_kkart; }
  bool& PrzeniesKRozr() override { return przenies_krozr; }
  LONG& NumerLp() override { return numer_lp; }
  LONG& NumerPozycji() override { return numer_pozycji; }
  LONG TrybAnalityk() override;
  void UstawTrybAnalityk(LONG tryb) override;
  bool MoznaZmienicTrybAnalityk() override;
  CLSID KlasaRejestru() override { return klasa_rejestru; }
  CString& SqlNumeracji() override { return sql_numeracji; }
  void UstawOpis(TextView name, TextView text) override { opisy[CString(name)] = text; }

  // A failure that a getter raises instead of its row.
  HRESULT failure = S_OK;

  bool brak_karty = true;
  bool komponent_numeracji = false;
  LONG forma_ksiegowosci = 0;
  LONG zrodlo_planu_kont = 0;
  LONG zespoly_kont = 0;
  LONG sprawozdania = 0xF;
  CString baza_zrodlowa;
  LONG id_roku_zrodlowego = kBrakRoku;
  bool przenies_kkart = true;
  bool przenies_krozr = true;
  LONG numer_lp = 1;
  LONG numer_pozycji = 1;
  // The analytics' mode may change; asking fails with this code unless it is S_OK.
  bool moze_zmienic_analityki = true;
  HRESULT pytanie_o_analityki = S_OK;
  CLSID klasa_rejestru = CLSID_NULL;
  bool rachunek_w_uzyciu = false;
  CString sql_numeracji;
  std::map<CString, CString> opisy;

 private:
  _Recordset* Row(_RecordsetPtr& rs, TextView sql);
  _RecordsetPtr Part(LONG part);

  com::Ptr<IFlgInstance> instance_;
  com::Ptr<IFlgDataFactory> factory_;
  _ConnectionPtr connection_;
  _RecordsetPtr podmiot_, adres_, kom_, szef_, rozrachunki_, rok_, parametry_, analityki_, rachunek_;
  com::Ptr<IFlgItem> rok_item_;
  com::Ptr<IFlgItem> podmiot_item_;
};

// Pages one at a time in a window, made on their first visit, with Next and Back going where the page says:
// its neighbour, nowhere, or the page of that template id.
class TestSheet {
 public:
  explicit TestSheet(User& user, std::vector<CFlgWizardPage*> pages);

  void Next();
  void Back();
  // The template id of the page on show.
  UINT Shown() const { return pages_[current_]->template_id(); }
  Window Page() const { return Window(*pages_[current_]); }
  CWnd& window() { return window_; }

 private:
  void Follow(LONG target, int step);
  void Show(std::size_t index);

  CWnd window_;
  std::vector<CFlgWizardPage*> pages_;
  std::size_t current_ = 0;
};

// A page that stands for one that a test does not look into.
class BlankPage : public CFlgWizardPage {
 public:
  explicit BlankPage(UINT template_id) : CFlgWizardPage(template_id, nullptr, false) {}
  ui::DialogTemplate Template() const override { return {.body = ui::Label(L"Strona")}; }
};

class WizardPagesTest : public HostTest {
 protected:
  // The screen of a small laptop.
  static constexpr ui::Size kScreen = {1280, 720};

  WizardPagesTest() : model_(instance(), factory(), connection_) {}

  User user_{kScreen};
  TestWizardModel model_;
};

}  // namespace test
