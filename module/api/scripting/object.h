#pragma once

#include "platform/com/variant.h"
#include "platform/tessaran/interfaces/instance.h"

// What script objects say to each other and to the host. Scripts see none of it.
namespace QXE {

// The host's application, as the parent of the windows that scripts open.
struct IApplicationContext : com::Interface<"{BB3103BC-A258-4FA3-8365-E736C8545D29}", IFlgWnd> {};

// Ties script objects into a tree with the host's script root on top. A child holds a reference to its owner,
// never the other way round.
struct IObject : com::Interface<"{43C75C6E-79B6-4A85-8DEA-FFF5AC749916}"> {
  // The owner may be null.
  virtual HRESULT SetOwner(IObject* owner) = 0;
  virtual HRESULT AttachChild(IObject* child) = 0;
  virtual HRESULT ReleaseChild(IObject* child) = 0;
  // The orderly end of an object that scripts may still hold: it leaves its owner and their calls fail.
  virtual HRESULT Disconnect() = 0;

  // The root answers these three. E_POINTER for an object that is not under it.
  virtual HRESULT GetContext(com::Ptr<IApplicationContext>* context) = 0;
  virtual HRESULT GetInstance(IFlgInstancePtr* instance) = 0;
  virtual HRESULT GetApplication(com::Ptr<IUnknown>* application) = 0;

  // E_UNEXPECTED without one.
  virtual HRESULT GetOwner(com::Ptr<IObject>* owner) = 0;
  // The data object behind the script object; E_NOTIMPL when there is none.
  virtual HRESULT GetInnerObject(com::Ptr<IUnknown>* inner) = 0;
  // -1 for an object without a key.
  virtual HRESULT GetId(Variant* id) = 0;
};

// Marks a script root under which user components may run.
struct IScriptRoot : com::Interface<"{6FA331DE-7C8B-4FA4-99E0-ECC77F821822}"> {};

// Values that the creator of a script object leaves with it. The class gives the indexes their meaning.
struct IObjectContext : com::Interface<"{31DD5A85-F042-4240-AF0A-B504C29F9CF0}"> {
  virtual HRESULT GetValue(LONG index, Variant* value) = 0;
  virtual HRESULT SetValue(LONG index, const Variant& value) = 0;
};

// Loads and makes the script objects of one class of data objects.
struct IObjectManager : com::Interface<"{A16D7AFF-CC30-425D-8272-808E0DA2151E}"> {
  // An object that is still alive is not loaded again.
  virtual HRESULT LoadObject(const Variant& key, com::Ptr<IDispatch>* object) = 0;
  // `parameters` go to IFlgItem::New. Nothing is saved.
  virtual HRESULT CreateObject(const Variant& parameters, com::Ptr<IDispatch>* object) = 0;
  // A VT_I4, or Null or Empty when the key names nothing.
  virtual HRESULT ResolveId(const Variant& key, Variant* id) = 0;
};

}  // namespace QXE
