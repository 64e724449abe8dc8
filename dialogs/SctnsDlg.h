#pragma once
// The subsection picker: a copy of the section tree, all collapsed, in which the user
// chooses one subsection. Made, run modally and destroyed within one call.
#include <string>

class TSectionTree;

// Shows a copy of the tree's items (same order and levels, so indices agree) and gives the
// full text of the chosen subsection, markers included, or "" when the user stopped. The
// item at excludedItem, and every item that is not a subsection, cannot be chosen.
std::string ShowSectionsDialog(const std::string& caption, const TSectionTree& lines, int excludedItem);
