# The unit test programs of the browser build (VORLAITH_WEB_TESTS), compiled with the game's own flags and
# run under node: GoogleTest from Debian's source package, the host's files mounted where the tests and
# the engine look for them (web/node-tests.pre.js). What needs more than a page has is left out below.
set(VORLAITH_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS ${VORLAITH_GTEST_SOURCE}/googletest/src/gtest-all.cc)
  message(FATAL_ERROR "VORLAITH_GTEST_SOURCE must name GoogleTest's sources (scripts/install-deps installs them)")
endif()
find_program(VORLAITH_NODE NAMES node nodejs REQUIRED)

add_library(vorlaith_gtest STATIC
  ${VORLAITH_GTEST_SOURCE}/googletest/src/gtest-all.cc
  ${VORLAITH_GTEST_SOURCE}/googlemock/src/gmock-all.cc)
target_include_directories(vorlaith_gtest SYSTEM PUBLIC
  ${VORLAITH_GTEST_SOURCE}/googletest/include ${VORLAITH_GTEST_SOURCE}/googlemock/include)
target_include_directories(vorlaith_gtest PRIVATE
  ${VORLAITH_GTEST_SOURCE}/googletest ${VORLAITH_GTEST_SOURCE}/googlemock)
# Single-threaded, as the game is here.
target_compile_definitions(vorlaith_gtest PUBLIC GTEST_HAS_PTHREAD=0)
set_target_properties(vorlaith_gtest PROPERTIES UNITY_BUILD OFF)
add_library(GTest::gtest ALIAS vorlaith_gtest)
add_library(GTest::gmock ALIAS vorlaith_gtest)

# Test files that cannot run here, each with why.
set(VORLAITH_WEB_TEST_EXCLUDE
  # No SQLite in the browser build (the page keeps preferences in its local storage).
  engine/prefs/SqlitePreferencesTest
  # Draws into a GL context, which node does not have (the browser tests look at the page instead).
  engine/render/ScreenshotTest
  # A real OpenAL device, and a death test (a forked child); node has neither Web Audio nor fork.
  engine/audio/OpenAlAudioTest
  # They start the game's executable as a process; this build has no native one.
  app/AppTest app/RecordReplayTest app/WindowModeTest)
# Single tests of files that otherwise run, as gtest filter patterns, with why. (SoundTest's real device
# runs in a child process, which GoogleTest has no way to make here: that test is compiled only where it has.)
set(VORLAITH_WEB_TEST_FILTER
  # Open a GLFW window and draw with GL: no display under node.
  WindowTest.OpensPortraitAndKeepsTheScreenAtItsFramebuffer FrameDamageTest.RedrawingWhatChangedGivesTheWholePicture
  # They start the game's executable as a process.
  CheckDataTest.CleanDataExitsZero CheckDataTest.EveryFaultIsPrintedAndTheExitCodeIsOne
  CheckDataTest.ABrokenSecretIsNamedNeverShown CheckDataTest.NamesTheGameCannotResolveAreFaults
  CheckDataTest.ALevelWhoseTerrainIsMissingIsAFault GameContentCheckTest.*)

function(vorlaith_web_test_sources out)
  set(srcs ${${out}})
  foreach(name ${VORLAITH_WEB_TEST_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/tests/${name}\\.cpp$")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

get_filename_component(VORLAITH_HOST_FONT_DIR ${VORLAITH_HOST_FONT} DIRECTORY)
get_filename_component(VORLAITH_FONT_DIR ${VORLAITH_FONT} DIRECTORY)
configure_file(${CMAKE_SOURCE_DIR}/web/node-tests.pre.js.in ${CMAKE_CURRENT_BINARY_DIR}/node-tests.pre.js @ONLY)
function(vorlaith_web_test name)
  set(pre ${CMAKE_CURRENT_BINARY_DIR}/node-tests.pre.js)
  # Compiled as the game is; linked without binaryen's -O2 passes, which cost a third of the programs' build time
  # (on a small CI machine) and save the run nothing.
  target_link_options(${name} PRIVATE -O1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -lnodefs.js "--pre-js=${pre}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${pre})
  list(JOIN VORLAITH_WEB_TEST_FILTER ":" filter)
  # The generated loader fails under node 20's own fetch.
  add_test(NAME ${name} COMMAND ${VORLAITH_NODE} --no-experimental-fetch $<TARGET_FILE:${name}>
    "--gtest_filter=-${filter}")
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
