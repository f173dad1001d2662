# The README's example, taken from README.md as printed: its CMake snippet and program
# in a new directory, built against the installed prefix, then run offscreen. Still
# running after 3 seconds with nothing on standard error is a pass; it is then ended.
include(${CMAKE_CURRENT_LIST_DIR}/Steps.cmake)
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## Using it in a Qt program" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"Using it in a Qt program\"")
endif()
string(SUBSTRING "${readme}" ${at} -1 section)
foreach(lang cmake cpp)
  string(REGEX MATCH "```${lang}\n(.*)" rest "${section}")
  string(FIND "${CMAKE_MATCH_1}" "```" end)
  if(NOT rest OR end EQUAL -1)
    message(FATAL_ERROR "README.md: no ${lang} block in \"Using it in a Qt program\"")
  endif()
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} block_${lang})
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/app/CMakeLists.txt "${block_cmake}")
file(WRITE ${WORK_DIR}/app/main.cpp "${block_cpp}")
zarn_step("example configure" ${CMAKE_COMMAND} -S ${WORK_DIR}/app -B ${WORK_DIR}/build -G Ninja
          -DCMAKE_PREFIX_PATH=${PREFIX})
zarn_step("example build" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# A runtime directory of its own, as a desktop login gives, so Qt has nothing to warn of.
file(MAKE_DIRECTORY ${WORK_DIR}/runtime)
file(CHMOD ${WORK_DIR}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${WORK_DIR}/runtime
                        ${WORK_DIR}/build/app
                TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout")
  message(FATAL_ERROR "the example ended within 3 seconds (${rc}):\n${out}${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the example wrote to standard error:\n${err}")
endif()
