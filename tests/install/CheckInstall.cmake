# Builds a consumer against the installed prefix with CMake (every installed header
# included) and with pkg-config, and runs it.
include(${CMAKE_CURRENT_LIST_DIR}/Steps.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
zarn_step("consumer configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}/build
          -G Ninja -DCMAKE_PREFIX_PATH=${PREFIX})
zarn_step("consumer build" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/consumer
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "lines: 2")
  message(FATAL_ERROR "consumer run failed: ${rc} ${out}")
endif()

# The same program through pkg-config alone.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs zarnmemo RESULT_VARIABLE rc OUTPUT_VARIABLE flags
                ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(rc)
  message(FATAL_ERROR "pkg-config zarnmemo: ${err}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
zarn_step("pkg-config build" ${CXX} -std=c++20 ${SOURCE_DIR}/tests/install/consumer/main.cpp ${flags}
          -o ${WORK_DIR}/pc-consumer)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/pc-consumer
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "lines: 2")
  message(FATAL_ERROR "pkg-config consumer run failed: ${rc} ${out}")
endif()
