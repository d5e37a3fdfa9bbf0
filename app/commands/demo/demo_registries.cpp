#include "app/commands/demo/demo_registries.h"

#include <span>

#include "module/api/source_kinds.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

enum AddressOwner : LONG { kOfContractor = 1, kOfEmployee = 3, kOfPartner = 6 };
enum ContractorKind : LONG { kBoth = 0, kSupplier = kSourceSuppliers, kCustomer = kSourceCustomers };

struct Address {
  TextView name;
  TextView symbol;
  TextView tax_number;
  TextView country = L"Polska";
};

struct Contractor {
  ContractorKind kind;
  Address address;
};

constexpr Contractor kContractors[] = {
    {kSupplier, {L"Tartak Drewlas Kaźmierczak i Syn sp.j.", L"DREWLAS", L"9952601817"}},
    {kSupplier, {L"Fabryka Okuć Żuraw sp. z o.o.", L"OKUCIA", L"9959083018"}},
    {kSupplier, {L"Hurtownia Farb i Lakierów Lakmal", L"LAKMAL", L"9909139099"}},
    {kSupplier, {L"Płytopol Wschód S.A.", L"PLYTOPOL", L"9996030826"}},
    {kSupplier, {L"Nadrzeczna Energia Obrót S.A.", L"ENERGIA", L"9946281940"}},
    {kSupplier, {L"Biurowiec Pod Jesionami sp. z o.o.", L"BIUROWIEC", L"9918190935"}},
    {kSupplier, {L"Chyży Kurier Łukasz Węgrzyn", L"CHYZY", L"9954323191"}},
    {kSupplier, {L"Kancelaria Rachunkowa Saldo i Wspólnicy", L"SALDO", L"9948757499"}},
    {kSupplier, {L"Światłowód Małopolski sp. z o.o.", L"SWIATLOWOD", L"9911862521"}},
    {kSupplier, {L"Stacja Paliw Na Rozdrożu s.c.", L"ROZDROZE", L"9976018957"}},
    {kBoth, {L"PPHU Dąbex Grzegorz Dąbek", L"DABEX", L"9955979717"}},
    {kBoth, {L"Zakład Tapicerski Źrebiec", L"TAPICER", L"9914710496"}},
    {kBoth, {L"Szkło i Lustra Jaśmin sp. z o.o.", L"SZKLARZ", L"9974650757"}},
    {kBoth, {L"Stolarnia Marii i Józefa Kołodziejów", L"STOLMAR", L"9923667127"}},
    {kCustomer, {L"Hotel Leśne Zacisze sp. z o.o.", L"ZACISZE", L"9976842685"}},
    {kCustomer, {L"Salon Meblowy Stary Kredens", L"KREDENS", L"9946563213"}},
    {kCustomer, {L"Żółty Dom Wyposażenie Wnętrz S.A.", L"ZOLTYDOM", L"9922330791"}},
    {kCustomer, {L"Przedszkole Niepubliczne Kaczeńce", L"KACZENCE", L"9924402684"}},
    {kCustomer, {L"Wspólnota Mieszkaniowa Lipowa 14", L"LIPOWA", L"9959952891"}},
    {kCustomer, {L"Księgarnia Gęsie Pióro Anna Ślusarz", L"GESIEPIORO", L"9907866665"}},
    {kCustomer, {L"Restauracja Stary Młyn nad Łęgiem", L"MLYN", L"9917603134"}},
    {kCustomer, {L"Pracownia Architektury Prostokąt sp.p.", L"PROSTOKAT", L"9972159017"}},
    {kCustomer, {L"Przychodnia Rodzinna Zdrówko sp. z o.o.", L"ZDROWKO", L"9909281590"}},
    {kCustomer, {L"Cukiernia Braci Ćmielów s.c.", L"CMIEL", L"9901396247"}},
    {kCustomer, {L"Ośrodek Wypoczynkowy Sosnówka", L"SOSNOWKA", L"9959571172"}},
    {kCustomer, {L"Budwis Generalny Wykonawca S.A.", L"BUDWIS", L"9977741213"}},
    {kCustomer, {L"Wnętrza d'Oro Beata Złotnik", L"DORO", L"9954728031"}},
    {kCustomer, {L"100% Drewna sp. z o.o.", L"NATURA", L"9985280844"}},
    {kSupplier, {L"Tannholzer Beschläge GmbH", L"TANNHOLZ", L"DE999999995", L"Niemcy"}},
    {kCustomer, {L"Vltavín Nábytek s.r.o.", L"VLTAVIN", L"CZ99999994", L"Czechy"}},
    {kCustomer, {L"Fjellstue Interiør AS", L"FJELLSTUE", L"999999999", L"Norwegia"}},
};

struct Person {
  TextView first_name;
  TextView last_name;
};

