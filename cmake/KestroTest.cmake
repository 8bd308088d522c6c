find_package(Qt6 REQUIRED COMPONENTS Test)

# kestro_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [FENSTERMANAGER] [VORGELADEN <module>])
# One Qt Test executable, registered with CTest. Tests run on the offscreen
# platform unless labelled "x11" (those need the X server xvfb-run provides).
# FENSTERMANAGER runs the test on an X server of its own under openbox, for
# what only real window frames show; without openbox it is skipped.
# Every test program runs with a home folder of its own (tests/testumgebung.cpp).
add_library(kestro_testumgebung OBJECT ${CMAKE_SOURCE_DIR}/tests/testumgebung.cpp)
# Every test's time limit in seconds; tests/mit_openbox.sh is told it.
set(KESTRO_ZEITLIMIT 300)

function(kestro_add_test name)
  cmake_parse_arguments(T "FENSTERMANAGER" "VORGELADEN" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:kestro_testumgebung>)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE KESTRO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                             KESTRO_BIN_DIR="${KESTRO_BIN_DIR}")
  if(T_FENSTERMANAGER)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/mit_openbox.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    list(APPEND T_LABELS x11)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  # The leak checker's tracking of libraries' thread-local blocks (those the
  # CUPS plugin loads at run time) records a bogus block and crashes at exit;
  # those blocks are left unscanned.
  set(asan "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0")
  if(T_VORGELADEN)
    # The module comes before the sanitizers' runtime in the list of libraries.
    string(APPEND asan ":verify_asan_link_order=0")
    add_dependencies(${name} ${T_VORGELADEN})
  endif()
  set(env "LANG=C" "LC_ALL=C" "TZ=Europe/Berlin"
          "ASAN_OPTIONS=${asan}"
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(NOT "x11" IN_LIST T_LABELS)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_FENSTERMANAGER)
    list(APPEND env "KESTRO_ZEITLIMIT=${KESTRO_ZEITLIMIT}")
  endif()
  if(T_VORGELADEN)
    list(APPEND env "LD_PRELOAD=$<TARGET_FILE:${T_VORGELADEN}>")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${KESTRO_ZEITLIMIT})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# A test program that tests/printing/druck_cups.sh runs against a private CUPS
# server with PDF queues; the arguments after its name go to the script (the
# pages and the texts the printed PDF must have).
function(kestro_cups_test name)
  add_executable(${name} ${name}.cpp $<TARGET_OBJECTS:kestro_testumgebung>)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
  target_link_libraries(${name} PRIVATE Qt6::Test kestro_gui)
  target_compile_definitions(${name} PRIVATE KESTRO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/printing/druck_cups.sh $<TARGET_FILE:${name}> ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS cups RESOURCE_LOCK cups
    ENVIRONMENT "LANG=C;LC_ALL=C;TZ=Europe/Berlin;QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endfunction()
