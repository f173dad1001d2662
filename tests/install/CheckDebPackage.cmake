# `cpack -G DEB` on the build tree, and the package's file list: the libraries, public
# headers, CMake package, pkg-config file, licence, Designer plugin and, where built
# (QUICK), the QML module; no internal header.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BINARY_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()
file(GLOB deb ${WORK_DIR}/zarnmemo_${VERSION}_*.deb)
if(NOT deb)
  message(FATAL_ERROR "no zarnmemo_${VERSION}_*.deb in ${WORK_DIR}:\n${out}")
endif()
execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "dpkg-deb --contents ${deb} failed")
endif()
set(wanted
  "./usr/include/ZarnMemo/ZarnThings.h" "./usr/include/ZarnMemo/TZarnMemo.h" "./usr/include/ZarnMemo/ZarnVersion.h"
  "./usr/include/ZarnMemo/ZarnExport.h" "./usr/lib/libZarnMemo\\.(a|so)" "./usr/lib/libZarnMemoCore\\.(a|so)"
  "./usr/lib/cmake/ZarnMemo/ZarnMemoConfig.cmake" "./usr/lib/cmake/ZarnMemo/ZarnMemoConfigVersion.cmake"
  "./usr/lib/cmake/ZarnMemo/ZarnMemoTargets.cmake" "./usr/lib/pkgconfig/zarnmemo.pc"
  "./usr/share/doc/zarnmemo/LICENSE" "./usr/lib/qt6/plugins/designer/libzarnmemo_designer.so")
if(QUICK)
  list(APPEND wanted "./usr/lib/qt6/qml/ZarnMemo/qmldir" "./usr/lib/qt6/qml/ZarnMemo/libzarnmemo_qml\\.so")
endif()
foreach(path ${wanted})
  if(NOT listing MATCHES " ${path}\n")
    message(FATAL_ERROR "the package lacks ${path}:\n${listing}")
  endif()
endforeach()
foreach(path ZarnPaintGate.h QtCanvas.h QtShaper.h QtHarfBuzzFont.h QtShell.h ZarnMemoAccessible.h ZarnAccessibleText.h
             ZarnTextPieces.h ZarnCharacterBox.h ZarnGuarded.h QtKeys.h QtPicture.h TestCanvas.h gtest)
  if(listing MATCHES "${path}")
    message(FATAL_ERROR "the package carries ${path}:\n${listing}")
  endif()
endforeach()
