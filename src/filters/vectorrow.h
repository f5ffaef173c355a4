#pragma once
// Row loops that the compiler vectorises: on processors with AVX2 a second copy of the
// function uses it.  Every wide loop of the program then runs in one instruction set (the
// 128-bit intrinsics of such a function take their VEX forms, and the function clears the
// upper register halves on its way out), so no loop pays for the switch between legacy SSE
// and AVX code.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(LUMIVEX_NO_TARGET_CLONES)
#define LUMIVEX_VECTOR_ROW __attribute__((target_clones("avx2", "default")))
#else
#define LUMIVEX_VECTOR_ROW
#endif
