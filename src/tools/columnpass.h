#pragma once
// The column-by-column pixel passes of the tool windows (line art, masks) work across the
// rows in blocks of columns, which keeps them on whole rows of memory, and report between
// blocks.  The order of the pixels matters only through the controls a window reads, and
// those change only while events run, that is between blocks.
#include <functional>

namespace lumivex {

// Called after the columns from..to-1 are finished; lets events run and reports each of
// those columns.  Returning false stops the pass.
using ColumnHook = std::function<bool(int from, int to)>;

// Columns a block holds.
inline constexpr int kColumnBlock = 128;

} // namespace lumivex
