# The browser build's toolchain fixes, included by the top-level list when configured with
# emcmake. The web compiler has its own system root, so the libraries the desktop build finds
# through pkg-config and CMake packages are set up here by hand:
#   - header-only libraries reach it through a folder of links to just their headers (the
#     whole of /usr/include would bring the host's C library headers with it);
#   - Bullet is compiled from its source package's three all-in-one files, and utf8proc from its
#     one C file, both fetched by `tools/install_deps.sh web` into the build folder.
include(CheckIncludeFileCXX)

set(TOLVANE_BULLET_SOURCE "${CMAKE_BINARY_DIR}/bullet" CACHE PATH
    "Bullet's unpacked source (tools/install_deps.sh web puts it there)")
if(NOT EXISTS "${TOLVANE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "Bullet's source is not in ${TOLVANE_BULLET_SOURCE}: run tools/install_deps.sh web "
                      "${CMAKE_BINARY_DIR}")
endif()

set(TOLVANE_UTF8PROC_SOURCE "${CMAKE_BINARY_DIR}/utf8proc" CACHE PATH
    "utf8proc's unpacked source (tools/install_deps.sh web puts it there)")
if(NOT EXISTS "${TOLVANE_UTF8PROC_SOURCE}/utf8proc.c")
  message(FATAL_ERROR "utf8proc's source is not in ${TOLVANE_UTF8PROC_SOURCE}: run tools/install_deps.sh web "
                      "${CMAKE_BINARY_DIR}")
endif()

# A throw must reach its catch: content errors are reported through exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Coroutines are complete in the compiler; only the library may still call its header
# <experimental/coroutine>.
check_include_file_cxx(coroutine TOLVANE_HAS_COROUTINE_HEADER)
if(NOT TOLVANE_HAS_COROUTINE_HEADER)
  include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/compat)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers}/GL ${host_headers}/KHR)
foreach(link nlohmann stb GL/glcorearb.h KHR/khrplatform.h)
  if(NOT EXISTS /usr/include/${link})
    message(FATAL_ERROR "/usr/include/${link} is missing: run tools/install_deps.sh web")
  endif()
  file(CREATE_LINK /usr/include/${link} ${host_headers}/${link} SYMBOLIC)
endforeach()

add_library(tolvane_json INTERFACE)
target_include_directories(tolvane_json SYSTEM INTERFACE ${host_headers})

add_library(tolvane_bullet STATIC
            ${TOLVANE_BULLET_SOURCE}/src/btLinearMathAll.cpp
            ${TOLVANE_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
            ${TOLVANE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(tolvane_bullet SYSTEM PUBLIC ${TOLVANE_BULLET_SOURCE}/src)
# Not our code: built as it comes, optimised even in debug builds (physics dominates a frame).
target_compile_options(tolvane_bullet PRIVATE -w -O2)

# The Unicode tables (grapheme clusters, white space, controls), linked statically.
enable_language(C)
add_library(tolvane_utf8proc STATIC ${TOLVANE_UTF8PROC_SOURCE}/utf8proc.c)
target_include_directories(tolvane_utf8proc SYSTEM PUBLIC ${TOLVANE_UTF8PROC_SOURCE})
target_compile_definitions(tolvane_utf8proc PUBLIC UTF8PROC_STATIC)
target_compile_options(tolvane_utf8proc PRIVATE -w -O2)
