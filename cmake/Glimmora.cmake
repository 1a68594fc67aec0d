# Shared compile settings for every Glimmora target.
add_library(glimmora_options INTERFACE)
target_compile_options(glimmora_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(GLIMMORA_WERROR)
  target_compile_options(glimmora_options INTERFACE -Werror)
endif()
if(GLIMMORA_SANITIZE)
  target_compile_options(glimmora_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(glimmora_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
# The fuzzing build: every library carries libFuzzer's coverage hooks; only the harnesses
# (tests/fuzz) link libFuzzer's main.
if(GLIMMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLIMMORA_FUZZ needs clang (libFuzzer); use the fuzz preset")
  endif()
  # clang 14 cannot emit the function-type check's prologue for coroutines once coverage is on
  # ("Cannot represent a difference across sections"): that one check is left out.
  target_compile_options(glimmora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(glimmora_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(glimmora_options INTERFACE
  GLIMMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  GLIMMORA_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  GLIMMORA_FONT_DIR="${GLIMMORA_FONT_DIR}"
  GLIMMORA_VERSION="${PROJECT_VERSION}")
target_include_directories(glimmora_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# glimmora_library(NAME DIR DEPS...) — a library of every .cpp under DIR (recursively); shared in
# the debug presets so the many test executables do not each carry a copy of the game.
function(glimmora_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE glimmora_options ${ARGN})
    return()
  endif()
  add_library(${name} ${srcs})
  target_link_libraries(${name} PUBLIC glimmora_options ${ARGN})
endfunction()

# Labels and environment for every test discovered in EXE. gtest_discover_tests splits list
# values given as PROPERTIES, so they are set from a script CTest reads after the discovery.
set(GLIMMORA_TEST_ENVIRONMENT
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1")
function(glimmora_test_properties exe labels)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_properties.cmake)
  file(WRITE ${script}
    "foreach(t IN LISTS ${exe}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels}\" ENVIRONMENT \"${GLIMMORA_TEST_ENVIRONMENT}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# glimmora_tests(AREA LIBS...) — one GoogleTest executable per tests/AREA/*_test.cpp,
# each labelled AREA. Fakes in tests/fakes/ are header-only. A test file whose name ends in _long_test.cpp is labelled "long" too.
function(glimmora_tests area)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(stem ${src} NAME_WE)
    set(exe ${area}_${stem})
    add_executable(${exe} ${src})
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${exe} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    set(labels ${area})
    if(stem MATCHES "_long_test$")
      list(APPEND labels long)
    endif()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    glimmora_test_properties(${exe} "${labels}")
  endforeach()
endfunction()
