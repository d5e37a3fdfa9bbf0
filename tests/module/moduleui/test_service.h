#pragma once

#include "module/api/object_types.h"
#include "module/moduleui/views/grid_view.h"
#include "platform/base/format.h"
#include "platform/tessaran/interfaces/flag_chooser.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_frame.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

// A module window over a table of goods, built as a real one would be.
namespace test::goods {

inline constexpr CLSID kObjectClass = "{0C6F6C0B-58A1-4B0D-9A53-6E1D52C7B101}";
inline constexpr CLSID kServiceClass = "{0C6F6C0B-58A1-4B0D-9A53-6E1D52C7B102}";
// Its changes make the list be read again.
inline constexpr CLSID kRelatedClass = "{0C6F6C0B-58A1-4B0D-9A53-6E1D52C7B103}";
inline constexpr LONG kLockType = 910;

// The edit of the object's dialog, and the combos of the filter pane.
inline constexpr UINT kName = 100;
inline constexpr UINT kKind = 101;
inline constexpr UINT kFlag = 102;
// Needs a current row.
inline constexpr UINT kCmdOwn = 17621;

// Gives a container the columns "Nazwa" and "FW".
void Configure(CBaseCnt& container, IFlgInstance* instance, TextView name);

class Service : public CComFlgService {
 public:
  Service();

  ui::Menu GetMenu() const override;
  ui::Menu GetToolTable() const override;
  SubmenuTable<ParamFunction> GetParamFunctions() const override { return functions; }
  SubmenuTable<ReportFunction> GetReports() const override { return reports; }
  std::span<const NamedCommand> GetNamedCommands() const override;

  SubmenuTable<ParamFunction> functions;
  SubmenuTable<ReportFunction> reports;
  // The ids of the rows that kCmdOwn ran on.
  std::vector<LONG> own_runs;

 protected:
  std::unique_ptr<CFlgServiceView> CreateView() override;
};

// Stands for the user at the host's flag dialog.
class FlagChooser : public com::Implements<IFlgFlagChooser> {
 public:
  HRESULT Choose(IFlgInstance*, _Recordset*, LONG, bool, LONG* flag_id, CString* comment) override;

  // Each is swapped with what the dialog was opened with.
  LONG flag = kNoId;
  CString text;
};

// A company with the goods 1 "gwóźdź" and 2 "młotek", and 3 "transport", which is a service.
class ServiceTest : public ModuleTest {
 protected:
  ServiceTest();

  // With a new service object, as after a restart.
  void Open(LONG module_id = 0);
  Grid grid() { return Grid(frame_); }
  std::vector<CString> Names() { return grid().Column(L"Nazwa"); }
  // The next dialog gets this name and OK.
  void ExpectNameDialog(CString name);
  void Notify(const CLSID& clsid, ObjectChange change, const Variant& id = {});

  User user_;
  com::Ptr<FlagChooser> chooser_ = com::Make<FlagChooser>();
  std::vector<com::ClassRegistration> registrations_;
  com::Ptr<Service> service_ = com::Make<Service>();
  Frame frame_;
  Window window_ = user_.Show(frame_);
};

}  // namespace test::goods
