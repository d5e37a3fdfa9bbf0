#include "platform/tessaran/windows/controls/auto_fill.h"

#include <QtWidgets>

#include "platform/tessaran/sql.h"
#include "platform/ui/controls/edits.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

void CDrvAutoFill::Attach(CEdit& edit, std::vector<CString> texts) {
  texts_ = std::move(texts);
  QStringList list;
  for (const CString& text : texts_) list.push_back(ui::ToQt(text));
  auto* line = qobject_cast<QLineEdit*>(edit.widget());
  com::Require(line, E_INVALIDARG);
  // The edit owns the completer, so that it goes with the edit's widget.
  auto* completer = new QCompleter(list, line);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  line->setCompleter(completer);
  // The list is a window of its own, which would stay over whatever comes after the edit's page or dialog
  // until a key is pressed.
  ui::Watch(
      *line,
      [completer](QEvent& event) {
        if (event.type() == QEvent::Hide && completer->popup()->isVisible()) completer->popup()->hide();
        return false;
      },
      completer);
  if (completer_ && completer_->parent() == line) delete completer_;
  completer_ = completer;
}

void CB_FillDistinct(_Connection* connection, IUnknown* /*instance*/, CFlgDataExchange& dx, UINT id,
                     CDrvAutoFill& fill, TextView table, TextView column) {
  const CString name = SqlName(column);
  const _RecordsetPtr rows = Select(connection, L"SELECT DISTINCT %ls FROM %ls WHERE %ls <> '' ORDER BY %ls",
                                    name, SqlName(table), name, name);
  std::vector<CString> texts;
  for (; !rows->IsEOF(); rows->MoveNext()) texts.push_back(rows->GetValue(0).TextOr(L""));
  fill.Attach(dx.window().Get<CEdit>(id), std::move(texts));
}
