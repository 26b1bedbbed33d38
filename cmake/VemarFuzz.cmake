# VEMAR_FUZZ: a clang build for the libFuzzer targets in fuzz/.
#
# Every library is compiled with libFuzzer's coverage instrumentation and
# with AddressSanitizer and UndefinedBehaviorSanitizer, so that the code the
# targets reach is both guided and checked; only the targets themselves link
# libFuzzer's main. Configure with CMAKE_CXX_COMPILER=clang++ (fuzz/build.sh).
option(VEMAR_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)
if(VEMAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VEMAR_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