constexpr Person kEmployees[] = {
    {L"Agnieszka", L"Bąkowska"}, {L"Michał", L"Cieślak"},      {L"Elżbieta", L"Drożdż"},
    {L"Paweł", L"Gołębiowski"},  {L"Joanna", L"Jastrzębska"},  {L"Łukasz", L"Kędzierski"},
    {L"Małgorzata", L"Łęcka"},   {L"Tomasz", L"Niedźwiecki"},  {L"Zofia", L"Pająk-Wrońska"},
    {L"Rafał", L"Śliwiński"},    {L"Katarzyna", L"Wójtowicz"}, {L"Jędrzej", L"Żurawski"},
};
constexpr Person kPartners[] = {{L"Barbara", L"Modrzewska"}, {L"Stanisław", L"Modrzewski"}};

constexpr TextView kServices[] = {L"Projektowanie wnętrz", L"Montaż mebli", L"Renowacja", L"Transport"};

void AddAddress(IFlgDataFactory* factory, AddressOwner owner, LONG owner_id, const Address& address) {
  Execute(
      ActiveConnection(factory),
      L"INSERT INTO adr__Ewid (adr_Id, adr_TypAdresu, adr_IdObiektu, adr_Nazwa, adr_Symbol, adr_NIP, "
      L"adr_IdPanstwo) SELECT %ld, %ld, %ld, '%ls', '%ls', '%ls', pa_Id FROM sl_Panstwo WHERE pa_Nazwa='%ls'",
      NewIdFor(factory, L"adr__Ewid"), owner, owner_id, SqlOkStringW(address.name),
      SqlOkStringW(address.symbol), SqlOkStringW(address.tax_number), SqlOkStringW(address.country));
}

void AddContractors(IFlgDataFactory* factory) {
  for (LONG id = 1; const Contractor& contractor : kContractors) {
    const CString number = SqlText(L"'%05ld'", id);
    Execute(ActiveConnection(factory),
            L"INSERT INTO kh__Kontrahent (kh_Id, kh_Rodzaj, kh_NrAnalitykaD, kh_NrAnalitykaO) "
            L"VALUES (%ld, %ld, %ls, %ls)",
            id, contractor.kind, contractor.kind == kCustomer ? L"NULL" : number,
            contractor.kind == kSupplier ? L"NULL" : number);
    AddAddress(factory, kOfContractor, id++, contractor.address);
  }
}

// `insert` takes the id, which is also the analytic number, the first name and the last name.
void AddPeople(IFlgDataFactory* factory, AddressOwner owner, std::span<const Person> people,
               TextView insert) {
  for (LONG id = 1; const auto& [first_name, last_name] : people) {
    Execute(ActiveConnection(factory), insert, id, id, SqlOkStringW(first_name), SqlOkStringW(last_name));
    AddAddress(factory, owner, id++, {.name = base::Format(L"%ls %ls", last_name, first_name)});
  }
}

}  // namespace

void AddDemoElements(IFlgDataFactory* factory) {
  AddContractors(factory);
  AddPeople(factory, kOfEmployee, kEmployees,
            L"INSERT INTO pr_Pracownik (pr_Id, pr_NrAnalityki, pr_Imie, pr_Nazwisko) "
            L"VALUES (%ld, '%05ld', '%ls', '%ls')");
  AddPeople(factory, kOfPartner, kPartners,
            L"INSERT INTO pd_Wspolnik (pw_Id, pw_NrAnalityka, pw_Imie, pw_Nazwisko) "
            L"VALUES (%ld, '%03ld', '%ls', '%ls')");
  Execute(ActiveConnection(factory),
          L"INSERT INTO dks_Kasa (ks_Id, ks_Analityka, ks_Symbol, ks_Nazwa) VALUES (1, '001', 'KG', 'Kasa "
          L"główna') "
          L"UPDATE rb__RachBankowy SET rb_Analityka='001', rb_Nazwa='Rachunek podstawowy', "
          L"rb_Numer='38 9990 0001 0000 1485 2538 8853' WHERE rb_Podstawowy=1 "
          L"INSERT INTO rb__RachBankowy (rb_Id, rb_Analityka, rb_Nazwa, rb_Numer) VALUES "
          L"(2, '002', 'Rachunek płacowy', '16 9990 0001 0000 9336 3387 5004')");
}

LONG AddDemoOwnRegistry(IFlgDataFactory* factory) {
  const _ConnectionPtr connection = ActiveConnection(factory);
  const LONG id = NewIdFor(factory, L"pk_Kartoteka");
  Execute(connection,
          L"INSERT INTO pk_Kartoteka (kw_Id, kw_Typ, kw_Nazwa, kw_DlugoscAnalityki) "
          L"VALUES (%ld, %ld, 'Rodzaje usług', 2)",
          id, kRegistryOwn);
  for (LONG number = 1; const TextView service : kServices) {
    Execute(connection,
            L"INSERT INTO pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_Nazwa, kwp_NrAnalityki) "
            L"VALUES (%ld, %ld, '%ls', '%02ld')",
            NewIdFor(factory, L"pk_KartotekaPozycja"), id, SqlOkStringW(service), number++);
  }
  return id;
}

}  // namespace app
