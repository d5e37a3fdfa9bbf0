#pragma once

#include "module/userobjects/fields/dynamic_calc.h"

// What every field does: the attributes of its definition row, its window, its value in the object's row,
// and how it follows changes of other fields and of the host (field_reactions.cpp). A field with or without a
// value of its own derives from CFactoryObjectFieldWithData or CFactoryObjectFieldWithoutData.
class CFactoryObjectFieldCommon : public IFactoryObjectField,
                                  public IFieldDialogContext,
                                  public IFieldWithDynamicSqlCalc,
                                  public IFieldChangeNotifier,
                                  public ILinkClickedNotifier {
 public:
  CFactoryObjectFieldCommon(const CFactoryObjectFieldCommon&) = delete;
  CFactoryObjectFieldCommon& operator=(const CFactoryObjectFieldCommon&) = delete;

  // IFactoryObjectField
  CFactoryObjectDefinition* SetOwner(CFactoryObjectDefinition* owner) override { return owner_ = owner; }
  CFactoryObjectDefinition* GetOwner() const override { return owner_; }
  FoFieldType GetTyp() const override { return type_; }
  LONG GetId() const override { return id_; }
  void SetId(LONG id) override { id_ = id; }
  const CString& GetNazwa() const override { return nazwa_; }
  void SetNazwa(TextView name) override { nazwa_ = name; }
  const CString& GetNazwaOkno() const override { return nazwa_okno_; }
  void SetNazwaOkno(TextView name) override { nazwa_okno_ = name; }
  const CString& GetNazwaGrid() const override { return nazwa_grid_; }
  void SetNazwaGrid(TextView name) override { nazwa_grid_ = name; }
  bool GetWidocznoscZakladka() const override;
  void SetWidocznoscZakladka(bool visible) override { widocznosc_zakladka_ = visible; }
  bool GetSzeroka() const override;
  void SetSzeroka(bool wide) override { szeroka_ = wide; }
  LONG GetWiersze() const override { return wiersze_; }
  void SetWiersze(LONG rows) override { wiersze_ = rows; }
  bool GetTylkoDoOdczytu() const override { return tylko_do_odczytu_; }
  void SetTylkoDoOdczytu(bool read_only) override { tylko_do_odczytu_ = read_only; }
  const CString& GetWyliczanieSql() const override { return wyliczanie_sql_; }
  void SetWyliczanieSql(TextView sql) override;
  LONG GetWyliczanieSqlZdarzenie() const override { return wyliczanie_sql_zdarzenie_; }
  void SetWyliczanieSqlZdarzenie(LONG events) override { wyliczanie_sql_zdarzenie_ = events; }
  void ObjectHook1(CComFlgObject&) override {}
  void ObjectHook2(CComFlgObject&) override {}
  void ObjectHook3(CComFlgObject&) override {}
  void ObjectHook4(CComFlgObject&) override {}
  HRESULT CheckValue(const Variant&) override { return S_OK; }
  HRESULT ReadFromRecordset(IFoObject* object, Variant* value) override;
  HRESULT WriteToRecordset(IFoObject* object, const Variant& value) override;
  IFieldChangeNotifier* GetChangeNotifier() override { return this; }
  IFieldWithDynamicSqlCalc* GetDynamicSqlCalc() override { return this; }

  // IFieldDialogContext
  HWND GetDialogWnd() const override { return dialog_wnd_; }
  void SetDialogWnd(HWND window) override { dialog_wnd_ = window; }
  LONG GetDialogKey() const override { return dialog_key_; }
  LONG SetDialogKey(LONG key) override { return dialog_key_ = key; }
  LONG RefreshValue() override;
  LONG RefreshList() override;
  LONG GetControlId() override;
  LONG GetAltControlId() override;

  // IFieldWithDynamicSqlCalc
  void CollectSqlParameters() override;
  // Null is "NULL"; any other value its SQL literal.
  CString GetSqlValue(IFoObject* object) override;
  void ApplySqlParameters(IFoObject* object, CString& sql) override;
  void ComputeValue(IFoObject* object) override { Recompute(object); }

  // IFieldChangeNotifier, ILinkClickedNotifier: field_reactions.cpp
  void OnFieldChanged(IFoObject* object, TextView field) override;
  void OnHostFieldChanged(IFoObject* object, TextView table, TextView column) override;
  void OnEvent(IFoObject* object, LONG events) override;
  void OnDialogLoaded(IFoObject* object) override;
  bool OnLinkClicked(IFoObject* object, TextView sql) override;

  // Raises when the field cannot hold `value`, before it is written into a row: whatever the value comes
  // through, a script, the field's window or a grid's cell.
  virtual void RequireFits(const Variant& /*value*/) const {}

 protected:
  explicit CFactoryObjectFieldCommon(FoFieldType type) : type_(type) {}

  DefinitionKind OwnerKind() const;
  // Kinds 1 and 2 follow no change.
  bool FollowsChanges() const;
  // Choice, look-up and link fields, whose condition names other fields.
  virtual bool HasChoiceMark() const { return false; }
  // The link, whose own SQL names them too.
  virtual bool HasLinkMark() const { return false; }
  const CDynamicCalcParameters& parameters() const { return parameters_; }
  // The value as the object's row holds it; raises.
  Variant ReadValue(IFoObject* object);
  // How the user knows the field: its caption, or its name without one.
  CString Caption() const;
  // Writes into the row what the field may hold or what its computation gave, as the column takes it; raises.
  void WriteValue(IFoObject* object, const Variant& value);

 private:
  LONG SendToWindow(UINT message, LONG value = 0);
  void React(IFoObject* object, bool list_changed, bool value_changed);
  // Computes the value anew and spreads a change to the fields that depend on it.
  void Recompute(IFoObject* object);
  bool Evaluate(IFoObject* object, const CString& sql);
  bool RunLink(TextView sql);

  FoFieldType type_;
  CFactoryObjectDefinition* owner_ = nullptr;
  LONG id_ = -1;
  CString nazwa_;
  CString nazwa_okno_;
  CString nazwa_grid_;
  bool widocznosc_zakladka_ = true;
  bool szeroka_ = false;
  LONG wiersze_ = 1;
  LONG dialog_key_ = -1;
  HWND dialog_wnd_ = nullptr;
  bool tylko_do_odczytu_ = false;
  CString wyliczanie_sql_;
  LONG wyliczanie_sql_zdarzenie_ = 0;
  CDynamicCalcParameters parameters_{*this};
  // Set while the value is being computed: fields that name each other stop there.
  bool recomputing_ = false;
};

// Whether `events` all lie among the bits of `mask`.
inline bool EventsMatch(LONG mask, LONG events) { return (mask & events) == events; }
