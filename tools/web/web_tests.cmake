# The engine, game and content tests, built with the web compiler and run under node. Node
# reaches the real file system (NODERAWFS), so tests read content and write temporary files as
# they do on the desktop. The cases that need what a browser's runtime lacks (fork, pipes,
# file-size limits, captured standard streams) are skipped by name.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gmock PRIVATE -w)

include(${CMAKE_SOURCE_DIR}/tools/web/host_only_tests.cmake)

# `extra_filter` leaves out cases that run as tests of their own.
function(tolvane_web_test name dir extra_filter)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  # Allocation counts replace the process's operator new: desktop programs of their own.
  list(FILTER sources EXCLUDE REGEX "_allocation_test\\.cpp$")
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tools/web/compat/no_mount.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} gtest gmock gtest_main)
  target_compile_definitions(${name} PRIVATE TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_options(${name} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  # On the command line: the program does not see node's environment.
  set(skipped ${TOLVANE_HOST_ONLY_TESTS_${dir}} ${extra_filter})
  set(filter)
  if(skipped)
    list(JOIN skipped ":" filter)
    set(filter --gtest_filter=-${filter})
  endif()
  add_test(NAME web_${name} COMMAND ${name} ${filter})
endfunction()

enable_testing()
tolvane_web_test(engine_tests engine "" tolvane_engine)
tolvane_web_test(game_tests game "" tolvane_game)
# Whole races over every level, as on the desktop: one test per way of playing, side by side.
tolvane_web_test(content_tests content "GameLevels/*" tolvane_content)
# The page's own parts that run without a browser: input rules and the stored record.
tolvane_web_test(web_frontend_tests web "" tolvane_web_app)
foreach(way AtSkillOneTheAutopilotWins AtHalfSkillTheRaceEndsOnAResultScreen WithThePlayerIdleABotWins)
  add_test(NAME web_content_level_races_${way} COMMAND content_tests --gtest_filter=GameLevels/*.${way}/*)
endforeach()

# The page itself in headless Chromium as five phones (web/page_test.mjs), on the finished site.
add_test(NAME web_browser_page COMMAND node ${CMAKE_SOURCE_DIR}/web/page_test.mjs --build ${CMAKE_BINARY_DIR})
# Alone: beside the race tests its timings (the 3 s of the no-WebGL page) would be the
# machine's, not the page's.
set_tests_properties(web_browser_page PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
