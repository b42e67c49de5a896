# Unity builds: the C++ files of each target are compiled a few at a time as
# one unit, each group from one folder. Most of the time of compiling one of
# our small files goes to reading the same headers (the standard library,
# <windows.h>, GoogleTest, the grid's), so a group of eight costs about what
# two or three files cost alone.
#
# The group files are our own rather than CMake's UNITY_BUILD: they include
# their members by paths relative to the source root, so two clones of the
# repository make the same group files and share the compiler cache
# (CCACHE_BASEDIR, scripts/lib.sh).
#
# A file of a group shares its unnamed namespace and its file-level names with
# the other members. cmake/unity_groups.py reads each file's file-local names
# (helpers, constants and types of the unnamed namespace, static functions,
# macros, using-declarations) and puts files that share one into different
# groups. Where its reading misses a clash the compiler says so ("redefinition
# of", "is ambiguous"): give the helper a name of its own. A file that cannot
# share a unit at all (it includes system headers that clash with ours) is
# named in KIVO_UNITY_ALONE.
#
#   -DKIVO_UNITY=OFF        compile every file alone
#   -DKIVO_UNITY_BATCH=N    files per group (default 8)

option(KIVO_UNITY "Compile the C++ files of each target in groups" ON)
set(KIVO_UNITY_BATCH 8 CACHE STRING "Files per group of a unity build")

# Files that are always compiled alone (paths relative to the source root,
# wildcards allowed).
set(KIVO_UNITY_ALONE
  # unixODBC's headers define HWND, ULONG and the like their own way.
  "platform/odbc/*.cpp"
)

function(kivo_unity_alone out path)
  set(alone FALSE)
  foreach(pattern ${KIVO_UNITY_ALONE})
    string(REPLACE "." "\\." regex "${pattern}")
    string(REPLACE "*" "[^/]*" regex "${regex}")
    if(path MATCHES "^${regex}$")
      set(alone TRUE)
    endif()
  endforeach()
  set(${out} ${alone} PARENT_SCOPE)
endfunction()

# kivo_unity_target(TARGET): replaces the target's own C++ files by group
# files written into the build tree.
function(kivo_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(kept)
  set(folders)
  foreach(src ${sources})
    if(src MATCHES "\\$<")
      list(APPEND kept "${src}")
      continue()
    endif()
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${source_dir}")
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
    set(ours FALSE)
    if(abs MATCHES "\\.cpp$" AND NOT rel MATCHES "^\\.\\." AND NOT abs MATCHES "^${CMAKE_BINARY_DIR}/")
      kivo_unity_alone(alone "${rel}")
      if(NOT alone)
        set(ours TRUE)
      endif()
    endif()
    if(ours)
      get_filename_component(folder "${rel}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "f_${folder}" key)
      list(APPEND folders ${key})
      list(APPEND files_${key} "${rel}")
    else()
      list(APPEND kept "${src}")
    endif()
  endforeach()
  if(NOT folders)
    return()
  endif()
  list(REMOVE_DUPLICATES folders)
  set(groups)
  set(dir "${CMAKE_BINARY_DIR}/unity/${target}")
  foreach(key ${folders})
    set(members ${files_${key}})
    list(SORT members)
    list(LENGTH members count)
    if(count EQUAL 1)
      list(APPEND kept "${PROJECT_SOURCE_DIR}/${members}")
      continue()
    endif()
    # Files that declare the same file-local name go to different groups.
    string(REGEX REPLACE "^f_" "" name "${key}")
    execute_process(COMMAND ${KIVO_UNITY_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py
                            ${PROJECT_SOURCE_DIR} ${KIVO_UNITY_BATCH} "${dir}/${name}" ${members}
                    OUTPUT_VARIABLE written RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cmake/unity_groups.py failed for ${target}")
    endif()
    string(STRIP "${written}" written)
    string(REPLACE "\n" ";" written "${written}")
    list(APPEND groups ${written})
  endforeach()
  if(NOT groups)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${groups})
  # A group names its members relative to the source root.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  # GCC takes a type from an unnamed namespace in an included .cpp for one
  # from a header, and a test fixture deriving from it for a fault.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# kivo_unity_all(DIR): every target defined in DIR and the folders below it.
function(kivo_unity_all dir)
  if(NOT KIVO_UNITY)
    return()
  endif()
  if(NOT KIVO_UNITY_PYTHON)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(KIVO_UNITY_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    kivo_unity_target(${t})
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    # GoogleTest's own tree is left as it is.
    if(sub MATCHES "^${PROJECT_SOURCE_DIR}/")
      kivo_unity_all("${sub}")
    endif()
  endforeach()
endfunction()
