# Fails unless LIBRARY's dynamic symbol table defines exactly the seven JNI functions of
# scsi.ScsiPassThrough.
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "(^|\n)[^ \n]+" names "${table}")
list(TRANSFORM names STRIP)
list(SORT names)
set(expected
  Java_scsi_ScsiPassThrough_Install
  Java_scsi_ScsiPassThrough_QuilletEnumDevices
  Java_scsi_ScsiPassThrough_QuilletExecuteCommand
  Java_scsi_ScsiPassThrough_QuilletGetAdapterCaps
  Java_scsi_ScsiPassThrough_QuilletGetAdapterCount
  Java_scsi_ScsiPassThrough_QuilletRescanBus
  Java_scsi_ScsiPassThrough_Uninstall)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${names}")
