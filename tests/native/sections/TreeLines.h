#pragma once

#include "sections/SectionTree.h"

#include <string>
#include <vector>

// A tree as "level:text" lines, for comparing whole trees.
inline std::vector<std::string> Lines(const TSectionTree& tree)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= tree.Count(); ++i) lines.push_back(std::to_string(tree.Level(i)) + ":" + tree.Text(i));
    return lines;
}
