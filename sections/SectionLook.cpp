#include "sections/SectionLook.h"

#include "sections/SectionText.h"

TRowLook RowLook(std::string_view itemText, bool hasChildren, bool expanded)
{
    TRowLook look;
    look.Text = RowText(itemText);
    look.Sign = !hasChildren ? "" : expanded ? "-" : "+";
    look.Bold = IsSectionText(itemText);
    return look;
}

int RowTextLeft(int left, int indent, int level) { return left + indent * level; }

int RowSignLeft(int left, int indent, int level, int signWidth)
{
    return left + indent * level - indent / 2 - signWidth / 2;
}

std::optional<std::string> HintCaption(std::string_view itemText)
{
    switch (SectionKindOf(itemText)) {
    case TSectionKind::Section:
        return "Rubriek: " + std::string(ShownName(itemText));
    case TSectionKind::Subsection:
        return "Subrubriek: " + std::string(ShownName(itemText));
    case TSectionKind::Other:
        break;
    }
    return std::nullopt;
}
