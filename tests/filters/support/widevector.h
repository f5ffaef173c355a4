#pragma once
// The state of the vector registers that the program's kernels meet after Qt's own wide
// loops: a QImage::fill, and the upper halves of the 256-bit registers left in use.  A
// kernel must give the same bytes in that state as in a clean one.
#include <QImage>

namespace lumivex::test {

inline void dirtyWideVectorState()
{
    QImage scratch(64, 16, QImage::Format_RGB32);
    scratch.fill(0xFF336699u);
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx"))
        asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
#endif
}

} // namespace lumivex::test
