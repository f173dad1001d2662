# A README example, taken from README.md as printed: the code blocks of its section
# (SECTION, by default the widget's; LANGS, by default cmake,cpp) in a new directory,
# built against the installed prefix, then run offscreen. Still running after 3 seconds
# with nothing on standard error is a pass; it is then ended.
include(${CMAKE_CURRENT_LIST_DIR}/Steps.cmake)
if(NOT SECTION)
  set(SECTION "Using it in a Qt program")
endif()
if(NOT LANGS)
  set(LANGS cmake cpp)
endif()
string(REPLACE "," ";" LANGS "${LANGS}")
set(file_cmake CMakeLists.txt)
set(file_cpp main.cpp)
set(file_qml main.qml)
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## ${SECTION}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"${SECTION}\"")
endif()
string(SUBSTRING "${readme}" ${at} -1 section)
foreach(lang ${LANGS})
  string(REGEX MATCH "```${lang}\n(.*)" rest "${section}")
  string(FIND "${CMAKE_MATCH_1}" "```" end)
  if(NOT rest OR end EQUAL -1)
    message(FATAL_ERROR "README.md: no ${lang} block in \"${SECTION}\"")
  endif()
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} block_${lang})
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
foreach(lang ${LANGS})
  file(WRITE ${WORK_DIR}/app/${file_${lang}} "${block_${lang}}")
endforeach()
zarn_step("example configure" ${CMAKE_COMMAND} -S ${WORK_DIR}/app -B ${WORK_DIR}/build -G Ninja
          -DCMAKE_PREFIX_PATH=${PREFIX})
zarn_step("example build" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# A runtime directory of its own, as a desktop login gives, so Qt has nothing to warn of.
file(MAKE_DIRECTORY ${WORK_DIR}/runtime)
file(CHMOD ${WORK_DIR}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
                        XDG_RUNTIME_DIR=${WORK_DIR}/runtime
                        ${WORK_DIR}/build/app
                TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout")
  message(FATAL_ERROR "the example ended within 3 seconds (${rc}):\n${out}${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the example wrote to standard error:\n${err}")
endif()
