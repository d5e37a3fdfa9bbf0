#pragma once

#include <limits>
#include <span>

#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/window.h"

// What the running program offers its modules. One object answers these interfaces and IFlgDataFactory.
// platform/tessaran/instance.h has shorter ways to ask it the usual things.

namespace pugi {
class xml_node;
}

// No user, no fiscal year, no flag, no group.
inline constexpr LONG kNoId = std::numeric_limits<LONG>::min();

// What happened to an object.
enum class ObjectChange : LONG {
  kRefresh = 0,  // any objects of the class may have changed; with CLSID_NULL, of any class
  kInserted = 1,
  kUpdated = 2,
  kDeleted = 3,
  kPrinted = 4,
};

// The numbers that OpenHostTable and OpenSystemTable take.
inline constexpr LONG kHostTableCurrentUser = 6;
inline constexpr LONG kHostTableAuditSettings = 277;
inline constexpr LONG kHostTableAccountingParameters = 419;
inline constexpr LONG kSystemTableParameters = 716;

struct IFlgInstance : com::Interface<"{9467BA48-BDE6-4B37-A8B0-DF00B21EDD83}"> {
  // S_OK when the class can be created, else S_FALSE.
  virtual HRESULT IsComponentAvailable(TextView prog_id) = 0;
  // The first node of the run-time configuration that the XPath selects; it lives as long as the instance.
  // kErrObjectNotFound when there is none.
  virtual HRESULT QueryConfig(TextView path, pugi::xml_node* node) = 0;

  // Tells every subscriber (IFlgObjectEvents) at once.
  virtual HRESULT NotifyObjectEvent(const CLSID& clsid, ObjectChange change, const Variant& id) = 0;

  // A read-only recordset of the caller's own. E_INVALIDARG for an unknown number.
  virtual HRESULT OpenHostTable(LONG table, _RecordsetPtr* rs) = 0;
  virtual HRESULT OpenSystemTable(LONG table, _RecordsetPtr* rs) = 0;

  // Permissions belong to users. A refusal is E_ACCESSDENIED, with its reason in the error information and
  // in `reason`, which may be null.
  virtual HRESULT CheckPermission(LONG right, CString* reason) = 0;
  virtual HRESULT ShowPermissionRefusal(LONG right, HWND owner) = 0;
  // Access numbers name features that an installation may lack. Refusals are as above.
  virtual HRESULT CheckAccess(LONG access, CString* reason) = 0;
  virtual HRESULT ShowAccessRefusal(LONG access, HWND owner) = 0;
  // The same for a feature of one program of the family. A refusal is shown when there is an owner.
  virtual HRESULT CheckProgramAccess(LONG program, LONG access, HWND owner) = 0;
  virtual HRESULT ShowProgramAccessRefusal(LONG program, LONG access, HWND owner) = 0;
  virtual HRESULT ShowProgramAccessRefusalList(std::span<const LONG> programs, LONG access, HWND owner) = 0;
  // Says that the feature is about to be used; fails unless one of the programs has it.
  virtual HRESULT ConfirmProgramAccess(LONG program, LONG access, HWND owner) = 0;
  virtual HRESULT ConfirmProgramAccessList(std::span<const LONG> programs, LONG access, HWND owner) = 0;

  // Modal. Without an owner the message stands over the current window.
  virtual HRESULT ShowMessage(TextView caption, TextView text, HWND owner) = 0;
  virtual HRESULT ShowMessageWithDetails(TextView caption, TextView text, TextView details, HWND owner) = 0;
  // Stands for the window that the user works in; its handle is null in a program without windows. It also
  // answers IFlgInstanceSwitch.
  virtual HRESULT GetViewHost(com::Ptr<IFlgWnd>* window) = 0;
  // Says what the user is working on.
  virtual HRESULT SetCaption(TextView caption) = 0;

  // The owner of all script objects. E_NOINTERFACE in a host without scripts.
  virtual HRESULT GetScriptRoot(com::Ptr<IUnknown>* root) = 0;
};
using IFlgInstancePtr = com::Ptr<IFlgInstance>;

// The events of the instance's connection point. ObjectEventSubscription is the usual way to listen.
struct IFlgObjectEvents : com::Interface<"{3563434E-40A1-419D-811B-D03BDC517DD9}"> {
  virtual HRESULT OnObjectEvent(const CLSID& clsid, ObjectChange change, const Variant& id) = 0;
};

