// The events of a user-defined object go to the procedures of the same name of the object that a script gave
// it as Zdarzenia; one that has no such procedure does not hear that event. A question is answered by the
// procedure's result. A field dialog's question is refused only by False; a grid of positions goes on only on
// True, so that any other answer, 1 for one, refuses there. No answer, or a procedure that the listener
// lacks, lets either go on.

#include "app/components/userobjects/user_object.h"

namespace app {
namespace {

// Null when the listener has no such procedure.
std::optional<Variant> CallListener(IDispatch* listener, TextView procedure, std::vector<Variant> args) {
  DISPID id = 0;
  if (!listener || FAILED(listener->GetIDsOfNames(procedure, &id))) return std::nullopt;
  Variant result;
  com::Check(listener->Invoke(id, DISPATCH_METHOD, args, &result));
  return result;
}

Variant ScriptObjectOf(IUnknown* position) {
  com::Ptr<IDispatch> script;
  if (const auto object = com::Query<IFoScriptObject>(position)) com::Check(object->GetScriptObject(&script));
  return script;
}

HRESULT Tell(IDispatch* listener, TextView procedure, std::vector<Variant> args) {
  return com::Guarded([&] { CallListener(listener, procedure, std::move(args)); });
}

// How the caller reads an answer that is there.
enum class Gate { kUnlessFalse, kOnlyTrue };

// The answer as a 16-bit boolean word: True is -1, so 1 is not True.
bool IsTrueWord(const Variant& answer) {
  if (answer.vt() == VT_BOOL) return answer.ToBool();
  Variant number;
  if (FAILED(com::Guarded([&] { number = answer.ChangeType(VT_I4); }))) return false;
  return number.ToLong() == -1;
}

HRESULT Ask(IDispatch* listener, TextView procedure, std::vector<Variant> args, bool* allowed,
            Gate gate = Gate::kUnlessFalse) {
  if (!allowed) return E_POINTER;
  *allowed = true;
  return com::Guarded([&] {
    const std::optional<Variant> answer = CallListener(listener, procedure, std::move(args));
    if (!answer || answer->IsNullOrEmpty()) return;
    *allowed = gate == Gate::kOnlyTrue ? IsTrueWord(*answer) : answer->ToBool();
  });
}

}  // namespace

HRESULT FoObject::BeforeValueChange(TextView field, const Variant& value, bool* allowed) {
  return Ask(listener_, L"PrzedZmianaWartosci", {field, value}, allowed);
}
HRESULT FoObject::AfterValueChange(TextView field) { return Tell(listener_, L"PoZmianieWartosci", {field}); }
HRESULT FoObject::LinkClicked(TextView field) { return Tell(listener_, L"PoKliknieciuLinku", {field}); }

HRESULT FoObject::BeforeNewPositionValue(TextView grid, const Variant& field, const Variant& value,
                                         bool* allowed) {
  return Ask(listener_, L"PrzedWartosciaNowejPozycji", {grid, field, value}, allowed, Gate::kOnlyTrue);
}
HRESULT FoObject::AfterNewPositionValue(TextView grid, LONG row) {
  return Tell(listener_, L"PoWartosciNowejPozycji", {grid, row});
}
HRESULT FoObject::BeforePositionValue(TextView grid, LONG row, const Variant& field, const Variant& value,
                                      bool* allowed) {
  return Ask(listener_, L"PrzedWartosciaPozycji", {grid, row, field, value}, allowed, Gate::kOnlyTrue);
}
HRESULT FoObject::AfterPositionValue(TextView grid, LONG row) {
  return Tell(listener_, L"PoWartosciPozycji", {grid, row});
}
HRESULT FoObject::BeforeDeleteRow(TextView grid, LONG row, bool* allowed) {
  return Ask(listener_, L"PrzedUsunieciemWiersza", {grid, row}, allowed, Gate::kOnlyTrue);
}
HRESULT FoObject::AfterDeleteRow(TextView grid, LONG row) {
  return Tell(listener_, L"PoUsunieciuWiersza", {grid, row});
}
HRESULT FoObject::BeforeAddPosition(TextView grid, IUnknown* position, bool* allowed) {
  return Ask(listener_, L"PrzedDodaniemPozycji", {grid, ScriptObjectOf(position)}, allowed, Gate::kOnlyTrue);
}
HRESULT FoObject::AfterAddPosition(TextView grid, LONG row) {
  return Tell(listener_, L"PoDodaniuPozycji", {grid, row});
}
HRESULT FoObject::BeforeEditPosition(TextView grid, LONG row, IUnknown* position, bool* allowed) {
  return Ask(listener_, L"PrzedEdycjaPozycji", {grid, row, ScriptObjectOf(position)}, allowed,
             Gate::kOnlyTrue);
}
HRESULT FoObject::AfterEditPosition(TextView grid, LONG row) {
  return Tell(listener_, L"PoEdycjiPozycji", {grid, row});
}
HRESULT FoObject::BeforeDeletePosition(TextView grid, LONG row, bool* allowed) {
  return Ask(listener_, L"PrzedUsunieciemPozycji", {grid, row}, allowed, Gate::kOnlyTrue);
}
HRESULT FoObject::AfterDeletePosition(TextView grid, LONG row) {
  return Tell(listener_, L"PoUsunieciuPozycji", {grid, row});
}

HRESULT FoObject::MenuCommand(TextView field, TextView item) {
  return Tell(listener_, L"PoWyborzePolecenia", {field, item});
}
HRESULT FoObject::PageActivated(LONG page) { return Tell(listener_, L"PoAktywacjiZakladki", {page}); }
HRESULT FoObject::PageDeactivated(LONG page) { return Tell(listener_, L"PoDezaktywacjiZakladki", {page}); }
HRESULT FoObject::PageLoaded(LONG page) { return Tell(listener_, L"PoZaladowaniuZakladki", {page}); }
HRESULT FoObject::BeforeLink(TextView field, TextView target, bool* allowed) {
  return Ask(listener_, L"PrzedUruchomieniemLinku", {field, target}, allowed);
}
HRESULT FoObject::AfterLink(TextView field, TextView target, bool not_run) {
  return Tell(listener_, L"PoUruchomieniuLinku", {field, target, not_run});
}

}  // namespace app
