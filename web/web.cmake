# The browser build, included by the top CMakeLists.txt under emscripten (scripts/web runs it). Everything
# comes offline: emscripten's own GLFW and WebGL2, header-only libraries from the host, Bullet compiled from
# its source package; no SQLite (the web keeps preferences in the browser's storage) and no threads.
set(VORLAITH_BULLET_SOURCE "" CACHE PATH "Bullet's source tree, unpacked from its source package")
if(NOT EXISTS "${VORLAITH_BULLET_SOURCE}/src/btLinearMathAll.cpp")
  message(FATAL_ERROR "VORLAITH_BULLET_SOURCE must name Bullet's source tree (scripts/web fetches it)")
endif()
option(VORLAITH_WEB_TESTS "Also build the unit test programs, to run under node (tests/web.cmake)" OFF)

# The header-only host libraries are seen through a folder of their own: /usr/include itself must stay out
# of a cross build, or the host's libc headers would shadow emscripten's.
set(VORLAITH_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${VORLAITH_HOST_INCLUDE})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${VORLAITH_HOST_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${VORLAITH_HOST_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${VORLAITH_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${VORLAITH_HOST_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED)
set(VORLAITH_STB_INCLUDE ${VORLAITH_HOST_INCLUDE}/stb)

# What this libc++ lacks (<coroutine>, std::bit_cast, float to_chars/from_chars), filled in by headers that
# come before the toolchain's own.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/shims)
# The code relies on exceptions. (GLFW's header is in emscripten's own include folder.)
add_compile_options(-fexceptions)
# Clang-only findings the desktop's g++ does not make, kept out of the warnings-as-errors gate here: typeid of
# a dereferenced pointer (intended: the dynamic type), fields only some builds use, and the coroutine
# support this toolchain offers only under its old name.
list(APPEND VORLAITH_WARNINGS -Wno-potentially-evaluated-expression -Wno-unused-private-field
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB)

# Bullet: only the three libraries the engine uses, each from its one-file build.
add_library(vorlaith_bullet STATIC
  ${VORLAITH_BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${VORLAITH_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${VORLAITH_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(vorlaith_bullet SYSTEM PUBLIC ${VORLAITH_BULLET_SOURCE}/src)
target_compile_options(vorlaith_bullet PRIVATE -w)
# Already one file per library: batching them together would clash.
set_target_properties(vorlaith_bullet PROPERTIES UNITY_BUILD OFF)

set(VORLAITH_ENGINE_PRIVATE_LIBS vorlaith_bullet openal)  # emscripten's OpenAL over Web Audio
set(VORLAITH_EXCLUDE_SOURCES ".*/engine/prefs/SqlitePreferences\\.cpp$")
set(VORLAITH_HOST_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# Paths inside the page's file system, filled from the preloaded bundle.
set(VORLAITH_FONT /fonts/DejaVuSans.ttf)
set(VORLAITH_DATA /data)

# The page: the game's module, its data bundle, the shell and the offline worker, all in the build folder.
function(vorlaith_web_page target)
  set(font ${VORLAITH_HOST_FONT})
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${data_files};${font}")
  target_link_options(${target} PRIVATE
    "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
    "--preload-file=${font}@${VORLAITH_FONT}"
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sMODULARIZE=0 -sENVIRONMENT=web,worker)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${CMAKE_SOURCE_DIR}/web/page -DOUT_DIR=$<TARGET_FILE_DIR:${target}>
      -DNAME=${target} -P ${CMAKE_SOURCE_DIR}/web/page.cmake
    COMMENT "The page around ${target}"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page_files}")
endfunction()
