#pragma once

#include <vector>

#include "platform/ado/ado.h"

// Builds an indented XML document in memory. Names must be valid XML names. In values, markup and whatever
// is not ASCII become references, so the text agrees with its declared encoding however it is stored.
class CXmlTextWriter {
 public:
  CXmlTextWriter();

  void OpenElement(TextView name);
  void CloseElement();
  // A value of blanks only gives an empty element.
  void WriteElement(TextView name, TextView value);

  const CString& Text() const { return text_; }

 private:
  void WriteLine(TextView line);

  std::vector<CString> open_elements_;
  CString text_;
};

// Keeps an element open for as long as it lives.
class CXmlElementScope {
 public:
  CXmlElementScope(CXmlTextWriter& writer, TextView name) : writer_(writer) { writer_.OpenElement(name); }
  CXmlElementScope(const CXmlElementScope&) = delete;
  CXmlElementScope& operator=(const CXmlElementScope&) = delete;
  ~CXmlElementScope() { writer_.CloseElement(); }

 private:
  CXmlTextWriter& writer_;
};

// One element that holds an element for each row, which holds one for each column. The recordset keeps its
// position.
void WriteRecordset(CXmlTextWriter& writer, _Recordset* rs, TextView element, TextView row_element);
