#include "module/moduleui/dialogs/add_to_list.h"

#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/ui/controls/lists.h"

Variant DodajDoListy(CWnd& list, const CDrvAddButton& button) {
  const auto item = com::Create<IFlgItem>(button.clsid);
  com::Check(item->New(button.factory, button.context));
  if (com::Demand<IFlgItemView>(item)->Edit(nullptr, button.instance) != S_OK) return Variant::Null();
  Variant id;
  com::Check(com::Demand<IFlgData>(item)->GetCtx(&id));
  if (button.refill) button.refill();
  if (auto* items = dynamic_cast<CItemList*>(&list); items && !id.IsNullOrEmpty())
    items->SelectData(id.ToLong());
  return id;
}
