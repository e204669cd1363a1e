# Fails when a header of the engine includes the dialog framework: the
# engine's drawing functions take the framework's types by references declared
# ahead, and only their own source includes the definitions.
file(GLOB headers "${HEAP_DIR}/*.h")
foreach(header IN LISTS headers)
  file(STRINGS "${header}" lines REGEX "^#include \"framework/")
  if(lines)
    message(SEND_ERROR "${header} includes the framework: ${lines}")
  endif()
endforeach()
