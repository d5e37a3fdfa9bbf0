#include "platform/tessaran/messages.h"

#include "module/api/errors.h"

namespace {

constexpr DrvMessage kMessages[] = {
    {kErrNumberingCancelled, L"Nadawanie numeru analityki zostało anulowane."},
    {kErrOneTimeContractor, L"Kontrahentowi jednorazowemu nie nadaje się numeru analityki."},
    {kErrNoFreeAnalyticNumber, L"Brak wolnych numerów analityki o wymaganej długości."},

    {kErrParentNumberTooLong, L"Numer konta nadrzędnego jest zbyt długi, aby dodać do niego analitykę."},
    {kErrParentHasEntries, L"Nie można dodać analityki do konta, na którym są zapisy."},
    {kErrParentRequired, L"Konto analityczne wymaga wskazania konta nadrzędnego."},
    {kErrSiblingIsSynthetic, L"Nie można dodać konta analitycznego na poziomie konta syntetycznego."},
    {kErrParentBelongsToRegistry,
     L"Nie można dodać analityki do konta kartotekowego ani do konta powiązanego z kartoteką."},

    {kErrDeleteHasEntries, L"Nie można usunąć konta, na którym są zapisy lub bilans otwarcia."},
    {kErrUsedInStatements, L"Nie można usunąć konta, ponieważ jest używane w sprawozdaniach."},
    {kErrUsedInParameters, L"Nie można usunąć konta, ponieważ jest używane w parametrach."},
    {kErrUsedInAutomats, L"Nie można usunąć konta, ponieważ jest używane w automatach księgowych."},
    {kErrDeleteLinkedAccount, L"Nie można usunąć konta powiązanego z kartoteką. Najpierw odłącz kartoteki."},
    {kErrDeleteRegistryAccount,
     L"Nie można usunąć konta kartotekowego. Usuń element kartoteki albo odłącz kartotekę."},
    {kErrUsedInSchemes, L"Nie można usunąć konta, ponieważ jest używane w schematach importu."},
    {kErrUsedInStamps, L"Nie można usunąć konta, ponieważ jest używane w pieczątkach księgowych."},

    {kErrAlreadyLinked, L"Konto jest już powiązane z kartoteką albo jest kontem kartotekowym."},
    {kErrLinkHasSubAccounts, L"Nie można podłączyć kartotek do konta, które ma konta analityczne."},
    {kErrLinkHasEntries, L"Nie można podłączyć kartotek do konta, na którym są zapisy."},
    {kErrUnlinkHasEntries,
     L"Nie można odłączyć kartotek, ponieważ na koncie lub jego analitykach są zapisy."},
    {kErrNotLinked, L"Konto nie jest powiązane z kartoteką."},
    {kErrUnlinkRegistryAccount,
     L"To konto kartotekowe. Kartoteki odłącza się od konta, do którego zostały podłączone."},

    {kErrNumberHasNoParent, L"Konto syntetyczne nie ma konta nadrzędnego."},
    {kErrNoMatchingAccount, L"Żadne konto nie pasuje do podanego wzorca."},
    {kErrAccountNotFound, L"Brak konta w planie kont."},
    {kErrInvalidAccountNumber, L"Niepoprawny numer konta albo brak konta nadrzędnego w planie kont."},
    {kErrNotLeafAccount, L"Konto nie jest kontem ostatniego poziomu."},
    {kErrDuplicateAccountNumber, L"Konto o tym numerze już istnieje w planie kont."},
    {kErrAccountNumberEmpty, L"Proszę wpisać numer konta."},
    {kErrAnalyticNumberTooLong, L"Zbyt długi numer analityki."},
    {kErrTypeComesFromParent, L"Konto analityczne ma zawsze typ swojego konta syntetycznego."},
    {kErrNotBalanceAccount, L"Stawkę VAT można przypisać tylko do konta bilansowego."},
    {kErrAccountTypeRequired, L"Proszę wybrać typ konta."},
    {kErrCurrencyRequired, L"Konto walutowe musi mieć wybraną walutę."},
    {kErrUnknownCategory, L"Nie ma kategorii pozycji dekretu o podanym identyfikatorze."},

    {kErrInvalidRegistry, L"Dane kartoteki są niepoprawne."},
    {kErrRegistryBuiltIn, L"Kartotek stałych nie można dodawać ani usuwać."},
    {kErrRegistryInUse, L"Nie można usunąć kartoteki, która jest podłączona do konta."},
    {kErrInvalidElement, L"Dane elementu kartoteki są niepoprawne."},
    {kErrElementHasEntries, L"Nie można usunąć elementu kartoteki, na którego kontach są zapisy."},

    {kErrYearClosed, L"Rok obrotowy jest zamknięty. Jego planu kont nie można zmieniać."},
    {kErrContractorSymbolUnavailable,
     L"Nie możesz użyć symbolu kontrahenta przy tworzeniu nazwy kont dostawców ani odbiorców."},
    {kErrYearChoiceCancelled, L"Nie wybrano roku obrotowego."},
    {kErrChartHasUntypedAccounts, L"W planie kont istnieją konta bez typu."},
    {kErrChartHasInvalidNumbers, L"W planie kont istnieją konta z nieprawidłowym numerem analityki."},
    {kErrClassificationLocked, L"Nie można zablokować klasyfikacji kont. Spróbuj ponownie."},

    {kErrBrakBilansuOtwarcia, L"Rok obrotowy nie ma bilansu otwarcia."},
    {kErrBilansOtwarciaZerowy, L"Kwota bilansu otwarcia jest równa 0."},
    {kErrBilansOtwarciaNiezbilansowany, L"Kwoty Wn i Ma bilansu otwarcia nie są równe."},
    {kErrBOKontoNiebilansowe, L"Bilans otwarcia zawiera konto niebilansowe."},
    {kErrBOKontoNieistniejace, L"Bilans otwarcia zawiera nieistniejące konto."},
    {kErrBOKontoMaAnalityki, L"Bilans otwarcia zawiera konto posiadające kolejne poziomy analityki."},
    {kErrBOPozycjaIstnieje, L"Konto ma już pozycję w bilansie otwarcia."},
    {kErrBrakPoprzedniegoRoku, L"Nie ma poprzedniego roku obrotowego."},
    {kErrBilansOtwarciaZatwierdzony,
     L"Bilans otwarcia został już zatwierdzony. Zmienić go można tylko korektą."},
    {kErrBODostawyNiezgodne, L"Suma dostaw pozycji walutowej nie jest równa jej kwocie w walucie."},
    {kErrBORozniceKursowe,
     L"Na koncie zaksięgowano różnice kursowe. Dostaw jego pozycji nie można zmienić ani usunąć."},
    {kErrBOPrzeniesienieZatwierdzony,
     L"Bilans otwarcia został już zatwierdzony. Nie można przenieść do niego bilansu zamknięcia."},
    {kErrBOPustyPlanKont, L"Plan kont w bieżącym roku obrotowym jest pusty."},
    {kErrBOBrakKontDoPrzeniesienia, L"W poprzednim roku obrotowym nie ma sald do przeniesienia."},
    {kErrBOPrzeniesienieRokZamkniety,
     L"Rok obrotowy jest zamknięty. Nie można przenieść do niego bilansu zamknięcia."},
    {kErrBOPrzeniesienieZakonczone, L"Przenoszenie bilansu zamknięcia zostało zakończone."},
    {kErrDokumentNieWBilansie, L"Tego dokumentu rozliczeniowego nie ma w bilansie otwarcia."},
    {kErrDokumentNieIstnieje, L"Nie ma takiego dokumentu rozliczeniowego."},
    {kErrDokumentJuzWBilansie, L"Dokument rozliczeniowy jest już w bilansie otwarcia."},
    {kErrDokumentyBezPozycji,
     L"Dokumenty rozliczeniowe konta %s po stronie %s nie mają pozycji w bilansie otwarcia.",
     L"Dokumenty rozliczeniowe nie mają pozycji w bilansie otwarcia."},
    {kErrDokumentBezWartosci, L"Dokument rozliczeniowy %s konta %s nie ma wartości.",
     L"Dokument rozliczeniowy nie ma wartości."},
    {kErrDokumentPoRozpoczeciuRoku,
     L"Dokument rozliczeniowy %s konta %s musi mieć datę sprzed początku roku obrotowego.",
     L"Dokument rozliczeniowy bilansu otwarcia musi mieć datę sprzed początku roku obrotowego."},
    {kErrDokumentNieDoUsuniecia,
     L"Tego dokumentu rozliczeniowego nie można usunąć z bilansu otwarcia, można go tylko odłączyć."},
};

}  // namespace

// Nothing refers to it, so the build names it to the linker.
extern const CDrvMessageTable kChartMessages(kMessages);
