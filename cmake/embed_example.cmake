# Writes OUTPUT, the source of database::UserObjectsExample(), from the first ```sql block of the file DOCUMENT.

file(READ ${DOCUMENT} text)
string(FIND "${text}" "```sql\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DOCUMENT} has no SQL example")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${text}" ${start} -1 rest)
string(FIND "${rest}" "```" length)
string(SUBSTRING "${rest}" 0 ${length} example)
file(WRITE ${OUTPUT} "#include \"database/scripts.h\"

std::string_view database::UserObjectsExample() {
  return R\"example(${example})example\";
}
")
