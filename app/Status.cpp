#include "app/Status.h"

namespace {

bool BeginsWithSectionMark(const std::string& text) { return text.compare(0, 3, "<r>") == 0; }

bool HoldsNoSectionMark(const std::string& text) { return text.find("<r>") == std::string::npos; }

}  // namespace

std::string TotalCaption(const std::string& present, int count)
{
    std::size_t blank = present.find(' ');
    std::string head = blank == std::string::npos ? std::string() : present.substr(0, blank + 1);
    return head + " " + std::to_string(count);
}

TStatusOutput EvaluateStatus(const TStatusInput& in)
{
    TStatusOutput out;
    const bool section = in.SelectedItem > 0 && BeginsWithSectionMark(in.SelectedText);
    const bool subsection = in.SelectedItem > 1 && HoldsNoSectionMark(in.SelectedText);
    const bool current = in.StoreExists && in.SelCount > 0 && in.CurPos > 0;

    out.AddSectionEnabled = section;
    out.DelSectionEnabled = in.SelectedItem > 1;
    out.RenameSectionEnabled = in.SelectedItem > 1;
    out.DelSectionCaption = section ? "Rubriek verwijderen" : "Subrubriek verwijderen";
    out.RenameSectionCaption = section ? "Rubriek hernoemen" : "Subrubriek hernoemen";
    out.DelFromSectionEnabled = subsection && current;
    out.AddToSectionEnabled =
        in.NextListNumber > 1 && in.ItemCount > 1 && ((in.SelectedItem == 1 && current) || (subsection && current));

    out.CurItemText = "0";
    out.TotalItemsCaption = TotalCaption(in.TotalItemsCaption, 0);
    if (in.StoreExists) {
        out.CurItemText = std::to_string(in.CurPos);
        out.TotalItemsCaption = TotalCaption(out.TotalItemsCaption, in.SelCount);
    }

    out.FirstPreviousEnabled = in.StoreExists && in.SelCount > 0 && in.CurPos > 1;
    out.NextLastEnabled = in.StoreExists && in.SelCount > 0 && in.CurPos < in.SelCount;
    // The search panel stays disabled until a filling that lets messages through has ended.
    out.SearchEnabled = in.StoreExists && !in.FillingList && (in.SelectedItem == 1 || subsection);
    out.AnywhereDown = in.AnywhereMode;
    out.ExactDown = !in.AnywhereMode;
    out.QuoteCommandsEnabled = current;
    return out;
}
