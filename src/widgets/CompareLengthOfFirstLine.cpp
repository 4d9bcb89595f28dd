/*
 * Compares two texts line by line, skipping empty lines, until two lengths differ, then falls back
 * on the number of lines.
 */
#include "widgets/CompareLengthOfFirstLine.h"

#include <vector>

#include "widgets/TextBreaking.h"

namespace vexla {

int CompareLengthOfFirstLine::Compare(std::string_view textA, std::string_view textB) {
    const std::vector<std::string_view> a = NonEmptyLines(textA), b = NonEmptyLines(textB);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const size_t la = CodePointCount(a[i]), lb = CodePointCount(b[i]);
        if (la > lb) return -1;
        if (la < lb) return 1;
    }
    // Reached only when all shared lines match in length: lengths 5, 3 come before 5, 3, 2.
    if (a.size() < b.size()) return -1;
    if (a.size() > b.size()) return 1;
    return 0;
}

}  // namespace vexla
