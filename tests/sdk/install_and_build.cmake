# Lays out the SDK as a plug-in author gets it and builds the templates
# against it: cmake --install of the build tree into PREFIX, then the
# examples configured with find_package(VemarPlugin) from PREFIX alone,
# built in EXAMPLES_BUILD and their own tests run. EXTRA_FLAGS: compiler
# and linker flags the installed libraries need (sanitizers). Run as a test
# fixture (cmake -P).
foreach(var BUILD_TREE PREFIX EXAMPLES_SOURCE EXAMPLES_BUILD)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "install_and_build.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX} ${EXAMPLES_BUILD})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${PREFIX})
# Only the prefix is searched: nothing of the source or build tree may leak in.
run(${CMAKE_COMMAND} -S ${EXAMPLES_SOURCE} -B ${EXAMPLES_BUILD} -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS=-Werror ${EXTRA_FLAGS}" "-DCMAKE_MODULE_LINKER_FLAGS=${EXTRA_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
run(${CMAKE_COMMAND} --build ${EXAMPLES_BUILD} -j 2)
# The templates' own tests, on the installed test kit (they need the X
# display of the test run).
run(${CMAKE_CTEST_COMMAND} --test-dir ${EXAMPLES_BUILD} --output-on-failure)
message(STATUS "SDK in ${PREFIX}, templates built in ${EXAMPLES_BUILD}")
