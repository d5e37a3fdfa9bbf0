#include "module/host/audit/xml_text_writer.h"

#include <pugixml.hpp>

#include "platform/base/encoding.h"
#include "tests/support/common/checks.h"

namespace {

TEST(XmlTextWriter, WritesARecordsetAndLeavesItOnItsRow) {
  const _RecordsetPtr rs = ado::NewRecordset();
  rs->AppendField(L"nazwa", adVarWChar, 20);
  rs->OpenFabricated();
  for (const Variant& name : {Variant(L" a "), Variant(L"  "), Variant::Null()}) {
    rs->AddNew();
    rs->PutValue(0, name);
  }
  rs->PutAbsolutePosition(2);

  CXmlTextWriter writer;
  WriteRecordset(writer, rs, L"t", L"w");
  EXPECT_EQ(writer.Text(),
            L"<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\r\n"
            L"<t>\r\n"
            L"\t<w>\r\n\t\t<nazwa> a </nazwa>\r\n\t</w>\r\n"
            L"\t<w>\r\n\t\t<nazwa/>\r\n\t</w>\r\n"
            L"\t<w>\r\n\t\t<nazwa/>\r\n\t</w>\r\n"
            L"</t>\r\n");
  EXPECT_EQ(rs->GetAbsolutePosition(), 2);
}

TEST(XmlTextWriter, AnyValueReadsBackFromPlainAscii) {
  CXmlTextWriter writer;
  writer.WriteElement(L"v", L"Żółć & <b>]]> &amp; €\x01");
  EXPECT_THAT(writer.Text(), testing::Each(testing::Lt(0x80)));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(base::ToUtf8(writer.Text()).c_str()));
  EXPECT_STREQ(document.child_value("v"), "Żółć & <b>]]> &amp; €\uFFFD");
}

}  // namespace
