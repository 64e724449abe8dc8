# The portable core as 32-bit x86 Linux code: the same data layout as the i686 Windows
# build (4-byte pointers and size_t, 20-byte records), and programs that run here under
# qemu-i386 user-mode emulation, since this kernel refuses 32-bit programs. Static, so
# that no 32-bit system libraries are needed at run time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# 64-bit file offsets, as the Windows build's _fseeki64/_ftelli64 have. Its arithmetic is the
# i686 Windows build's: see the top CMakeLists.txt.
set(CMAKE_C_FLAGS_INIT "-m32 -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-m32 -D_FILE_OFFSET_BITS=64")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
# A 2 GB address space, as a 32-bit Windows program has.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -R 0x80000000)
