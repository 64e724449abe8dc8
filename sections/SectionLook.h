#pragma once

// How a tree row shows a section item, and the hint for the item under the mouse. The
// rules are free of any window: the row drawing and the hint panel only carry them out.

#include <optional>
#include <string>
#include <string_view>

struct TRowLook {
    std::string_view Text;  // the shown text: markers never show
    std::string_view Sign;  // "+" collapsed, "-" expanded, "" for an item without children
    bool Bold = false;  // section names are bold
};

// The look of the row of an item with the given text.
TRowLook RowLook(std::string_view itemText, bool hasChildren, bool expanded);

// Where a row's text starts: indent pixels per level from the row's left edge.
int RowTextLeft(int left, int indent, int level);
// Where the sign starts: centred half an indent left of the text, in whole pixels.
int RowSignLeft(int left, int indent, int level, int signWidth);

// The hint of an item: "Rubriek: " + name for a section, "Subrubriek: " + name for a
// subsection (prefix test); none for any other item.
std::optional<std::string> HintCaption(std::string_view itemText);
