#include "module/host/audit/xml_text_writer.h"

#include "platform/ado/row_store.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/value_text.h"

namespace {

constexpr wchar_t kLastAscii = L'~';
constexpr wchar_t kReplacementCharacter = L'\uFFFD';

// XML has no way to write the others, not even as references.
bool IsXmlCharacter(wchar_t c) {
  if (c < L' ') return c == L'\t' || c == L'\n' || c == L'\r';
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  return !surrogate && c != 0xFFFE && c != 0xFFFF;
}

CString Escaped(TextView value) {
  CString text;
  for (wchar_t c : value) {
    if (!IsXmlCharacter(c)) c = kReplacementCharacter;
    if (c == L'&') {
      text += L"&amp;";
    } else if (c == L'<') {
      text += L"&lt;";
    } else if (c == L'>') {
      text += L"&gt;";
    } else if (c > kLastAscii) {
      text += base::Format(L"&#%d;", static_cast<LONG>(c));
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

CXmlTextWriter::CXmlTextWriter() { WriteLine(LR"(<?xml version="1.0" encoding="iso-8859-2"?>)"); }

void CXmlTextWriter::OpenElement(TextView name) {
  WriteLine(base::Format(L"<%s>", name));
  open_elements_.emplace_back(name);
}

void CXmlTextWriter::CloseElement() {
  const CString name = std::move(open_elements_.back());
  open_elements_.pop_back();
  WriteLine(base::Format(L"</%s>", name));
}

void CXmlTextWriter::WriteElement(TextView name, TextView value) {
  WriteLine(base::Trim(value).empty() ? base::Format(L"<%s/>", name)
                                      : base::Format(L"<%s>%s</%s>", name, Escaped(value), name));
}

void CXmlTextWriter::WriteLine(TextView line) {
  text_.append(open_elements_.size(), L'\t').append(line).append(L"\r\n");
}

void WriteRecordset(CXmlTextWriter& writer, _Recordset* rs, TextView element, TextView row_element) {
  com::Require(rs, E_POINTER);
  const CXmlElementScope table(writer, element);
  const ado::RowStore& rows = rs->GetRows();
  for (LONG position = 1; position <= rs->GetRecordCount(); ++position) {
    const CXmlElementScope row(writer, row_element);
    const std::vector<Variant> values = rows.Values(rs->RowAt(position));
    for (std::size_t column = 0; column < values.size(); ++column) {
      writer.WriteElement(rows.columns()[column].name, VariantToStr(values[column]));
    }
  }
}
