# Writes OUTPUT, the source file behind database/scripts.h, from the files in the list SCRIPTS.

set(entries "")
foreach(script IN LISTS SCRIPTS)
  file(READ ${script} text)
  string(APPEND entries "      {\"${script}\", R\"script(${text})script\"},\n")
endforeach()

file(WRITE ${OUTPUT} "#include \"database/scripts.h\"

std::vector<database::Script> database::Scripts() {
  return {
${entries}  };
}
")
