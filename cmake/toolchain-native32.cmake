# The platform-free core as a 32-bit Linux program (g++ -m32, Debian's
# g++-multilib): size_t is 32 bits there, as in the 32-bit control, so the
# core's 32-bit behaviour is tested on any machine. Its programs run through
# scripts/native32-exec: directly where the kernel runs 32-bit programs, under
# qemu-i386 where it does not.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# Large-file calls: without them a 32-bit readdir or stat fails on a file
# system whose inode numbers or sizes pass 32 bits (the headless platform's
# file search uses both). SSE2 arithmetic, as the 32-bit Windows build uses.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -O1 -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -O1 -D_FILE_OFFSET_BITS=64")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/native32-exec)
# The ODBC driver manager of the i386 architecture (only its run-time package
# is installed: the library is named by its file).
if(EXISTS /usr/lib/i386-linux-gnu/libodbc.so.2)
  set(KIVO_ODBC_LIBRARY /usr/lib/i386-linux-gnu/libodbc.so.2 CACHE FILEPATH "ODBC driver manager (i386)")
endif()
# tests/CMakeLists.txt registers only the core's suites in this tree.
set(KIVO_CORE32 ON CACHE BOOL "The 32-bit native tree of the core")