// Switched off, the program takes no input and holds its change notices back; switched on again it sends one
// kRefresh for each class that changed. The calls come in pairs and nest.
struct IFlgInstanceSwitch : com::Interface<"{F2A34D4E-247C-4190-BC4D-F1C0902ADCEB}"> {
  virtual HRESULT Switch(bool on) = 0;
};

struct IFlgSessionInfo : com::Interface<"{2385D85D-1C9C-4D43-A1EB-7D38EFCE3C67}"> {
  virtual HRESULT GetUserName(CString* name) = 0;
  virtual HRESULT GetUserId(LONG* id) = 0;
  // The user whose rights apply in place of the current user's; an empty name and kNoId when there is none.
  virtual HRESULT GetRightsUserName(CString* name) = 0;
  virtual HRESULT GetRightsUserId(LONG* id) = 0;
  // The member of the staff that the user is, whom a choice of a staff member offers first; kNoId for none.
  virtual HRESULT GetStaffMemberId(LONG* id) = 0;
  // How the host runs this session. Its meaning is the host's, but for kSessionModeUnchecked: the first start
  // of a company then runs without its checks of the user and without its warnings.
  virtual HRESULT GetSessionMode(LONG* mode) = 0;
};
inline constexpr LONG kSessionModeNormal = 0;
inline constexpr LONG kSessionModeUnchecked = 1;

// A full host: flags have rights of their own, and their changes are announced. When a flag is taken off,
// the last three arguments are Null.
struct IFlgInstanceExt : com::Interface<"{7C821E34-A9B3-48B5-9D51-81F4D58220F3}"> {
  // Any answer but S_OK forbids the change.
  virtual HRESULT PrzedZmianaFlagi(LONG group, LONG object_id, const Variant& flag_id, const Variant& name,
                                   const Variant& comment) = 0;
  virtual HRESULT PoZmianieFlagi(LONG group, LONG object_id, const Variant& flag_id, const Variant& name,
                                 const Variant& comment) = 0;
};

// The accounting program. It is also its product interface.
struct IKalvero : com::Interface<"{52367B95-E169-43E3-AE66-B378CB2A7DBC}"> {
  // The fiscal year that the user works in; kNoId while the company has none.
  virtual HRESULT get_IdRokuObrotowego(LONG* year_id) = 0;
  // A year that does not exist is refused with kErrObjectNotFound. kNoId forgets the choice, so that the
  // program works in the company's default year again.
  virtual HRESULT put_IdRokuObrotowego(LONG year_id) = 0;
};

// What any program of the family works in. For the accounting program it is the fiscal year's id.
struct IFlgContext : com::Interface<"{630D3C5A-F16F-4C24-A25D-31276D7C8417}"> {
  virtual HRESULT GetContext(Variant* context) = 0;
};

// The indexes of IFlgTitle::GetTitle.
inline constexpr LONG kProgramTitle = 0;  // captions the program's messages
inline constexpr LONG kCompanyTitle = 1;
inline constexpr LONG kContextTitle = 2;  // what the user works in, as a line of a printout; may be empty

struct IFlgTitle : com::Interface<"{7383884E-B1FA-4D57-BC06-42E8A3BED359}"> {
  virtual HRESULT GetTitle(LONG index, CString* title) = 0;
};

// The progress window of a long operation:
//   Begin, SetTitle, BeginStage, (SetPosition, SetMessage)..., EndStage, ClearTitle, End
// Runs may nest, and an end without its beginning does nothing. Change notices are held back in between, as
// by IFlgInstanceSwitch.
struct IFlgProgress : com::Interface<"{F79359BC-B88C-4B13-A034-F69EF61C5F20}"> {
  virtual HRESULT Begin() = 0;
  virtual HRESULT End() = 0;
  virtual HRESULT BeginStage(TextView text, LONG lower, LONG upper) = 0;
  virtual HRESULT SetPosition(LONG position) = 0;
  virtual HRESULT EndStage() = 0;
  virtual HRESULT SetTitle(TextView title) = 0;
  virtual HRESULT ClearTitle() = 0;
  // The line under the bar, such as the item at hand. A new stage or the end of one clears it.
  virtual HRESULT SetMessage(TextView text) = 0;
};

// The host's diagnostic log.
struct IFlgChangeLog : com::Interface<"{70D170CD-F6B4-4AA4-B518-82877729D28B}"> {
  virtual HRESULT LogChange(TextView text, const CLSID& clsid, const Variant& parameter) = 0;
};
struct IFlgExceptionLog : com::Interface<"{649609EA-324D-4062-8BEF-9E2240C5B235}"> {
  virtual HRESULT LogException(TextView text, HRESULT code, const IID& iid, TextView description) = 0;
};
