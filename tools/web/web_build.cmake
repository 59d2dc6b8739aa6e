# The browser build's toolchain fixes, included by the top-level list when configured with
# emcmake. The web compiler has its own system root, so the libraries the desktop build finds
# through pkg-config and CMake packages are set up here by hand:
#   - header-only libraries reach it through a folder of links to just their headers (the
#     whole of /usr/include would bring the host's C library headers with it);
#   - Bullet is compiled from its source package's three all-in-one files, utf8proc from its one
#     C file, HarfBuzz from its one-file build and FriBidi from its library files, all fetched by
#     `tools/install_deps.sh web` into the build folder.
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

# Text shaping, as on the desktop: HarfBuzz from its one-file build and FriBidi's library files,
# both from the same Debian release's source packages as libharfbuzz-dev and libfribidi-dev.
# HarfBuzz is built lean (no subsetting, drawing, colour fonts, variations or vertical text,
# none of which the game's TrueType fonts use); its OpenType shapers for every script stay in.
set(TOLVANE_HARFBUZZ_SOURCE "${CMAKE_BINARY_DIR}/harfbuzz" CACHE PATH
    "HarfBuzz's unpacked source (tools/install_deps.sh web puts it there)")
set(TOLVANE_FRIBIDI_SOURCE "${CMAKE_BINARY_DIR}/fribidi" CACHE PATH
    "FriBidi's unpacked source (tools/install_deps.sh web puts it there)")
foreach(needed "${TOLVANE_HARFBUZZ_SOURCE}/src/harfbuzz.cc" "${TOLVANE_FRIBIDI_SOURCE}/lib/fribidi.c")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "${needed} is missing: run tools/install_deps.sh web ${CMAKE_BINARY_DIR}")
  endif()
endforeach()

add_library(tolvane_harfbuzz STATIC ${TOLVANE_HARFBUZZ_SOURCE}/src/harfbuzz.cc)
target_include_directories(tolvane_harfbuzz SYSTEM PUBLIC ${TOLVANE_HARFBUZZ_SOURCE}/src)
# One thread on the page; the lean set keeps the legacy kern table and the fallback shaping a
# font without OpenType tables gets, so glyphs come out as the desktop's library gives them.
target_compile_definitions(tolvane_harfbuzz PRIVATE HB_LEAN HB_NO_MT NDEBUG)
target_compile_options(tolvane_harfbuzz PRIVATE -w -Os -fno-rtti)

set(fribidi_generated ${CMAKE_BINARY_DIR}/fribidi-generated)
file(STRINGS "${TOLVANE_FRIBIDI_SOURCE}/meson.build" fribidi_version_line REGEX "version *: *'[0-9.]+'" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" fribidi_version "${fribidi_version_line}")
string(REPLACE "." ";" fribidi_version_parts "${fribidi_version}")
list(GET fribidi_version_parts 0 fribidi_major)
list(GET fribidi_version_parts 1 fribidi_minor)
list(GET fribidi_version_parts 2 fribidi_micro)
file(WRITE ${fribidi_generated}/fribidi-config.h.new
     "#ifndef FRIBIDI_CONFIG_H\n#define FRIBIDI_CONFIG_H\n"
     "#define FRIBIDI \"fribidi\"\n#define FRIBIDI_NAME \"GNU FriBidi\"\n"
     "#define FRIBIDI_BUGREPORT \"\"\n#define FRIBIDI_VERSION \"${fribidi_version}\"\n"
     "#define FRIBIDI_MAJOR_VERSION ${fribidi_major}\n#define FRIBIDI_MINOR_VERSION ${fribidi_minor}\n"
     "#define FRIBIDI_MICRO_VERSION ${fribidi_micro}\n#define FRIBIDI_INTERFACE_VERSION 4\n"
     "#define FRIBIDI_INTERFACE_VERSION_STRING \"4\"\n#define FRIBIDI_SIZEOF_INT 4\n"
     "#endif\n")
file(COPY_FILE ${fribidi_generated}/fribidi-config.h.new ${fribidi_generated}/fribidi-config.h ONLY_IF_DIFFERENT)
set(fribidi_files fribidi fribidi-arabic fribidi-bidi fribidi-bidi-types fribidi-brackets fribidi-joining
    fribidi-joining-types fribidi-mirroring fribidi-run fribidi-shape)
list(TRANSFORM fribidi_files PREPEND ${TOLVANE_FRIBIDI_SOURCE}/lib/)
list(TRANSFORM fribidi_files APPEND .c)
add_library(tolvane_fribidi STATIC ${fribidi_files})
target_include_directories(tolvane_fribidi SYSTEM PUBLIC ${TOLVANE_FRIBIDI_SOURCE}/lib ${fribidi_generated})
target_compile_definitions(tolvane_fribidi PUBLIC FRIBIDI_LIB_STATIC
                           PRIVATE STDC_HEADERS=1 HAVE_STRING_H=1 HAVE_STDLIB_H=1 HAVE_MEMORY_H=1
                                   HAVE_STRINGIZE=1 FRIBIDI_NO_DEPRECATED=1)
target_compile_options(tolvane_fribidi PRIVATE -w -O2)
